/*
 * Finds the sample at or before a time. The first and last intervals are tried before the
 * bisection, which both answers times near the ends and establishes the bounds that the bisection
 * relies on.
 */
#include "record/signal/TimeSearch.h"

#include "platform/base/Numeric.h"

namespace {

enum class Place { Before, Inside, AtEnd, After };

/// Where the time lies relative to the interval from sample `first` to the next. Its start counts as inside.
Place TimeInInterval(std::span<const double> times, int first, double time) {
    if (time == times[first])
        return Place::Inside;
    if (time < times[first])
        return Place::Before;
    if (time == times[first + 1])
        return Place::AtEnd;
    return time > times[first + 1] ? Place::After : Place::Inside;
}

/// Requires times[low - 1] < time < times[high + 1], which every step preserves.
int Bisect(std::span<const double> times, int low, int high, double time) {
    for (;;) {
        // With four times the search starts at low 2 and high 1; the middle is then 2, and the
        // last branch gives index 1.
        const int middle = low + (high - low) / 2;
        const Place place = TimeInInterval(times, middle, time);
        if (place == Place::Inside)
            return middle;
        if (place == Place::AtEnd)
            return middle + 1;
        // The time is later than times[middle + 1], so that sample can be the new lower neighbour
        // and low skips two.
        if (place == Place::After)
            low = middle + 2;
        else if (time < times[middle - 1])
            high = middle - 2;
        else
            return middle - 1;
    }
}

}  // namespace

int FindPreviousIndex(std::span<const double> times, double time) {
    const int last = CountOf(times) - 1;
    if (last < 0 || time < times.front())
        return -1;
    if (last == 0)
        return 0;
    if (const Place place = TimeInInterval(times, 0, time); place != Place::After)
        return place == Place::AtEnd ? 1 : 0;
    if (const Place place = TimeInInterval(times, last - 1, time); place != Place::Before)
        return place == Place::Inside ? last - 1 : last;
    // Here times[1] < time < times[last - 1]. For times 0, 10, 20, 30, 40, 50 and time 25 the
    // range is 2 to 3, and the middle 2 fits at once.
    return Bisect(times, 2, last - 2, time);
}
