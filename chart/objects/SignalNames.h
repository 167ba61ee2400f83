#pragma once

#include <string>

#include "platform/base/Archive.h"

/// The texts of the X or the Y quantity of a signal or an axis.
struct Quantity {
    std::string longName;
    std::string label;  ///< An axis title starts with it.
    std::string baseUnit;
    std::string displayUnit;   ///< The base unit with the SI prefix that the unit scaling chose.
    double displayFactor = 1;  ///< From values in the base unit to values in the display unit.

    bool operator==(const Quantity&) const = default;

    /// Sets the base unit and the display unit.
    void SetUnit(const std::string& unit) { baseUnit = displayUnit = unit; }
    void ResetScaling() {
        displayUnit = baseUnit;
        displayFactor = 1;
    }
};

struct CSignalNames {
    std::string name = "Signal";
    Quantity x = {"Time", "t", "ms", "ms"};
    Quantity y = {"Voltage", "U", "V", "V"};

    bool operator==(const CSignalNames&) const = default;
};

/// The display scaling is not stored.
CArchive& operator<<(CArchive& archive, const CSignalNames& names);
CArchive& operator>>(CArchive& archive, CSignalNames& names);
