/*
 * Turns text into numbers and back without the C runtime's locale, which only the last two
 * functions consult. The scanners work on a copy of the caller's view and advance the original on
 * success alone, so a refused text stays as it was. ScanDecimal does the floating-point reading
 * for ScanDouble, which accepts a saturated result, and for ParseWholeDouble, which refuses one.
 * The formatters share Format.
 */
#include "platform/base/NumberText.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <limits>

#include "platform/base/Numeric.h"
#include "platform/base/Text.h"

namespace {

/// Takes a sign off the front and tells whether it was a minus.
bool ScanSign(std::string_view& text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    return negative;
}

/// For an unsigned number that no double can hold: whether it is too large, not too small.
bool IsOverflow(std::string_view number) {
    // The power of ten of the first nonzero digit decides: 1e309 gives 1 - 0 + 309 > 0, while
    // 0.001e-400 gives 1 - 4 - 400 < 0. Such a digit exists, since a plain zero is in range.
    const auto e = std::min(number.find_first_of("eE"), number.size());
    const std::string_view digits = number.substr(0, e);
    const auto point = static_cast<std::int64_t>(std::min(digits.find('.'), digits.size()));
    const auto firstDigit = static_cast<std::int64_t>(digits.find_first_not_of("0."));
    return point - firstDigit + (e < number.size() ? ParseInt(number.substr(e + 1)) : 0) > 0;
}

/// As ScanDouble, but `overflowed` tells where a number beyond the range of a double was saturated.
std::optional<double> ScanDecimal(std::string_view& text, bool& overflowed) {
    std::string_view rest = TrimLeft(text);
    const bool negative = ScanSign(rest);
    // Keeps out the "inf", "nan" and second minus sign that from_chars would take.
    if (rest.empty() || !(IsDigit(rest.front()) || rest.front() == '.'))
        return std::nullopt;

    double magnitude = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), magnitude);
    if (error == std::errc::invalid_argument)
        return std::nullopt;
    const std::string_view number(rest.data(), end);
    // from_chars leaves magnitude unchanged here but still sets end behind the number, so all of
    // it is consumed.
    if (error == std::errc::result_out_of_range) {
        overflowed = IsOverflow(number);
        magnitude = overflowed ? std::numeric_limits<double>::max() : 0.0;
    }
    text = rest.substr(number.size());
    return negative ? -magnitude : magnitude;
}

std::string Format(double value, std::chars_format format, int precision) {
    constexpr int kMostDecimals = 1100;  // More than any double has.
    // DBL_MAX has 309 digits before the point; with a sign, the point and 1100 decimals that makes
    // 1411 characters, so to_chars has room.
    constexpr int kLongestWholePart = 320;
    precision = std::clamp(precision, 0, kMostDecimals);
    char buffer[kLongestWholePart + kMostDecimals];
    return {buffer, std::to_chars(buffer, std::end(buffer), value, format, precision).ptr};
}

}  // namespace

std::optional<std::int32_t> ScanInt(std::string_view& text) {
    constexpr std::int64_t kBeyondRange = std::int64_t{1} << 32;
    std::string_view rest = TrimLeft(text);
    const bool negative = ScanSign(rest);
    if (rest.empty() || !IsDigit(rest.front()))
        return std::nullopt;

    std::int64_t magnitude = 0;
    // The cap of 2^32 keeps the next product within 64 bits, yet lies beyond both 32-bit limits:
    // -99999999999 ends as -2^32 and saturates to -2147483648. Digits past the cap are still
    // consumed.
    for (; !rest.empty() && IsDigit(rest.front()); rest.remove_prefix(1))
        magnitude = std::min(magnitude * 10 + (rest.front() - '0'), kBeyondRange);
    text = rest;
    return Saturate<std::int32_t>(negative ? -magnitude : magnitude);
}

std::optional<double> ScanDouble(std::string_view& text) {
    bool overflowed = false;
    return ScanDecimal(text, overflowed);
}

std::optional<double> ParseWholeDouble(std::string_view text) {
    bool overflowed = false;
    const std::optional<double> value = ScanDecimal(text, overflowed);
    // ScanDecimal has advanced the local view, so only blanks may remain: "0x10" leaves "x10" and
    // is refused.
    if (!value || overflowed || !TrimRight(text).empty())
        return std::nullopt;
    return value;
}

std::optional<double> ParseWholeDoubleWithinInt32(std::string_view text) {
    const std::optional<double> value = ParseWholeDouble(text);
    // Compared without rounding, so 2147483647.5 is refused.
    const bool fits = value && *value >= std::numeric_limits<std::int32_t>::min() &&
                      *value <= std::numeric_limits<std::int32_t>::max();
    return fits ? value : std::nullopt;
}

std::string FormatFixed(double value, int decimals) {
    return Format(value, std::chars_format::fixed, decimals);
}

std::string FormatScientific(double value, int decimals) {
    return Format(value, std::chars_format::scientific, decimals);
}

std::string FormatGeneral(double value, int digits) {
    return Format(value, std::chars_format::general, digits);
}

std::string WithLocalDecimalPoint(std::string_view number) {
    return ReplaceFirst(number, ".", std::localeconv()->decimal_point);
}

std::string WithStandardDecimalPoint(std::string_view number) {
    return ReplaceFirst(number, std::localeconv()->decimal_point, ".");
}
