#pragma once

#include <optional>
#include <string>
#include <string_view>

/// How the numbers along an axis are written.
struct LabelFormat {
    static constexpr int kMaxDecimals = 99;

    int decimals = 0;
    bool scientific = false;

    static constexpr LabelFormat Scientific() { return {3, true}; }
    /// Accepts the two forms that ToString writes, and nothing else.
    static std::optional<LabelFormat> Parse(std::string_view text);

    bool operator==(const LabelFormat&) const = default;

    /// "%.<decimals>lf" or "%.3e", as archives hold it.
    std::string ToString() const;
    /// With the user's decimal separator. A value that rounds to zero has no sign.
    std::string Format(double value) const;
};
