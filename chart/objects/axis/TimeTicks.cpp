/*
 * Builds the tick levels of a date/time axis from calendar units, with times counted in seconds.
 * The length of the range picks the unit, the start is moved back to the beginning of the next
 * larger unit, and a walk from there to the end fills all levels at once. Level 0 receives the
 * boundaries with their dates, and the later levels receive the multiples of the unit that fall
 * inside the range. All conversions between times and calendar readings go through one clock
 * object, so that labels and positions agree on daylight saving.
 */
#include "chart/objects/axis/TimeTicks.h"

#include <chrono>
#include <cmath>

#include "platform/base/Calendar.h"
#include "platform/base/Numeric.h"

namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;
constexpr int kMonday = 1;

/// Local time, with or without daylight saving.
class CWallClock {
public:
    // Offsets of 3600 in January and 7200 in July give a fixed offset of 3600; with the seasons
    // swapped the result is the same. The offset of this one year serves the whole range. Without
    // standard time it stays empty and the local time rules apply.
    CWallClock(bool standardTime, int year) {
        // Daylight saving sets the clock forward, in January or in July.
        if (standardTime)
            m_fixedOffset = std::min(OffsetAt({year, 1, 15}), OffsetAt({year, 7, 15}));
    }

    std::optional<CivilTime> Read(std::int64_t time) const {
        return m_fixedOffset ? ToUtcTime(time + *m_fixedOffset) : ToLocalTime(time);
    }

    std::optional<std::int64_t> TimeOf(const CivilTime& civil) const {
        if (!m_fixedOffset)
            return FromLocalTime(civil);
        const auto asUtc = FromUtcTime(civil);
        return asUtc ? std::optional(*asUtc - *m_fixedOffset) : std::nullopt;
    }

private:
    static std::int64_t OffsetAt(const CivilTime& civil) {
        const auto asUtc = FromUtcTime(civil);
        const auto asLocal = FromLocalTime(civil);
        // The same reading taken as UTC and as local time differs by the offset: noon at one hour
        // ahead of UTC gives 3600. A failed conversion counts as no offset.
        return asUtc && asLocal ? *asUtc - *asLocal : 0;
    }

    std::optional<std::int64_t> m_fixedOffset;
};

/// 0 is Sunday.
int WeekdayOf(const CivilTime& civil) {
    using namespace std::chrono;
    return static_cast<int>(weekday(sys_days(year(civil.year) / civil.month / civil.day)).c_encoding());
}

void AddTick(TickLevel& level, std::int64_t time, std::string label) {
    level.values.push_back(static_cast<double>(time));
    level.labels.push_back(std::move(label));
}

/// A unit of fixed length.
struct TimeUnit {
    int seconds;
    int count;  ///< In the next larger unit.
    // From coarse to fine and ending in 1, so that the last level holds each step within the
    // range.
    std::vector<int> multiples;
    const char* label;
    const char* leadingDate;  ///< For the boundary at or before the start of the range.
    const char* date;
};

TimeUnit UnitOf(TimeLevel level) {
    switch (level) {
    case TimeLevel::Seconds:
        return {1, 60, {30, 15, 5, 1}, "%S", "%a %x %H:%M", "%a %x %H:%M"};
    case TimeLevel::Minutes:
        return {kMinute, 60, {30, 15, 5, 1}, "%H:%M", "%a %x", "%a %x"};
    case TimeLevel::Hours:
        return {kHour, 24, {12, 6, 3, 1}, "%H:%M", "%a %x", "%a %x"};
    case TimeLevel::HalfDays:
        return {kDay / 2, 14, {6, 4, 2, 1}, "%a %d", "%b %Y", "%a %d.%b %Y"};
    default:
        return {kDay, 31, {14, 10, 7, 5, 4, 2, 1}, "%d", "%b %Y", "%d.%b %Y"};
    }
}

/// The start of the next larger unit, from which the ticks are counted.
CivilTime OriginOf(TimeLevel level, const CivilTime& civil) {
    switch (level) {
    case TimeLevel::Seconds:
        return {civil.year, civil.month, civil.day, civil.hour, civil.minute};
    case TimeLevel::Minutes:
        return {civil.year, civil.month, civil.day, civil.hour};
    case TimeLevel::Hours:
        return {civil.year, civil.month, civil.day};
    case TimeLevel::Months:
        return {civil.year};
    // Half days also start at the first of the month, although their boundaries are Mondays.
    default:
        return {civil.year, civil.month};
    }
}

/// The place of a time within the next larger unit. Half days count from Monday, so those of Sunday are negative.
int IndexOf(TimeLevel level, const CivilTime& civil) {
    switch (level) {
    case TimeLevel::Seconds:
        return civil.second;
    case TimeLevel::Minutes:
        return civil.minute;
    case TimeLevel::Hours:
        return civil.hour;
    case TimeLevel::HalfDays:
        // Wednesday noon gives 2 * (3 - 1) + 1 = 5, and Sunday midnight gives -2.
        return 2 * (WeekdayOf(civil) - kMonday) + (civil.hour == 0 ? 0 : 1);
    default:
        return civil.day - 1;
    }
}

bool IsBoundary(TimeLevel level, const CivilTime& civil) {
    // Minutes have their boundary at midnight and not at each full hour, since its label is a
    // date.
    return IndexOf(level, civil) == 0 && (level != TimeLevel::Minutes || civil.hour == 0);
}

/// Steps of more than an hour undo the jumps of daylight saving, to stay on midnight.
std::int64_t NextTime(std::int64_t time, int step, const CWallClock& clock) {
    time += step;
    // A day added to midnight reads 1:00 after the clock was set forward and 23:00 after it was
    // set back. Taking off or adding the hour returns to midnight, so the shift does not carry
    // over to later ticks.
    const auto civil = step > kHour ? clock.Read(time) : std::nullopt;
    if (civil && (civil->hour == 1 || civil->hour == 7))
        return time - kHour;
    if (civil && (civil->hour == 5 || civil->hour == 23))
        return time + kHour;
    return time;
}

std::vector<TickLevel> BuildMonthLevels(double start, double end, CivilTime month, const CWallClock& clock) {
    constexpr int kMultiples[] = {6, 3, 1};
    std::vector<TickLevel> levels(1 + std::size(kMultiples));
    while (const auto time = clock.TimeOf(month)) {
        // The walk starts in January of the first year, so level 0 begins with a boundary at or
        // before the start of the range.
        if (month.month == 1)
            AddTick(levels[0], *time, FormatCivilTime(month, levels[0].values.empty() ? "%Y" : "%b %Y"));
        // The test comes after the boundary but before the months: a January at or past the end
        // still enters level 0, while a month exactly at the end gets no tick.
        if (static_cast<double>(*time) >= end)
            break;
        for (std::size_t i = 0; i < std::size(kMultiples); ++i) {
            if (static_cast<double>(*time) >= start && (month.month - 1) % kMultiples[i] == 0)
                AddTick(levels[i + 1], *time, FormatCivilTime(month, "%b"));
        }
        // December gives a year more and month 1; for other months the division yields 0.
        month = {month.year + month.month / 12, month.month % 12 + 1};
    }
    return levels;
}

void AddToMultiples(std::vector<TickLevel>& levels, TimeLevel level, const TimeUnit& unit, std::int64_t time,
                    const CivilTime& civil) {
    const int index = IndexOf(level, civil);
    // Noon keeps its tick but has an empty text, which SelectLevels takes as not labelled.
    const bool isNoon = level == TimeLevel::HalfDays && civil.hour != 0;
    const std::string label = isNoon ? "" : FormatCivilTime(civil, unit.label);
    for (std::size_t i = 0; i < unit.multiples.size(); ++i) {
        const int multiple = unit.multiples[i];
        // A multiple must fit whole before the next boundary. Every 7 days gives the 1st, 8th,
        // 15th and 22nd; the 29th is dropped, as 28 + 7 exceeds 31, and would crowd the next 1st.
        if (multiple == 1 || (index % multiple == 0 && index + multiple <= unit.count))
            AddTick(levels[i + 1], time, label);
    }
}

std::vector<TickLevel> BuildUnitLevels(TimeLevel level, double start, double end, std::int64_t origin,
                                       const CWallClock& clock) {
    const TimeUnit unit = UnitOf(level);
    std::vector<TickLevel> levels(1 + unit.multiples.size());
    for (std::int64_t time = origin; static_cast<double>(time) <= end; time = NextTime(time, unit.seconds, clock)) {
        const auto civil = clock.Read(time);
        if (!civil)
            break;
        if (static_cast<double>(time) >= start)
            AddToMultiples(levels, level, unit, time, *civil);
        // Boundaries are recorded even before the start. Each one at or before it replaces the
        // previous, so a single leading date remains, with its own format. From a Wednesday on,
        // half days thus keep the latest Monday, or the first of the month if no Monday came
        // since.
        if (time == origin || IsBoundary(level, *civil)) {
            const bool leading = static_cast<double>(time) <= start;
            if (leading)
                levels[0] = {};
            AddTick(levels[0], time, FormatCivilTime(*civil, leading ? unit.leadingDate : unit.date));
        }
    }
    return levels;
}

}  // namespace

TimeLevel ChooseTimeLevel(double start, double end) {
    // Fractions of a second are cut off first. A range of 2 days gives hours, and one of 30 days
    // gives half days.
    const double span = std::trunc(end) - std::trunc(start);
    if (span < 3 * kMinute)
        return TimeLevel::Seconds;
    if (span < 3 * kHour)
        return TimeLevel::Minutes;
    if (span < 3 * kDay)
        return TimeLevel::Hours;
    if (span < 5 * 7 * kDay)
        return TimeLevel::HalfDays;
    return span < 3 * 31 * kDay ? TimeLevel::Days : TimeLevel::Months;
}

std::string_view SampleLabelOf(TimeLevel level) {
    switch (level) {
    case TimeLevel::Months:
        return "2000";
    case TimeLevel::Days:
        return "Jan";
    case TimeLevel::HalfDays:
    case TimeLevel::Hours:
        return "Fr 00";
    default:
        return "00:00";
    }
}

std::vector<TickLevel> BuildTimeLevels(double start, double end, bool standardTime) {
    const auto startTime = Saturate<std::int64_t>(start);
    const auto utc = ToUtcTime(startTime);
    // Both ends must convert, or the axis gets no levels and therefore no ticks.
    if (!utc || !ToUtcTime(Saturate<std::int64_t>(end)))
        return {};

    // The clock needs a year before it can read local time, so the year is taken from the UTC
    // reading.
    const CWallClock clock(standardTime, utc->year);
    const auto civil = clock.Read(startTime);
    if (!civil)
        return {};
    const TimeLevel level = ChooseTimeLevel(start, end);
    if (level == TimeLevel::Months)
        return BuildMonthLevels(start, end, OriginOf(level, *civil), clock);

    // Counted back for the short units: the hour that daylight saving repeats has two times for each reading.
    const CivilTime origin = OriginOf(level, *civil);
    // A start at 14:05:30 goes back 30 seconds on the level of seconds, and 5 * 60 + 30 = 330
    // seconds on that of minutes.
    const auto originTime = level == TimeLevel::Seconds || level == TimeLevel::Minutes
                                ? startTime - (civil->minute - origin.minute) * kMinute - civil->second
                                : clock.TimeOf(origin);
    return originTime ? BuildUnitLevels(level, start, end, *originTime, clock) : std::vector<TickLevel>{};
}
