#include "recorder/CellText.h"

#include <cmath>

#include "platform/base/NumberText.h"

namespace {

/// What a column of the default width shows whole.
constexpr std::size_t kCellCharacters = 10;

/// In exponent form with as many digits as fit.
std::string Fitted(double value, int decimals) {
    std::string text = FormatFixed(value, decimals);
    for (int digits = 6; text.size() > kCellCharacters && digits > 0; --digits)
        text = FormatGeneral(value, digits);
    return WithLocalDecimalPoint(text);
}

}  // namespace

std::string WholeNumberCell(double value) {
    // Adding 0 turns the -0 of a small negative value into 0.
    return std::isfinite(value) ? Fitted(std::trunc(value) + 0.0, 0) : std::string();
}

std::string TimeCell(double time) {
    return std::isfinite(time) ? Fitted(time, 2) : std::string();
}
