#include "platform/base/Calendar.h"

#include <chrono>
#include <ctime>

static_assert(sizeof(std::time_t) == 8);

namespace {

bool IsCalendarTime(std::int64_t time) {
    return time >= 0 && time <= kLastCalendarTime;
}

CivilTime SplitSeconds(std::int64_t time) {
    using namespace std::chrono;
    const sys_seconds point{seconds(time)};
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
    const std::int64_t monthCount = std::int64_t{civil.year} * 12 + civil.month - 1;
    if (monthCount < 0 || monthCount / 12 > kLastYear)
        return std::nullopt;
    const sys_days first = year(static_cast<int>(monthCount / 12)) / static_cast<int>(monthCount % 12 + 1) / 1;
    const std::int64_t dayCount = std::int64_t{first.time_since_epoch().count()} + civil.day - 1;
    const std::int64_t time = ((dayCount * 24 + civil.hour) * 60 + civil.minute) * 60 + civil.second;
    if (time < -kSecondsPerDay || time > kLastCalendarTime + kSecondsPerDay)
        return std::nullopt;
    return time;
}

}  // namespace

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
    return CivilTime{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday,
                     local->tm_hour,        local->tm_min,     local->tm_sec};
}

std::optional<std::int64_t> FromLocalTime(const CivilTime& civil) {
    const auto asUtc = JoinSeconds(civil);
    if (!asUtc)
        return std::nullopt;
    const CivilTime normal = SplitSeconds(*asUtc);
    std::tm fields{};
    fields.tm_year = normal.year - 1900;
    fields.tm_mon = normal.month - 1;
    fields.tm_mday = normal.day;
    fields.tm_hour = normal.hour;
    fields.tm_min = normal.minute;
    fields.tm_sec = normal.second;
    fields.tm_isdst = -1;
    const std::int64_t time = std::mktime(&fields);
    return IsCalendarTime(time) ? std::optional(time) : std::nullopt;
}
