/*
 * Checks how unit texts are split, converted, extended and scaled, largely with tables of cases.
 * Symbols added by a test go through AddUnitSymbol, so checks of an unknown unit have to come
 * before it is added.
 */
#include "chart/objects/Units.h"

#include <gtest/gtest.h>

TEST(Units, SplitIntoPrefixAndBase) {
    // A whole unit wins over a prefix, so "m" is no milli. "\265" is the single byte for micro.
    // Unknown prefixes and wrong case, as in "cm" and "KV", give no factor and leave the text
    // whole.
    const struct {
        const char* unit;
        std::optional<double> factor;
        const char* base;
    } cases[] = {{"mA", 1e-3, "A"},  {"m", 1, "m"},  {"mm", 1e-3, "m"},    {"Ohm", 1, "Ohm"}, {"kOhm", 1e3, "Ohm"},
                 {"VA", 1, "VA"},    {"N", 1, "N"},  {"\265V", 1e-6, "V"}, {"cm", {}, "cm"},  {"KV", {}, "KV"},
                 {"xyz", {}, "xyz"}, {"%", {}, "%"}, {"", {}, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(ParseUnitPrefix(c.unit).factor, c.factor) << c.unit;
        EXPECT_EQ(ParseUnitPrefix(c.unit).base, c.base);
    }
}

TEST(Units, ConvertOnlyWithinOneBaseUnit) {
    EXPECT_EQ(GetUnitConversionFactor("kV", "V"), 1000);
    // Milli over kilo: 1e-3 / 1e3 = 1e-6.
    EXPECT_DOUBLE_EQ(GetUnitConversionFactor("mV", "kV").value(), 1e-6);
    EXPECT_EQ(GetUnitConversionFactor(" rpm", "rpm"), 1);
    EXPECT_FALSE(GetUnitConversionFactor("A", "V"));
    EXPECT_FALSE(GetUnitConversionFactor("cm", "m"));
}

TEST(Units, CanBeAddedUnlessKnown) {
    EXPECT_EQ(GetQuantitySymbol("ms"), "t");
    EXPECT_EQ(GetQuantitySymbol("kHz"), "");
    AddUnitSymbol("Hz", "f");
    AddUnitSymbol("N", "F");
    EXPECT_EQ(GetQuantitySymbol("kHz"), "f");
    // "N" was known already, so adding it with "F" changed nothing.
    EXPECT_EQ(GetQuantitySymbol("N"), "");
}

TEST(Units, AddedUnitKeepsALeadingLetterThatLooksLikeAPrefix) {
    AddUnitSymbol("mm/s", "v");
    EXPECT_EQ(ScaleUnitFor("mm/s", 5).value().unit, "mm/s");
}

TEST(Units, ScaleToReadableNumbers) {
    // 1000 V is not yet scaled. Extreme magnitudes stop at the last prefix: from "mV" to "aV" the
    // factor is 1e-3 / 1e-18 = 1e15.
    const struct {
        const char* unit;
        double magnitude;
        const char* scaled;
        double factor;
    } cases[] = {{"V", 20000, "kV", 1e-3}, {"kV", 0.5, "V", 1e3},     {"V", 1000, "V", 1},       {"uV", 2, "\265V", 1},
                 {"kV/s", 5e6, "kV/s", 1}, {"V", 1e300, "EV", 1e-18}, {"mV", 1e-300, "aV", 1e15}};
    for (const auto& c : cases) {
        const ScaledUnit scaled = ScaleUnitFor(c.unit, c.magnitude).value();
        EXPECT_EQ(scaled.unit, c.scaled);
        EXPECT_DOUBLE_EQ(scaled.factor, c.factor) << c.scaled;
    }
    EXPECT_FALSE(ScaleUnitFor("V", 0));
}
