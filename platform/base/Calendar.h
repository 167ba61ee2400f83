#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A Gregorian date and time of day.
struct CivilTime {
    int year = 1970;
    int month = 1;  ///< 1 to 12
    int day = 1;    ///< 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const CivilTime&) const = default;
};

// Points in time are seconds since 1970 began in UTC. As in the Windows C runtime, they end with the year 3000, and
// a conversion from or to a time outside gives none. Fields beyond their range carry over: month 13 is next January.

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;
constexpr std::int64_t kLastCalendarTime = 32535215999;

std::optional<CivilTime> ToUtcTime(std::int64_t time);
std::optional<std::int64_t> FromUtcTime(const CivilTime& civil);

/// In the user's time zone, with daylight saving where it applies.
std::optional<CivilTime> ToLocalTime(std::int64_t time);
std::optional<std::int64_t> FromLocalTime(const CivilTime& civil);

/// A time of day counted in whole microseconds, the finest unit of a COMTRADE time. Differences of such counts are
/// exact, so that two equal times of day are 0 s apart, where their seconds as doubles may differ in the last digit.
std::int64_t MicrosecondsOfDay(int hour, int minute, double second);
/// Whole microseconds as seconds: the double nearest to the decimal value, as a rate's sample times are.
constexpr double MicrosecondsToSeconds(std::int64_t microseconds) {
    return static_cast<double>(microseconds) / kMicrosecondsPerSecond;
}

/// strftime, in the C runtime's locale. No time zone is involved, and any year from 1900 to 9999 will do; another
/// gives an empty text.
std::string FormatCivilTime(const CivilTime& civil, const char* format);
/// Puts a fraction such as ".25" behind the seconds of a formatted time, which "AM" or "PM" may follow.
std::string WithSecondFraction(std::string time, std::string_view fraction);
