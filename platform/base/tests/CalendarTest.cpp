#include "platform/base/Calendar.h"

#include <gtest/gtest.h>

#include <climits>

TEST(Calendar, ConvertsBothWaysAndCarriesFields) {
    EXPECT_EQ(ToUtcTime(951782400 + 3723), (CivilTime{2000, 2, 29, 1, 2, 3}));
    EXPECT_EQ(FromUtcTime({1999, 14, 28, 24, 0, 0}), 951782400);

    const CivilTime beyond32Bits{2040, 7, 1, 12, 0, 0};
    EXPECT_EQ(ToLocalTime(FromLocalTime(beyond32Bits).value()), beyond32Bits);
}

TEST(Calendar, RefusesTimesOffTheCalendar) {
    EXPECT_FALSE(ToUtcTime(-1));
    EXPECT_FALSE(ToLocalTime(kLastCalendarTime + 1));
    EXPECT_FALSE(FromUtcTime({3001, 1, 1, 0, 0, 0}));
    EXPECT_FALSE(FromLocalTime({INT_MAX, INT_MAX, INT_MAX, 0, 0, 0}));
    EXPECT_FALSE(FromLocalTime({2000, 1, INT_MIN, INT_MIN, 0, 0}));
}
