#pragma once

#include <vector>

#include "record/signal/SignalData.h"

/// The state of a digital channel over time: that of the last of its points, in their order in the list, whose time
/// is not later; 0 when there is none. The points need not ascend.
class CStateTrack {
public:
    /// A state, which holds from `from` until just before `until`.
    struct Stretch {
        int state;
        double from;
        double until;
    };

    explicit CStateTrack(const CSignalData& signal);

    Stretch At(double time) const;

private:
    struct Change {
        double time;
        int state;
    };

    std::vector<Change> m_changes;  ///< Ascending
};
