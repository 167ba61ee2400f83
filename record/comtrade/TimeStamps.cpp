#include "record/comtrade/TimeStamps.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/ComtradeFactors.h"

namespace {

/// Whether every time lies a whole number of units from the origin.
bool AreWholeTicks(const std::vector<double>& times, double origin, double microsecondsPerTick) {
    return std::ranges::all_of(times, [&](double time) {
        const double ticks = (time - origin) * 1e6 / microsecondsPerTick;
        return std::abs(ticks - std::rint(ticks)) < 0.001;
    });
}

/// The stamp that a time is saved as, in units of the multiplier.
double SavedStamp(double time, double origin, double multiplier) {
    return std::rint((time - origin) * (1e6 / multiplier));
}

/// Whether the saved stamps of the times rise from each to the next, as a reader needs them to.
bool StampsRise(const std::vector<double>& times, double origin, double multiplier) {
    return std::ranges::adjacent_find(times, [&](double a, double b) {
               return SavedStamp(a, origin, multiplier) >= SavedStamp(b, origin, multiplier);
           }) == times.end();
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
        return header.m_TimestampMode && !StampsRise(times, origin, multiplier);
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
    const std::vector<double>& times = header.m_SampleTimes;
    if (!header.m_TimestampMode || times.empty())
        return true;
    const double multiplier = SavedTimeMultiplier(header);
    const double origin = StampOrigin(header);
    // Rising stamps have their largest magnitude at one end.
    return StampsRise(times, origin, multiplier) && FitsStampField(SavedStamp(times.front(), origin, multiplier)) &&
           FitsStampField(SavedStamp(times.back(), origin, multiplier));
}
