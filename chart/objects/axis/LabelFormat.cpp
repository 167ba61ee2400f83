/*
 * Turns label formats into text and back, and writes numbers with them.
 */
#include "chart/objects/axis/LabelFormat.h"

#include "platform/base/NumberText.h"

std::optional<LabelFormat> LabelFormat::Parse(std::string_view text) {
    if (text == Scientific().ToString())
        return Scientific();
    if (!text.starts_with("%."))
        return std::nullopt;
    const LabelFormat format = {ParseInt(text.substr(2))};
    // Comparing with ToString rejects other spellings: "%.05lf" and "%.5e" both fail.
    if (format.decimals < 0 || format.decimals > kMaxDecimals || format.ToString() != text)
        return std::nullopt;
    return format;
}

std::string LabelFormat::ToString() const {
    return "%." + std::to_string(decimals) + (scientific ? "e" : "lf");
}

std::string LabelFormat::Format(double value) const {
    std::string text = scientific ? FormatScientific(value, decimals) : FormatFixed(value, decimals);
    // At two decimals -0.004 becomes "-0.00" and loses its sign, while "-0.50" keeps it.
    if (text.starts_with("-0") && ParseDouble(text) == 0)
        text.erase(0, 1);
    return WithLocalDecimalPoint(text);
}
