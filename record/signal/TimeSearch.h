#pragma once

#include <span>

/// The index of the last of the ascending times that is not later than `time`; -1 when there is none. Of equal times
/// any may be found. The search also ends, with an index of the array, when the times are out of order.
int FindPreviousIndex(std::span<const double> times, double time);
