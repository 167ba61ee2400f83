/*
 * Fixes how text becomes numbers, how numbers become text and how conversions clamp. Most tests
 * around the decimal point first switch to a locale with decimal commas, so that a function
 * depending on the C runtime's locale fails where one is installed. The tables pair an input with
 * its expected result, and a failed check prints the input.
 */
#include "platform/base/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

#include "platform/base/Numeric.h"
#include "platform/base/tests/ScopedLocale.h"

TEST(NumberText, ParsesIntegersAsAtoiDoes) {
    // Parsing stops at the first character that doesn't fit, so "-7.9" gives -7. A second sign or
    // a blank after the sign leaves no digits and gives 0, and too many digits clamp instead of
    // wrapping.
    const std::pair<const char*, int> cases[] = {
        {" \t+000025x", 25},     {"-7.9", -7}, {"", 0}, {"+-1", 0}, {"- 1", 0}, {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseInt(text), value) << text;
}

TEST(NumberText, ParsesDecimalNumbersOnlyWhateverTheLocale) {
    const ScopedCommaLocale locale;
    // The longest valid start counts: "2e" is 2 because the exponent has no digits, and "0x10" is
    // 0 because the x ends it. Overflow clamps to the largest finite value.
    const std::pair<const char*, double> cases[] = {
        {" +1.5e3V", 1500}, {"-.25", -0.25}, {"1,5", 1},           {"2e", 2},     {"nan", 0},
        {"-inf", 0},        {"0x10", 0},     {"-1e999", -DBL_MAX}, {"1e-999", 0}, {".", 0}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseDouble(text), value) << text;

    // The scan moves the view past what it has read. The second call finds no number and leaves
    // the view alone, even its leading blank.
    std::string_view text = " 12.5 ms";
    EXPECT_EQ(ScanDouble(text), 12.5);
    EXPECT_EQ(ScanDouble(text), std::nullopt);
    EXPECT_EQ(text, " ms");
}

TEST(NumberText, TakesAWholeFieldOnlyWhenItIsOneFiniteNumber) {
    const ScopedCommaLocale locale;
    // Blanks around the field are accepted. Overflow is refused here instead of clamped, while
    // underflow still counts as 0.
    const std::pair<const char*, std::optional<double>> doubles[] = {
        {" 0.5 ", 0.5},        {"+1e3", 1000},        {"-.25", -0.25},          {"1.7976931348623157e308", DBL_MAX},
        {"1e-400", 0.0},       {"", std::nullopt},    {"0x10", std::nullopt},   {"1.5abc", std::nullopt},
        {"2x", std::nullopt},  {"1,5", std::nullopt}, {"-1e400", std::nullopt}, {"1e309", std::nullopt},
        {"nan", std::nullopt}, {"inf", std::nullopt}, {"+-1", std::nullopt},    {"1 2", std::nullopt},
        {"-", std::nullopt},   {"1e", std::nullopt}};
    for (const auto& [text, value] : doubles)
        EXPECT_EQ(ParseWholeDouble(text), value) << text;

    // The range limits the value but doesn't ask for an integer: 12.5 passes, and 2147483647.5
    // fails for lying above INT_MAX.
    const std::pair<const char*, std::optional<double>> raws[] = {{" -100 ", -100},
                                                                  {"+7", 7},
                                                                  {"2147483647", INT_MAX},
                                                                  {"-2147483648", INT_MIN},
                                                                  {"2147483648", std::nullopt},
                                                                  {"-2147483649", std::nullopt},
                                                                  {"abc", std::nullopt},
                                                                  {"12.5", 12.5},
                                                                  {"2147483647.5", std::nullopt},
                                                                  {"", std::nullopt},
                                                                  {"+-1", std::nullopt},
                                                                  {"1 2", std::nullopt}};
    for (const auto& [text, value] : raws)
        EXPECT_EQ(ParseWholeDoubleWithinInt32(text), value) << text;
}

TEST(NumberText, FormatsWithAPointAndTwoExponentDigits) {
    const ScopedCommaLocale locale;
    EXPECT_EQ(FormatFixed(-2.5, 3), "-2.500");
    // DBL_MAX has 309 digits before the point; the sign, the point and two decimals make 313.
    EXPECT_EQ(FormatFixed(-DBL_MAX, 2).size(), 313u);
    EXPECT_EQ(FormatScientific(1234.5, 2), "1.23e+03");
    EXPECT_EQ(FormatGeneral(1e-7), "1e-07");
    EXPECT_EQ(WithLocalDecimalPoint("2.5"), locale.IsActive() ? "2,5" : "2.5");
    EXPECT_EQ(WithStandardDecimalPoint(WithLocalDecimalPoint("2.5")), "2.5");
}

TEST(Numeric, ConversionsSaturate) {
    // Fractions are cut off towards zero, and NaN becomes 0.
    EXPECT_EQ(Saturate(-2.9), -2);
    EXPECT_EQ(Saturate(NAN), 0);
    EXPECT_EQ(Saturate(-1e300), INT_MIN);
    EXPECT_EQ(Saturate<std::int64_t>(INFINITY), INT64_MAX);
    EXPECT_EQ(Saturate<short>(40000), SHRT_MAX);
    EXPECT_EQ(Saturate<unsigned>(-1), 0u);
    // Halves go to the even neighbour, so 2.5 becomes 2 and -3.5 becomes -4.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(-3.5), -4);
}
