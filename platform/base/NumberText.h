#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers as text, independent of the C runtime's locale, which belongs to the browser.

/// Takes white space, a sign and decimal digits off the front of `text`; saturates. Without a digit, nothing is taken.
std::optional<std::int32_t> ScanInt(std::string_view& text);

/// Takes white space and a decimal number off the front of `text`, as strtod does, but no "nan", "inf" or hexadecimal
/// form. The result is finite: overflow gives the largest double. Without a number, nothing is taken.
std::optional<double> ScanDouble(std::string_view& text);

/// As atoi: the leading number, else 0.
inline std::int32_t ParseInt(std::string_view text) {
    return ScanInt(text).value_or(0);
}

/// As atof: the leading number, else 0.
inline double ParseDouble(std::string_view text) {
    return ScanDouble(text).value_or(0.0);
}

/// `text` as one finite decimal number, blanks around it allowed; none for anything else: trailing text, a
/// hexadecimal form, "nan", "inf", or a number beyond the range of a double. One too small for a double is 0.
std::optional<double> ParseWholeDouble(std::string_view text);

/// As ParseWholeDouble, but also none for a number beyond the range of 32-bit integers, as no raw sample of a data
/// file lies. A fraction counts as written.
std::optional<double> ParseWholeDoubleWithinInt32(std::string_view text);

/// "%.*f"
std::string FormatFixed(double value, int decimals);
/// "%.*e", with at least two exponent digits.
std::string FormatScientific(double value, int decimals);
/// "%.*g", with at least two exponent digits.
std::string FormatGeneral(double value, int digits = 6);

/// A formatted number with the decimal separator of the C runtime's locale, for display.
std::string WithLocalDecimalPoint(std::string_view number);
/// A number typed by the user, with the locale's decimal separator replaced by a point.
std::string WithStandardDecimalPoint(std::string_view number);
