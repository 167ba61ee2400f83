#pragma once

#include <optional>
#include <string>
#include <string_view>

// The table of known units is shared by all charts of the module.

struct ParsedUnit {
    std::optional<double> factor;  ///< Of the prefix, 1 without one; none for a unit outside the table.
    std::string prefix;
    std::string base;  ///< The whole text for a unit outside the table.
};

/// Splits "kV" into "k" and "V". Every single character but "%" counts as a known unit.
ParsedUnit ParseUnitPrefix(std::string_view unit);

/// "U" for "kV"; empty for a unit outside the table.
std::string GetQuantitySymbol(std::string_view unit);

/// Adds a unit to the table, unless it is known.
void AddUnitSymbol(std::string_view unit, std::string_view symbol);

/// What a value in `from` is multiplied by to give it in `to`: 1000 from "kV" to "V". None when the base units differ;
/// values are then taken as they are.
std::optional<double> GetUnitConversionFactor(std::string_view from, std::string_view to);

struct ScaledUnit {
    std::string unit;
    double factor = 1;  ///< From values in the given unit to values in this one.
};

/// The unit in which the magnitude lies between 1 and 1000. A unit outside the table stays as it is; for a known one
/// a magnitude of 0 gives none.
std::optional<ScaledUnit> ScaleUnitFor(std::string_view unit, double magnitude);
