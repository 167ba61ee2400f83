#pragma once

#include <string>
#include <string_view>

#include "framework/Export.h"

// Physical units and their SI prefixes. A unit text is an optional prefix and a symbol ("kV"), compared exactly. The
// table of units belongs to the process and fills itself on first use.

/// What GetMult answers for a text that is no known unit.
constexpr double kUnknownUnit = -1.0;

/// Resets the table to the built-in units.
FRAMEWORK_API void InitUnits();
/// Makes an unknown text a unit, which is also its own quantity letter and name.
FRAMEWORK_API void AddUnit(std::string_view unit);

/// The factor of the prefix: "kV" gives 1000 and the base unit "V". An unknown text leaves `baseUnit` alone.
FRAMEWORK_API double GetMult(std::string_view text, std::string* baseUnit = nullptr);
/// The letter of the quantity: "kV" gives "U". Empty for an unknown text.
FRAMEWORK_API std::string GetAxisName(std::string_view text);
/// The name of the quantity: "kA" gives "Strom". An unknown text gives itself.
FRAMEWORK_API std::string GetGreatness(std::string_view text);

/// The power of 1000 that brings the magnitude into 1 to 1000, and its prefix, which is empty for 1.
FRAMEWORK_API double SetMult(double value, std::string* prefix);
/// The prefix within a tenth of the multiplier: a blank for 1, empty when there is none.
FRAMEWORK_API std::string GetMultString(double multiplier);

/// The factor that converts between two forms of one unit. For different units it is 1, and `ok` becomes false.
FRAMEWORK_API double IdentifyUnit(std::string_view from, std::string_view to, bool* ok = nullptr);
