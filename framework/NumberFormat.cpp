/*
 * Turns numbers into text and typed text back into numbers. ConvertFloatString joins the steps: it
 * parses the number, converts it with IdentifyUnit, picks a readable prefix with SetMult and
 * prints with the format from GetFormatString. RoundUp stands apart and works on the value alone.
 */
#include "framework/NumberFormat.h"

#include <algorithm>
#include <cmath>

#include "framework/Units.h"
#include "platform/base/NumberText.h"
#include "platform/base/Numeric.h"
#include "platform/base/Text.h"

std::string GetFormatString(double value, int digits, int decimals) {
    constexpr double kSmallestFixed = 0.0001;
    const double magnitude = std::abs(value);
    if (magnitude == 0 && decimals >= 0)
        return Printf("%%0.%df", decimals);
    if (magnitude > 0 && magnitude < kSmallestFixed && decimals < 0)
        return Printf("%%.%de", std::max(digits, 0));

    // Zero and infinity have no usable logarithm and count as exponent 0. For 2.5 with 3 digits
    // the exponent is 0 and the precision 3 - 0 - 1 = 2, which gives "%1.2f" and "2.50".
    const int exponent = magnitude > 0 && std::isfinite(magnitude) ? Saturate(std::log10(magnitude)) : 0;
    // The 64-bit subtraction cannot overflow, whatever `digits` is.
    int precision = Saturate(std::int64_t{digits} - exponent - 1);
    if (decimals >= 0)
        precision = std::min(precision, decimals);
    return Printf("%%%d.%df", std::max(exponent + 1, 0), std::max(precision, 0));
}

std::string GetTruncFormatString(double value, int digits, int decimals) {
    // An exponent format contains no "f" and stays as it is.
    return ReplaceFirst(GetFormatString(value, digits, decimals), "f", "g");
}

std::string ConvertFloatString(std::string_view text, std::string_view unit, int digits, double* value) {
    text = Trim(text);
    // Without any digit or separator npos + 1 wraps to 0, so the number is empty and parsing
    // fails.
    const std::size_t numberLength = text.find_last_of("0123456789.,") + 1;
    double number = 0;
    if (!AfxSimpleFloatParse(text.substr(0, numberLength), number))
        return {};

    std::string typedUnit(TrimLeft(text.substr(numberLength)));
    // "2.5 k" with unit "V" leaves "k", which becomes "kV". The factor 1000 gives 2500, shown as
    // "2.50 kV".
    if (typedUnit.find(unit) == std::string::npos)
        typedUnit += unit;
    bool ok = false;
    number *= IdentifyUnit(typedUnit, unit, &ok);
    if (!ok)
        return {};
    if (value)
        *value = number;

    std::string prefix;
    const double shown = number / SetMult(number, &prefix);
    return Printf(GetFormatString(shown, digits, kAnyDecimals).c_str(), shown) + " " + prefix + std::string(unit);
}

bool AfxSimpleFloatParse(std::string_view text, double& result) {
    constexpr std::string_view kBlanks = " \t";
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    // Where the locale writes commas, a point is no part of a number.
    const std::size_t foreignPoint = WithLocalDecimalPoint(".") == "." ? std::string_view::npos : text.find('.');
    const std::string number = WithStandardDecimalPoint(text.substr(0, foreignPoint));

    std::string_view rest = number;
    result = ScanDouble(rest).value_or(0.0);
    // A failed scan also yields 0, so a zero counts just when the text begins with "0". `result`
    // is written even when the answer is false.
    if (result == 0 && !text.starts_with('0'))
        return false;
    return foreignPoint == std::string_view::npos && rest.find_first_not_of(kBlanks) == std::string_view::npos;
}

void RoundUp(double& value) {
    constexpr double kNiceValues[] = {1,  1.5, 2,  3,   4,   5,   6,   8,   10,  15,  20,  30,  40,
                                      50, 60,  80, 100, 150, 200, 300, 400, 500, 600, 800, 1000};
    // Zero and infinity would never leave the scaling loops.
    if (value == 0 || !std::isfinite(value))
        return;

    double magnitude = std::abs(value);
    int thousands = 0;
    for (; magnitude < 1; --thousands)
        magnitude *= 1000;
    for (; magnitude > 1000; ++thousands)
        magnitude *= 0.001;
    // The magnitude is now at most 1000, the last entry, so the search always finds one. 0.0042
    // becomes 4.2, then 5, and ends as 0.005.
    magnitude = *std::ranges::lower_bound(kNiceValues, magnitude);
    for (; thousands < 0; ++thousands)
        magnitude *= 0.001;
    for (; thousands > 0; --thousands)
        magnitude *= 1000;
    value = std::copysign(magnitude, value);
}
