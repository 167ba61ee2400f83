#include "framework/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/LocaleToCStd.h"
#include "framework/PointInRect.h"
#include "platform/base/Text.h"
#include "platform/base/tests/ScopedLocale.h"

TEST(NumberFormat, BuildsFormatsForSignificantDigits) {
    const struct {
        double value;
        int digits;
        int decimals;
        const char* format;
    } cases[] = {{230, 4, -1, "%3.1f"}, {0.05, 4, -1, "%0.4f"}, {12345.6, 3, -1, "%5.0f"},
                 {0, 4, -1, "%1.3f"},   {0, 4, 2, "%0.2f"},     {5e-5, 3, -1, "%.3e"},
                 {5e-5, 3, 2, "%0.2f"}, {NAN, 4, -1, "%1.3f"},  {-INFINITY, 4, 1, "%1.1f"}};
    for (const auto& c : cases)
        EXPECT_EQ(GetFormatString(c.value, c.digits, c.decimals), c.format) << c.value;
    EXPECT_EQ(GetTruncFormatString(230, 4, kAnyDecimals), "%3.1g");
    EXPECT_EQ(GetTruncFormatString(5e-5, 3, kAnyDecimals), "%.3e");
}

TEST(NumberFormat, TidiesTypedQuantities) {
    const struct {
        const char* text;
        double value;
        const char* tidy;
    } cases[] = {{" -5 mV ", -0.005, "-5.00 mV"},
                 {"2500", 2500, "2.50 kV"},
                 {"3.5k", 3500, "3.50 kV"},
                 {"0.0", 0, "0.00 V"},
                 {"3,5", 7, ""},
                 {"5 A", 7, ""},
                 {"V", 7, ""},
                 {".0", 7, ""},
                 {"1 2", 7, ""}};
    for (const auto& c : cases) {
        double value = 7;
        EXPECT_EQ(ConvertFloatString(c.text, "V", 3, &value), c.tidy) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

TEST(NumberFormat, FollowsTheLocaleUnlessItIsSwitchedOff) {
    const ScopedCommaLocale locale;
    if (!locale.IsActive())
        GTEST_SKIP();
    double value = 0;
    EXPECT_EQ(ConvertFloatString("3,5 kV", "V", 3, &value), "3,50 kV");
    EXPECT_FALSE(AfxSimpleFloatParse("1.000", value));
    {
        const CLocaleToCStd standard(true);
        EXPECT_EQ(Printf("%g", 1.5), "1.5");
    }
    EXPECT_EQ(Printf("%g", 1.5), "1,5");

    const std::string usersDefault = std::setlocale(LC_ALL, "");
    std::setlocale(LC_ALL, "German");
    { const CLocaleToCStd standard; }
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), usersDefault);
}

TEST(NumberFormat, RoundsUpToNiceValues) {
    const double cases[][2] = {{2.3, 3},   {0.0042, 0.005}, {7000, 8000},     {-1.2, -1.5},        {1000, 1000},
                               {0.2, 0.2}, {0, 0},          {1.0000001, 1.5}, {INFINITY, INFINITY}};
    for (const auto& c : cases) {
        double value = c[0];
        RoundUp(value);
        EXPECT_DOUBLE_EQ(value, c[1]);
    }
}

TEST(PointInRect, AcceptsReversedEdges) {
    EXPECT_TRUE(PointInRect({0, 5}, {10, 10, 0, 0}));
    EXPECT_FALSE(PointInRect({10, 5}, {10, 10, 0, 0}));
}
