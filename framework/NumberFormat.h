#pragma once

#include <string>
#include <string_view>

#include "framework/Export.h"

// Numbers as the user reads and types them, with the decimal separator of the C runtime's locale.

/// For `decimals`: as many as the significant digits need.
constexpr int kAnyDecimals = -1;

/// A printf format that shows the value with `digits` significant digits and at most `decimals` decimals.
FRAMEWORK_API std::string GetFormatString(double value, int digits, int decimals);
/// The same with "g" in place of a final "f".
FRAMEWORK_API std::string GetTruncFormatString(double value, int digits, int decimals);

/// Converts a typed quantity ("2500", "2.5 k") into `unit`, stores it in `value` and returns it tidied ("2.50 kV").
/// A text that is no such quantity gives an empty text and leaves `value` alone.
FRAMEWORK_API std::string ConvertFloatString(std::string_view text, std::string_view unit, int digits, double* value);

/// Whether the text is one number between blanks and tabs. Zero must begin with "0".
FRAMEWORK_API bool AfxSimpleFloatParse(std::string_view text, double& result);

/// Raises the magnitude to the next of 1, 1.5, 2, 3, 4, 5, 6 and 8 times a power of ten.
FRAMEWORK_API void RoundUp(double& value);
