/*
 * Fits the ranges of axes to the signals shown on them. For the Y axes, signals are grouped by
 * axis, the extremes of their values are merged in the unit of the axis, and the result is widened
 * or clipped before it is set. Values are read within the current X range, so that range has to be
 * set before the Y axes are fitted. The public functions differ in which axes they choose.
 */
#include "chart/diagram/layout/DiagramScaling.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

/// The share of the span that is left free at each end.
constexpr double kHeadroom = 0.05;

using Signals = std::vector<CQZSignal*>;

/// For each Y axis, its signals that have a name.
std::vector<Signals> SignalsByAxis(const CQZDiagram& diagram) {
    std::vector<Signals> signals(diagram.GetNumYAxis());
    for (const ShownSignal& entry : diagram.ShownSignals()) {
        if (!signals.empty() && !entry.signal->GetNames().name.empty())
            signals[diagram.GetAxisIndexOfSignal(*entry.signal)].push_back(entry.signal);
    }
    return signals;
}

/// The values of the signals within the X range, in the unit of their axis.
ValueRange DataRange(const CQZDiagram& diagram, const Signals& signals, bool includeDisabled) {
    ValueRange range;
    for (CQZSignal* signal : signals) {
        if (!includeDisabled && !signal->IsEnabled())
            continue;
        if (const auto values = signal->GetMinMax(diagram.XAxis().GetBegin(), diagram.XAxis().GetEnd()))
            range.Include(values->Scaled(diagram.GetUnitFactor(*signal)));
    }
    return range;
}

ValueRange AroundConstant(double value, bool textPoints) {
    if (textPoints)
        return {value, value + 1};
    const double half = value == 0 ? 0.1 : 0.1 * std::abs(value);
    return {value - half, value + half};
}

/// Both ends within half the largest double, so that the span of an axis is finite however large its values are.
ValueRange ShowableRange(const ValueRange& range) {
    // With ends of at most max / 2 either way, the span is at most the largest double and cannot
    // become infinite.
    constexpr double kLargestEnd = std::numeric_limits<double>::max() / 2;
    return {std::clamp(range.min, -kLargestEnd, kLargestEnd), std::clamp(range.max, -kLargestEnd, kLargestEnd)};
}

ValueRange WithHeadroom(ValueRange range, bool below, bool above) {
    // Scaling each end before subtracting keeps the room finite however far apart the ends are.
    // From 0 to 100 the room is 5 and the result -5 to 105.
    const double room = kHeadroom * range.max - kHeadroom * range.min;
    return ShowableRange({below ? range.min - room : range.min, above ? range.max + room : range.max});
}

// Needs an axis with limits, as the optional is read unchecked. Data from 0 to 60 with limits 0 to
// 100 is widened to -3 to 63 and cut to 0 to 63; data wholly outside the limits gives the limits
// themselves.
ValueRange FitIntoLimits(ValueRange range, const CQZAxis& axis, bool textPoints) {
    const ValueRange limits = *axis.GetMinMax();
    if (limits.min > range.max || limits.max < range.min || axis.GetRezoomToMinMax())
        return limits;
    range = WithHeadroom(range, !textPoints, !textPoints);
    return {std::max(range.min, limits.min), std::min(range.max, limits.max)};
}

/// Leaves room for the texts above the bars, and none between the bars and an X axis that they stand on.
ValueRange FitBars(ValueRange range, const CQZDiagram& diagram, int textRoom) {
    const int height = diagram.Layout().PlotHeight();
    // With a height of 220 and a textRoom of 20, a range of 0 to 100 grows to 0 to 110, so that
    // before the headroom a bar of 100 is 200 high. A plot no higher than the texts keeps its
    // range, which also avoids a division by zero.
    if (height > textRoom)
        range.max = range.min + (range.max - range.min) * height / (height - textRoom);
    const int xType = diagram.XAxis().GetType();
    return WithHeadroom(range, !((xType & kAxisBottomOrLeft) && range.min == 0),
                        !((xType & kAxisTopOrRight) && range.max == 0));
}

void FitAxis(const CQZDiagram& diagram, CQZAxis& axis, const ValueRange& data) {
    const bool textPoints = diagram.GetDiagramType() == DiagramType::TextPoints;
    ValueRange range = data.IsEmpty() ? ValueRange{axis.GetBegin(), axis.GetEnd()} : ShowableRange(data);
    // A constant would leave the axis without a span. A value of 200 becomes 180 to 220, and 0
    // becomes -0.1 to 0.1.
    if (range.min == range.max)
        range = ShowableRange(AroundConstant(range.min, textPoints));

    // Without limits, a logarithmic axis gets no room below: for 1 to 1000 the room is 49.95,
    // which would take the lower end below zero, where there is no logarithm.
    if (axis.GetMinMax())
        range = FitIntoLimits(range, axis, textPoints);
    else if (textPoints)
        range = FitBars(range, diagram, data.IsEmpty() ? 0 : 2 * diagram.Owner().GetTextMargin());
    else
        range = WithHeadroom(range, !axis.IsLogarithmic(), true);
    axis.SetRange(range.min, range.max);
}

/// Disabled signals count only where the diagram shows no other.
template <class Predicate>
void FitAxesIf(const CQZDiagram& diagram, Predicate isChosen) {
    const std::vector<Signals> signals = SignalsByAxis(diagram);
    const bool showsNothing = diagram.CountVisibleNamedSignals() == 0;
    for (int index = 0; index < diagram.GetNumYAxis(); ++index) {
        if (!isChosen(index))
            continue;
        FitAxis(diagram, *diagram.YAxis(index), DataRange(diagram, signals[index], false));
        if (showsNothing)
            FitAxis(diagram, *diagram.YAxis(index), DataRange(diagram, signals[index], true));
    }
}

bool FitYAxes(CQZDiagram& diagram, bool includeZoomable) {
    if (!diagram.HasValueAxes() || diagram.GetNumSignals() == 0)
        return false;
    FitAxesIf(diagram, [&](int index) {
        const CQZAxis& axis = *diagram.YAxis(index);
        return axis.GetAutoScaling() || (includeZoomable && axis.GetEnableZooming());
    });
    return true;
}

ValueRange XRangeOfSignals(const CQZDiagram& diagram) {
    ValueRange range;
    for (const ShownSignal& entry : diagram.ShownSignals()) {
        CQZSignal& signal = *entry.signal;
        if (!signal.IsVisibleNamed())
            continue;
        if (signal.GetSignalType() == SignalType::XY)
            range.Include({signal.GetXYMinX(), signal.GetXYMaxX()});
        else if (const auto extent = signal.GetXRange())
            range.Include(*extent);
    }
    return range;
}

}  // namespace

// The diagram's own axis is set first because the loop passes over XY diagrams, and it may be one.
void SetXRangeAll(CQZDiagram& diagram, double begin, double end) {
    diagram.XAxis().SetRange(begin, end);
    for (const Owned<CQZDiagram>& other : diagram.Owner().GetDiagrams()) {
        if (other->GetDiagramType() != DiagramType::XY)
            other->XAxis().SetRange(begin, end);
    }
}

bool SetYAxisRange(CQZDiagram& diagram, double begin, double end, int index) {
    CQZAxis* axis = diagram.YAxis(index);
    if (!axis || !diagram.HasValueAxes())
        return false;
    axis->SetRange(begin, end);
    return true;
}

// Takes axes whether they have AutoScaling or not, and skips the checks for signals and value axes
// that FitYAxes makes.
void AutoScaleYAxesFrom(CQZDiagram& diagram, int first) {
    FitAxesIf(diagram, [first](int index) { return index >= first; });
}

bool AutoScaleYAxes(CQZDiagram& diagram) {
    return FitYAxes(diagram, false);
}

bool RezoomYAxes(CQZDiagram& diagram) {
    return FitYAxes(diagram, true);
}

bool RezoomXYXAxis(CQZDiagram& diagram) {
    if (diagram.GetDiagramType() != DiagramType::XY || diagram.CountVisibleNamedSignals() == 0)
        return false;
    CQZAxis& axis = diagram.XAxis();
    if (axis.GetRezoomToMinMax())
        axis.SetRange(axis.GetMin(), axis.GetMax());
    else if (const ValueRange range = XRangeOfSignals(diagram); !range.IsEmpty())
        axis.SetRange(range.min, range.max);
    // True also when the signals have no X extent; the range then stays as it was.
    return true;
}
