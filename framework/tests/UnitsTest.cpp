#include "framework/Units.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Units, SplitsPrefixAndSymbol) {
    const struct {
        const char* text;
        double factor;
        const char* base;
        const char* letter;
        const char* name;
    } cases[] = {
        {"mOhm", 1e-3, "Ohm", "Z", "Impedanz"},
        {"kV", 1e3, "V", "U", "Spannung"},
        {"uA", 1e-6, "A", "I", "Strom"},
        {"\265A", 1e-6, "A", "I", "Strom"},
        {"m", 1, "m", "s", "Weg"},
        {"ms", 1e-3, "s", "t", "Zeit"},
        {"MVA", 1e6, "VA", "S", "Scheinleistung"},
        {"\260C", 1, "\260C", "T", "Temperatur"},
        {" V", kUnknownUnit, "?", "", " V"},
        {"KV", kUnknownUnit, "?", "", "KV"},
        {"", kUnknownUnit, "?", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string base = "?";
        EXPECT_EQ(GetMult(c.text, &base), c.factor);
        EXPECT_EQ(base, c.base);
        EXPECT_EQ(GetAxisName(c.text), c.letter);
        EXPECT_EQ(GetGreatness(c.text), c.name);
    }
}

TEST(Units, AddedUnitsLastUntilTheTableIsReset) {
    AddUnit("Pa");
    AddUnit("kV");
    EXPECT_EQ(GetMult("kPa"), 1000);
    EXPECT_EQ(GetAxisName("kPa"), "Pa");
    EXPECT_EQ(GetMult("mkV"), kUnknownUnit);
    InitUnits();
    EXPECT_EQ(GetMult("kPa"), kUnknownUnit);
}

TEST(Units, ChoosesEngineeringPrefixes) {
    const struct {
        double value;
        double multiplier;
        const char* prefix;
    } cases[] = {{0, 1, ""},           {1000, 1, ""},       {1000.5, 1e3, "k"},    {-0.5, 1e-3, "m"},
                 {2e-6, 1e-6, "\265"}, {1e-20, 1e-18, "a"}, {INFINITY, 1e18, "E"}, {NAN, 1, ""}};
    for (const auto& c : cases) {
        std::string prefix = "?";
        EXPECT_EQ(SetMult(c.value, &prefix), c.multiplier) << c.value;
        EXPECT_EQ(prefix, c.prefix) << c.value;
    }
    EXPECT_EQ(GetMultString(1), " ");
    EXPECT_EQ(GetMultString(-1.05e-6), "\265");
    EXPECT_EQ(GetMultString(5), "");
}

TEST(Units, ConvertsOnlyWithinOneUnit) {
    const struct {
        const char* from;
        const char* to;
        double factor;
        bool ok;
    } cases[] = {{" kV", "V", 1000, true}, {"mA", "kA", 1e-6, true}, {"x", "x", 1, true},
                 {"kV", "A", 1, false},    {"kA", "In", 1, false},   {"x", "y", 1, false}};
    for (const auto& c : cases) {
        bool ok = !c.ok;
        EXPECT_DOUBLE_EQ(IdentifyUnit(c.from, c.to, &ok), c.factor) << c.from;
        EXPECT_EQ(ok, c.ok) << c.from;
    }
}
