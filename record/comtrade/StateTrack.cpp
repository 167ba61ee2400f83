/*
 * Reduces the points of a signal to an ascending list of changes, on which At can search by
 * bisection.
 */
#include "record/comtrade/StateTrack.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();

}  // namespace

CStateTrack::CStateTrack(const CSignalData& signal) {
    // A point counts only if it is earlier than all that follow it in the list.
    const auto times = signal.Times();
    const auto states = signal.Values();
    double earliest = kForever;
    // Walking backwards keeps a point if it is earlier than all kept so far: times 1, 5, 3 leave 1
    // and 3. Of equal times the last in the list wins.
    for (std::size_t index = std::min(times.size(), states.size()); index-- > 0;) {
        if (times[index] < earliest) {
            earliest = times[index];
            m_changes.push_back({earliest, Saturate(states[index])});
        }
    }
    std::ranges::reverse(m_changes);
}

CStateTrack::Stretch CStateTrack::At(double time) const {
    // Finds the first change later than the time, so a change at exactly this time already
    // applies.
    const auto next = std::ranges::upper_bound(m_changes, time, {}, &Change::time);
    Stretch stretch{0, -kForever, kForever};
    if (next != m_changes.end())
        stretch.until = next->time;
    if (next != m_changes.begin()) {
        stretch.state = std::prev(next)->state;
        stretch.from = std::prev(next)->time;
    }
    return stretch;
}
