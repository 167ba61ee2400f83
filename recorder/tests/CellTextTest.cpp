/*
 * Pins down the text of numbers in grid cells, for whole numbers and for times. A value whose
 * plain form would take more than ten characters is expected in exponent form, with as many digits
 * as still fit.
 */
#include "recorder/CellText.h"

#include <gmock/gmock.h>

#include <cfloat>
#include <cmath>
#include <tuple>

#include "platform/base/tests/ScopedLocale.h"

// Fractions are cut toward zero, and -0.5 loses its sign too. The limit shows in the negative
// numbers: -123456789 has ten characters and stays, -2147483649 has eleven and is shortened.
TEST(CellText, ShowsWholeNumbersWithoutClampingThem) {
    for (const auto& [value, text] : {std::tuple(12.9, "12"),
                                      {-3.7, "-3"},
                                      {-0.5, "0"},
                                      {2147483648.0, "2147483648"},
                                      {-123456789.0, "-123456789"},
                                      {-2147483649.0, "-2.147e+09"},
                                      {1e12, "1e+12"},
                                      {1234567890123.0, "1.2346e+12"},
                                      {1e300, "1e+300"},
                                      {-DBL_MAX, "-1.8e+308"},
                                      {NAN, ""},
                                      {-INFINITY, ""}})
        EXPECT_EQ(WholeNumberCell(value), text) << value;
}

TEST(CellText, ShowsTimesWithTwoDecimalsWhileTheyFit) {
    for (const auto& [time, text] : {std::tuple(1.5, "1.50"),
                                     {0.004, "0.00"},
                                     {9999999.99, "9999999.99"},
                                     {12345678.9, "1.2346e+07"},
                                     {3e294, "3e+294"},
                                     {-1e13, "-1e+13"}})
        EXPECT_EQ(TimeCell(time), text) << time;
    // Created after the loop, whose cases expect a decimal point. Where the locale is not active,
    // the comma checks are skipped.
    const ScopedCommaLocale locale;
    if (locale.IsActive()) {
        EXPECT_EQ(TimeCell(1.5), "1,50");
        EXPECT_EQ(WholeNumberCell(1.5e300), "1,5e+300");
    }
}
