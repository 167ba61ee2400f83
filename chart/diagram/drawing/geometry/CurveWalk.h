#pragma once

#include "chart/diagram/drawing/geometry/PlotMapping.h"

class CQZSignal;

/// Takes the points of a curve in their order.
class ICurveConsumer {
public:
    /// A point with a NaN is a gap. Only samples get markers: corners of steps and cut ends do not.
    virtual void AddPoint(ValuePoint point, bool isSample) = 0;

    void AddGap() { AddPoint({kInvalidValue, kInvalidValue}, false); }

protected:
    ~ICurveConsumer() = default;
};

/// What a composite signal does behind its data.
enum class CurveEnd { Stop, HoldLastValue };

/// Delivers what is needed to draw a sampled, composite or XY signal over a range of X. Sorted and composite signals
/// are only read there, and where sorted samples crowd, each pixel column gives little more than its extremes.
void WalkCurve(CQZSignal& signal, ValueRange range, const CAxisMapping& xMapping, CurveEnd end,
               ICurveConsumer& consumer);
