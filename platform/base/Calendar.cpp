/*
 * Converts between seconds since 1970 and calendar fields, in UTC by std::chrono arithmetic and in
 * local time through the C runtime. JoinSeconds carries fields beyond their range and SplitSeconds
 * gives normalised ones, so passing through both normalises a date. FromLocalTime and
 * FormatCivilTime do so before ToFields, whose result goes to the C runtime.
 */
#include "platform/base/Calendar.h"

#include <chrono>
#include <ctime>

#include "platform/base/Numeric.h"

static_assert(sizeof(std::time_t) == 8);

namespace {

bool IsCalendarTime(std::int64_t time) {
    return time >= 0 && time <= kLastCalendarTime;
}

CivilTime SplitSeconds(std::int64_t time) {
    using namespace std::chrono;
    const sys_seconds point{seconds(time)};
    // Rounds down, also before 1970: -1 falls on 31 December 1969 with 86399 seconds of the day,
    // which is 23:59:59.
    const sys_days midnight = floor<days>(point);
    const year_month_day date(midnight);
    const auto ofDay = static_cast<int>((point - midnight).count());
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            ofDay / 3600,
            ofDay / 60 % 60,
            ofDay % 60};
}

/// The seconds from 1970 to the fields, which may be negative; none when they are more than a day off the calendar.
std::optional<std::int64_t> JoinSeconds(const CivilTime& civil) {
    using namespace std::chrono;
    constexpr std::int64_t kLastYear = 9999;
    // Months are counted from year 0, so that a month out of range moves the year. Month 13 of
    // 2023 gives 24288, which splits into year 2024 and month 1.
    const std::int64_t monthCount = std::int64_t{civil.year} * 12 + civil.month - 1;
    if (monthCount < 0 || monthCount / 12 > kLastYear)
        return std::nullopt;
    const sys_days first = year(static_cast<int>(monthCount / 12)) / static_cast<int>(monthCount % 12 + 1) / 1;
    // The day is added as a plain count, so day 0 is the last day of the month before, and day 32
    // of January is 1 February.
    const std::int64_t dayCount = std::int64_t{first.time_since_epoch().count()} + civil.day - 1;
    const std::int64_t time = ((dayCount * 24 + civil.hour) * 60 + civil.minute) * 60 + civil.second;
    // The day of room on either side is for local times, which can lie outside the calendar while
    // their point in UTC lies inside. FromUtcTime checks the exact limits itself.
    if (time < -kSecondsPerDay || time > kLastCalendarTime + kSecondsPerDay)
        return std::nullopt;
    return time;
}

/// The time must be normalised: the Windows C runtime treats a field out of range as a fatal error.
std::tm ToFields(const CivilTime& civil) {
    using namespace std::chrono;
    const sys_days date = year(civil.year) / civil.month / civil.day;
    std::tm fields{};
    fields.tm_year = civil.year - 1900;
    fields.tm_mon = civil.month - 1;
    fields.tm_mday = civil.day;
    fields.tm_hour = civil.hour;
    fields.tm_min = civil.minute;
    fields.tm_sec = civil.second;
    // strftime reads the weekday and the day of the year as given and does not derive them from
    // the date.
    fields.tm_wday = static_cast<int>(weekday(date).c_encoding());
    fields.tm_yday = static_cast<int>((date - sys_days(year(civil.year) / 1 / 1)).count());
    // Leaves it to mktime to find out whether daylight saving applies.
    fields.tm_isdst = -1;
    return fields;
}

}  // namespace

std::int64_t MicrosecondsOfDay(int hour, int minute, double second) {
    constexpr std::int64_t kMicrosecondsPerMinute = 60 * kMicrosecondsPerSecond;
    // In 64 bits, since an hour already has 3,600,000,000 microseconds. Only the seconds are
    // rounded: 1:02:03.25 gives 3,720,000,000 + 3,250,000.
    const std::int64_t wholeMinutes = (std::int64_t{hour} * 60 + minute) * kMicrosecondsPerMinute;
    return wholeMinutes + RoundToInt<std::int64_t>(second * kMicrosecondsPerSecond);
}

std::optional<CivilTime> ToUtcTime(std::int64_t time) {
    return IsCalendarTime(time) ? std::optional(SplitSeconds(time)) : std::nullopt;
}

std::optional<std::int64_t> FromUtcTime(const CivilTime& civil) {
    const auto time = JoinSeconds(civil);
    return time && IsCalendarTime(*time) ? time : std::nullopt;
}

std::optional<CivilTime> ToLocalTime(std::int64_t time) {
    const std::time_t point = time;
    const std::tm* local = IsCalendarTime(time) ? std::localtime(&point) : nullptr;
    if (!local)
        return std::nullopt;
    // Copied out at once, because localtime returns storage that a later call may overwrite.
    return CivilTime{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday,
                     local->tm_hour,        local->tm_min,     local->tm_sec};
}

std::optional<std::int64_t> FromLocalTime(const CivilTime& civil) {
    const auto asUtc = JoinSeconds(civil);
    if (!asUtc)
        return std::nullopt;
    // Splitting as if the fields were UTC only normalises them; the time zone comes in with
    // mktime.
    std::tm fields = ToFields(SplitSeconds(*asUtc));
    const std::int64_t time = std::mktime(&fields);
    // mktime returns -1 on failure, which the range check turns into none.
    return IsCalendarTime(time) ? std::optional(time) : std::nullopt;
}

std::string FormatCivilTime(const CivilTime& civil, const char* format) {
    // The calendar repeats every 400 years, so the fields can be normalised in a year that has points in time.
    CivilTime standIn = civil;
    // Gives a year from 2001 to 2799 with the same leap years and weekdays. 1900 becomes 2700.
    standIn.year = 2400 + civil.year % 400;
    const std::optional<std::int64_t> time = FromUtcTime(standIn);
    if (!time)
        return {};
    CivilTime normal = SplitSeconds(*time);
    // Adds the years that the fields carried over: month 13 of 1900 is normalised to January 2701,
    // which gives 1901.
    const std::int64_t year = std::int64_t{civil.year} + normal.year - standIn.year;
    if (year < 1900 || year > 9999)
        return {};
    normal.year = static_cast<int>(year);

    const std::tm fields = ToFields(normal);
    char text[256];
    // strftime returns 0 when the result does not fit the buffer, and the text is then empty.
    return {text, std::strftime(text, sizeof text, format, &fields)};
}

std::string WithSecondFraction(std::string time, std::string_view fraction) {
    // "10:15:30 PM" with ".25" becomes "10:15:30.25 PM". Without a digit, find_last_of gives npos,
    // which plus 1 is 0, and the fraction goes to the front.
    return time.insert(time.find_last_of("0123456789") + 1, fraction);
}
