/*
 * Keeps one table of units for the process and answers questions about unit texts by searching it.
 * Each lookup goes through PrefixFactor, which decides whether a text is a unit with or without a
 * prefix. Names and multipliers take the first match in the table, conversions the last. SetMult
 * and GetMultString need just the prefix table.
 */
#include "framework/Units.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "framework/FrameworkStrings.h"
#include "platform/base/Text.h"

namespace {

struct Unit {
    std::string symbol;
    std::string letter;
    std::string name;
};

struct Prefix {
    std::string_view forms;  ///< Each character is accepted; the first is written.
    double factor;
};

// The factors must rise in steps of 1000, because SetMult moves one entry for each division or
// multiplication by 1000.
constexpr Prefix kPrefixes[] = {{"a", 1e-18}, {"f", 1e-15}, {"p", 1e-12}, {"n", 1e-9}, {"\xB5u", 1e-6},
                                {"m", 1e-3},  {" ", 1},     {"k", 1e3},   {"M", 1e6},  {"G", 1e9},
                                {"T", 1e12},  {"P", 1e15},  {"E", 1e18}};

std::vector<Unit> BuiltInUnits() {
    const auto text = GetFrameworkString;
    return {
        {"A", "I", text(IDS_CURRENT)},
        {"V", "U", text(IDS_VOLTAGE)},
        {text(IDS_UNIT_OHM), "Z", text(IDS_IMPEDANCE)},
        {text(IDS_UNIT_WATT), "P", text(IDS_ACTIVE_POWER)},
        {text(IDS_UNIT_VAR), "Q", text(IDS_REACTIVE_POWER)},
        {text(IDS_UNIT_VA), "S", text(IDS_APPARENT_POWER)},
        {"In", "I", text(IDS_CURRENT)},
        {"Un", "U", text(IDS_VOLTAGE)},
        {"s", "t", text(IDS_TIME)},
        {"bar", "p", text(IDS_PRESSURE)},
        {"m", "s", text(IDS_DISTANCE)},
        {"\260C", "T", text(IDS_TEMPERATURE)},
        {"K", "T", text(IDS_TEMPERATURE)},
        {"Hz", "f", text(IDS_FREQUENCY)},
        {"\260", "Phi", text(IDS_ANGLE)},
    };
}

std::vector<Unit>& Units() {
    static std::vector<Unit> units = BuiltInUnits();
    return units;
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

/// The factor of the prefix, when the text is a form of the unit.
std::optional<double> PrefixFactor(std::string_view text, const Unit& unit) {
    // The bare symbol is tested first, so "m" is the unit itself and not milli.
    if (text == WithoutLeadingBlanks(unit.symbol))
        return 1.0;
    // A leading blank is refused here because the table's entry for factor 1 would accept it as a
    // prefix.
    if (text.empty() || text.front() == ' ' || text.substr(1) != unit.symbol)
        return std::nullopt;
    for (const Prefix& prefix : kPrefixes) {
        if (prefix.forms.find(text.front()) != std::string_view::npos)
            return prefix.factor;
    }
    return std::nullopt;
}

struct Match {
    // Points into the table, so it is valid until AddUnit or InitUnits changes that.
    const Unit* unit = nullptr;
    double factor = kUnknownUnit;
};

Match FindUnit(std::string_view text, auto first, auto last) {
    for (; first != last; ++first) {
        if (const auto factor = PrefixFactor(text, *first))
            return {&*first, *factor};
    }
    return {};
}

Match FirstMatch(std::string_view text) {
    return FindUnit(text, Units().begin(), Units().end());
}

// The direction matters when a text fits two entries. After adding "kX" and then "X", the text
// "kX" is found first as a unit with factor 1 and last as "X" with factor 1000.
Match LastMatch(std::string_view text) {
    return FindUnit(text, Units().rbegin(), Units().rend());
}

}  // namespace

void InitUnits() {
    Units() = BuiltInUnits();
}

void AddUnit(std::string_view unit) {
    const std::string text(unit);
    // A prefixed form of a known unit counts as known, so "kHz" is not added beside "Hz".
    if (!FirstMatch(text).unit)
        Units().push_back({text, text, text});
}

double GetMult(std::string_view text, std::string* baseUnit) {
    const Match match = FirstMatch(text);
    if (match.unit && baseUnit)
        *baseUnit = match.unit->symbol;
    return match.factor;
}

std::string GetAxisName(std::string_view text) {
    const Unit* unit = FirstMatch(text).unit;
    return unit ? unit->letter : std::string();
}

std::string GetGreatness(std::string_view text) {
    const Unit* unit = FirstMatch(text).unit;
    return unit ? unit->name : std::string(text);
}

double SetMult(double value, std::string* prefix) {
    const Prefix* chosen = std::ranges::find(kPrefixes, 1.0, &Prefix::factor);
    // Zero counts as 1. Otherwise it would run down to the smallest prefix.
    double magnitude = value == 0 ? 1 : std::abs(value);
    // 2500 becomes 2.5 with "k" and the factor 1000, by which the caller divides. Exactly 1000
    // stays unscaled, and beyond the table the last prefix remains.
    for (; magnitude > 1000 && chosen + 1 != std::end(kPrefixes); ++chosen)
        magnitude *= 0.001;
    for (; magnitude < 1 && chosen != std::begin(kPrefixes); --chosen)
        magnitude *= 1000;
    if (prefix)
        *prefix = Trim(chosen->forms.substr(0, 1));
    return chosen->factor;
}

std::string GetMultString(double multiplier) {
    const double magnitude = std::abs(multiplier);
    for (const Prefix& prefix : kPrefixes) {
        // The entries lie a factor of 1000 apart, so at most one fits: 900 to 1100, both
        // exclusive, gives "k".
        if (magnitude > 0.9 * prefix.factor && magnitude < 1.1 * prefix.factor)
            return {prefix.forms.front()};
    }
    return {};
}

double IdentifyUnit(std::string_view from, std::string_view to, bool* ok) {
    from = WithoutLeadingBlanks(from);
    to = WithoutLeadingBlanks(to);
    const Match source = LastMatch(from);
    const Match target = LastMatch(to);
    // Both texts must lead to the same table entry. "In" and "A" share a quantity letter but do
    // not convert.
    const bool sameUnit = source.unit && source.unit == target.unit;
    // Two equal texts are accepted even when the table does not know them, with factor 1.
    if (ok)
        *ok = sameUnit || from == to;
    // "mV" to "kV" gives 1e-3 / 1e3 = 1e-6.
    return sameUnit ? source.factor / target.factor : 1.0;
}
