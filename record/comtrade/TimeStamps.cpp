#include "record/comtrade/TimeStamps.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

/// Whether every time lies a whole number of units from the origin.
bool AreWholeTicks(const std::vector<double>& times, double origin, double microsecondsPerTick) {
    return std::ranges::all_of(times, [&](double time) {
        const double ticks = (time - origin) * 1e6 / microsecondsPerTick;
        return std::abs(ticks - std::rint(ticks)) < 0.001;
    });
}

}  // namespace

double SavedTimeMultiplier(const CComtradeHeader& header) {
    const std::vector<double>& times = header.m_SampleTimes;
    if (!header.IsRevision1997() || times.empty())
        return 1;
    const double origin = StampOrigin(header);
    const double span = std::max(std::abs(times.back() - origin), std::abs(times.front() - origin)) * 1e6;
    const auto fits = [&](double multiplier) { return span / multiplier <= std::numeric_limits<std::int32_t>::max(); };
    // Times that come from stamps must stay apart, or the saved stamps would not advance.
    const auto mergesTimes = [&](double multiplier) {
        const auto stamp = [&](double time) { return std::rint((time - origin) * 1e6 / multiplier); };
        return header.m_TimestampMode && std::ranges::adjacent_find(times, [&](double a, double b) {
                                             return stamp(a) >= stamp(b);
                                         }) != times.end();
    };

    // The multiplier that the record was read with gives back its very stamps, if the times came from stamps.
    const double own = header.m_TimeMultiplier;
    if (header.m_TimestampMode && own > 0 && fits(own) && AreWholeTicks(times, origin, own) &&
        (!fits(1) || mergesTimes(1) || !AreWholeTicks(times, origin, 1)))
        return own;

    double multiplier = 1;
    while (std::isfinite(span) && !fits(multiplier))
        multiplier *= 10;
    // Finer units, down to a picosecond, for times closer than a microsecond.
    constexpr double kFinest = 1e-6;
    while (multiplier > kFinest && mergesTimes(multiplier) && fits(multiplier / 10))
        multiplier /= 10;
    return multiplier;
}

bool CanSaveStamps(const CComtradeHeader& header) {
    if (!header.m_TimestampMode)
        return true;
    constexpr double kLargestStamp = std::numeric_limits<std::int32_t>::max();
    const double ticksPerSecond = 1e6 / SavedTimeMultiplier(header);
    const double origin = StampOrigin(header);
    double previous = -std::numeric_limits<double>::infinity();
    for (const double time : header.m_SampleTimes) {
        const double stamp = std::rint((time - origin) * ticksPerSecond);
        if (!(stamp > previous && std::abs(stamp) <= kLargestStamp))
            return false;
        previous = stamp;
    }
    return true;
}
