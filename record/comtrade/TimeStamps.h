#pragma once

#include <cstdint>

#include "platform/base/Numeric.h"
#include "record/comtrade/ComtradeHeader.h"

/// Truncates a count of time units that floating-point error may have left just below a whole number.
inline std::int32_t TruncateTicks(double ticks) {
    return Saturate<std::int32_t>(ticks * (1 + 1e-10) + 0.001);
}

/// The microseconds per unit of the stamps that are saved: 1, unless 32 bits of them cannot tell the times apart.
double SavedTimeMultiplier(const CComtradeHeader& header);
