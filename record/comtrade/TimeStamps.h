#pragma once

#include <cmath>
#include <cstdint>

#include "platform/base/Numeric.h"
#include "record/comtrade/ComtradeHeader.h"

/// Rounds a count of time units down, unless floating-point error has left it just below a whole number.
inline std::int32_t TruncateTicks(double ticks) {
    return Saturate<std::int32_t>(std::floor(ticks + std::abs(ticks) * 1e-10 + 0.001));
}

/// The time that a saved stamp of 0 stands for, the time of the first-sample stamp. A reader counts stamps from that
/// stamp, and rates from the first sample.
inline double StampOrigin(const CComtradeHeader& header) {
    return header.m_TimestampMode || header.m_SampleTimes.empty() ? 0 : header.m_SampleTimes.front();
}

/// The microseconds per unit of the stamps that are saved, which are rounded to whole units: 1, unless 32 bits of them
/// cannot tell the times apart, or the times came from stamps of a finer unit that it would not give back.
double SavedTimeMultiplier(const CComtradeHeader& header);

/// Whether the times of a record that its stamps give can be saved so that they read back: false where the saved
/// stamps would not rise or would not fit 32 bits, as whole microseconds of the 1991 form can fail to.
bool CanSaveStamps(const CComtradeHeader& header);
