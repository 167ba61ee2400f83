/*
 * Checks conversions between points in time and calendar fields, the limits at which they give no
 * result, and the formatting of dates, which has a wider range than the conversions.
 */
#include "platform/base/Calendar.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Calendar, ConvertsBothWaysAndCarriesFields) {
    EXPECT_EQ(ToUtcTime(951782400 + 3723), (CivilTime{2000, 2, 29, 1, 2, 3}));
    // Month 14 of 1999 is February 2000, and hour 24 of the 28th is midnight of the 29th.
    EXPECT_EQ(FromUtcTime({1999, 14, 28, 24, 0, 0}), 951782400);

    const CivilTime beyond32Bits{2040, 7, 1, 12, 0, 0};
    // A round trip holds in whichever time zone the test runs.
    EXPECT_EQ(ToLocalTime(FromLocalTime(beyond32Bits).value()), beyond32Bits);
}

TEST(Calendar, RefusesTimesOffTheCalendar) {
    EXPECT_FALSE(ToUtcTime(-1));
    EXPECT_FALSE(ToLocalTime(kLastCalendarTime + 1));
    EXPECT_FALSE(FromUtcTime({3001, 1, 1, 0, 0, 0}));
    EXPECT_FALSE(FromLocalTime({INT_MAX, INT_MAX, INT_MAX, 0, 0, 0}));
    EXPECT_FALSE(FromLocalTime({2000, 1, INT_MIN, INT_MIN, 0, 0}));
}

TEST(Calendar, FormattingReachesBeyondThePointsInTime) {
    const char* format = "%a %Y-%m-%d %H:%M:%S";
    EXPECT_EQ(FormatCivilTime({1964, 2, 29, 2, 30, 5}, format), "Sat 1964-02-29 02:30:05");
    // 1900 was no leap year, so its February 29 carries into March.
    EXPECT_EQ(FormatCivilTime({1900, 2, 29}, format), "Thu 1900-03-01 00:00:00");
    EXPECT_EQ(FormatCivilTime({3999, 12, 31, 23, 59, 60}, format), "Sat 4000-01-01 00:00:00");
    EXPECT_EQ(FormatCivilTime({2'147'483'647}, format), "");
    EXPECT_EQ(FormatCivilTime({2024, 1'000'000}, format), "");
}

TEST(Calendar, AFractionFollowsTheSeconds) {
    EXPECT_EQ(WithSecondFraction("21:26:53", ".70"), "21:26:53.70");
    // The fraction goes before the suffix, not at the end of the text.
    EXPECT_EQ(WithSecondFraction("9:26:53 PM", ".70"), "9:26:53.70 PM");
}
