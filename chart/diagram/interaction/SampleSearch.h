#pragma once

#include <optional>

#include "chart/objects/signal/QZSignal.h"

// Finding a place in a signal at a cost that does not grow with its length, unless its samples are out of order.

/// The first point of a sampled part whose X is not below x, or its count; none unless the points are known to ascend.
std::optional<int> FindFirstPointFrom(const CQZSignalPart& part, double x);

/// Places the iterator of a composite signal so that a point at or before x comes next, if there is one.
void SeekBefore(CQZSignal& signal, double x);

/// The X of the sample, state or edge nearest to x, the later one on a tie; a sample is held inside the drawn range.
/// None where the signal has nothing to snap to.
std::optional<double> FindNearestSampleX(CQZSignal& signal, double x, ValueRange drawn);

/// The parameter of the point of an XY signal that is nearest to the target, among those inside the two ranges.
std::optional<double> FindNearestXYParameter(CQZSignal& signal, ValuePoint target, ValueRange xRange,
                                             ValueRange yRange);
