/*
 * Splits units into prefix and base unit, converts between them and picks a prefix that suits a
 * magnitude. ParseUnitPrefix does the lookup for all the other functions, and a missing factor in
 * its result marks a unit that the table does not know. The table grows at run time through
 * AddUnitSymbol, which changes how later texts are parsed.
 */
#include "chart/objects/Units.h"

#include <algorithm>
#include <vector>

#include "platform/base/Text.h"

namespace {

struct KnownUnit {
    std::string unit;
    std::string symbol;
};

struct Prefix {
    char letter;
    double factor;
};

constexpr char kMicro = '\xB5';
constexpr const char* kDegreesCelsius = "\260C";

// The order matters for equal factors: both micro letters are read, but PrefixOf finds kMicro
// first and writes that one.
constexpr Prefix kPrefixes[] = {{'m', 1e-3},  {'k', 1e3},  {'M', 1e6},  {kMicro, 1e-6}, {'u', 1e-6},
                                {'G', 1e9},   {'n', 1e-9}, {'T', 1e12}, {'p', 1e-12},   {'P', 1e15},
                                {'f', 1e-15}, {'E', 1e18}, {'a', 1e-18}};
constexpr double kLargestPrefix = 1e18;
constexpr double kSmallestPrefix = 1e-18;

std::vector<KnownUnit>& KnownUnits() {
    static std::vector<KnownUnit> units = {
        {"A", "I"},  {"V", "U"}, {"Ohm", "Z"}, {"W", "P"}, {"var", "Q"},           {"VA", "S"}, {"In", "I"},
        {"Un", "U"}, {"s", "t"}, {"Bar", "p"}, {"m", "s"}, {kDegreesCelsius, "T"}, {"K", "T"}};
    return units;
}

// Repeated steps of 1000 leave rounding errors, so factors cannot be compared exactly.
bool IsAbout(double factor, double nominal) {
    return factor > 0.9 * nominal && factor < 1.1 * nominal;
}

/// Empty for a factor of 1.
std::string PrefixOf(double factor) {
    const auto prefix = std::ranges::find_if(kPrefixes, [&](const Prefix& p) { return IsAbout(factor, p.factor); });
    return prefix == std::end(kPrefixes) ? std::string() : std::string{prefix->letter};
}

}  // namespace

ParsedUnit ParseUnitPrefix(std::string_view unit) {
    if (unit.empty() || unit == "%")
        return {std::nullopt, "", std::string(unit)};
    // Must come before the prefix lookup, so that "m" is a unit and not a prefix without one; "mm"
    // is then split.
    if (unit.size() == 1)
        return {1.0, "", std::string(unit)};

    const auto prefix = std::ranges::find(kPrefixes, unit.front(), &Prefix::letter);
    for (const KnownUnit& known : KnownUnits()) {
        if (unit == known.unit)
            return {1.0, "", known.unit};
        if (prefix != std::end(kPrefixes) && unit.substr(1) == known.unit)
            return {prefix->factor, {prefix->letter}, known.unit};
    }
    return {std::nullopt, "", std::string(unit)};
}

std::string GetQuantitySymbol(std::string_view unit) {
    const auto known = std::ranges::find(KnownUnits(), ParseUnitPrefix(unit).base, &KnownUnit::unit);
    return known == KnownUnits().end() ? "" : known->symbol;
}

void AddUnitSymbol(std::string_view unit, std::string_view symbol) {
    // A known unit with a prefix is not added either: "mV" is already covered by "V".
    if (!ParseUnitPrefix(unit).factor)
        KnownUnits().push_back({std::string(unit), std::string(symbol)});
}

std::optional<double> GetUnitConversionFactor(std::string_view from, std::string_view to) {
    from = TrimLeft(from);
    to = TrimLeft(to);
    if (from == to)
        return 1.0;
    const ParsedUnit source = ParseUnitPrefix(from);
    const ParsedUnit target = ParseUnitPrefix(to);
    if (source.base != target.base)
        return std::nullopt;
    return source.factor.value_or(1) / target.factor.value_or(1);
}

std::optional<ScaledUnit> ScaleUnitFor(std::string_view unit, double magnitude) {
    const ParsedUnit parsed = ParseUnitPrefix(unit);
    if (!parsed.factor)
        return ScaledUnit{std::string(unit), 1};
    if (magnitude == 0)
        return std::nullopt;

    // 25000 in "V" takes one step: the magnitude becomes 25, the prefix 1000 and the factor 0.001,
    // which gives "kV". Exactly 1000 stays in "V".
    double prefix = *parsed.factor;
    double factor = 1;
    // The largest prefix also ends the loop for an infinite magnitude, which division never brings
    // down.
    for (; magnitude > 1000 && !IsAbout(prefix, kLargestPrefix); magnitude /= 1000) {
        prefix *= 1000;
        factor /= 1000;
    }
    for (; magnitude < 1 && !IsAbout(prefix, kSmallestPrefix); magnitude *= 1000) {
        prefix /= 1000;
        factor *= 1000;
    }
    return ScaledUnit{PrefixOf(prefix) + parsed.base, factor};
}
