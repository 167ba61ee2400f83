#pragma once

#include "chart/diagram/drawing/geometry/PlotMapping.h"

class CQZSignal;
class CQZSignalPart;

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

/// Whether a formula has more grid points in a stretch of X than a part can hold samples. Stepping through them would
/// take seconds, so such a stretch is only probed.
bool IsGridTooFine(const CQZSignalPart& part, ValueRange span);

/// Delivers what is needed to draw a sampled, composite or XY signal over a range of X. Sorted and composite signals
/// are only read there, and where sorted samples crowd, each pixel column gives little more than its extremes.
void WalkCurve(CQZSignal& signal, ValueRange range, const CAxisMapping& xMapping, CurveEnd end,
               ICurveConsumer& consumer);
