/*
 * Changes axis ranges in response to a click on an axis or a rubber band, and widens drawn ranges
 * so that coupled axes share one scale. A click is converted to an axis value, the range is scaled
 * around it in linear terms, held within limits and written back; coupled axes then follow around
 * their own middles. A rubber band instead maps its edges straight to new ranges.
 * FitEqualScaleAxes belongs to layout: it needs the final plot size and sets drawn ranges only.
 */
#include "chart/diagram/interaction/DiagramZoom.h"

#include <algorithm>
#include <cmath>

#include "chart/diagram/DiagramMetrics.h"
#include "chart/diagram/interaction/DiagramHitTest.h"
#include "chart/diagram/layout/DiagramScaling.h"
#include "chart/objects/Rectangles.h"

namespace {

// Stands in for the ratio when the height comes to 0, which could not be divided by.
constexpr double kAspectOfFlatPlot = 100;

double Span(ValueRange range) {
    return range.max - range.min;
}

ValueRange RangeOf(const CQZAxis& axis) {
    return {axis.GetBegin(), axis.GetEnd()};
}

bool IsCoupled(const Owned<CQZAxis>& axis) {
    return (axis->GetType() & kAxisEqualScale) != 0;
}

// A logarithmic axis is zoomed in its exponents.

double ToLinear(const CQZAxis& axis, double value) {
    return axis.IsLogarithmic() ? LogMagnitude(value) : value;
}

ValueRange FromLinear(const CQZAxis& axis, ValueRange range) {
    return axis.IsLogarithmic() ? ValueRange{std::pow(10.0, range.min), std::pow(10.0, range.max)} : range;
}

/// A limit that a logarithmic axis cannot show does not limit it.
ValueRange LinearLimits(const CQZAxis& axis) {
    if (!axis.IsLogarithmic())
        return {axis.GetMin(), axis.GetMax()};
    return {axis.GetMin() > 0 ? std::log10(axis.GetMin()) : -HUGE_VAL,
            axis.GetMax() > 0 ? std::log10(axis.GetMax()) : HUGE_VAL};
}

// The center keeps its relative place in the range. Zooming 0 to 100 in around 20 gives 10 to 60,
// and zooming it out gives -20 to 180.
ValueRange ZoomedAround(ValueRange range, double center, Zoom zoom) {
    const double factor = zoom == Zoom::In ? 0.5 : 2;
    return {center - (center - range.min) * factor, center + (range.max - center) * factor};
}

// The result is still in exponents for a logarithmic axis and has to pass through FromLinear.
// Zooming 1 to 10000 in around 100 takes exponents 0 to 4 to 1 to 3, hence 10 to 1000.
ValueRange LinearZoom(const CQZAxis& axis, double center, Zoom zoom) {
    return ZoomedAround({ToLinear(axis, axis.GetBegin()), ToLinear(axis, axis.GetEnd())}, ToLinear(axis, center), zoom);
}

// Moves the range without changing its span. A range wider than the limits ends at the upper one
// and sticks out below: -20 to 180 within 0 to 100 becomes 0 to 200, then -100 to 100.
ValueRange ShiftedInto(ValueRange range, ValueRange limits) {
    const double span = Span(range);
    if (range.min < limits.min)
        range = {limits.min, limits.min + span};
    if (range.max > limits.max)
        range = {limits.max - span, limits.max};
    return range;
}

/// The limits that the bits of the axis' Type hold it within.
ValueRange KeptLimits(const CQZAxis& axis) {
    return {(axis.GetType() & kAxisKeepAboveMin) ? axis.GetMin() : -HUGE_VAL,
            (axis.GetType() & kAxisKeepBelowMax) ? axis.GetMax() : HUGE_VAL};
}

ValueRange CutTo(ValueRange range, ValueRange limits) {
    return {std::max(range.min, limits.min), std::min(range.max, limits.max)};
}

// Halves or doubles the span around the middle: 0 to 100 becomes 25 to 75 or -50 to 150. The cut
// to the kept limits can leave less than the doubled span.
ValueRange FollowingZoom(const CQZAxis& axis, Zoom zoom) {
    const ValueRange range = RangeOf(axis);
    const double change = zoom == Zoom::In ? Span(range) / 4 : -Span(range) / 2;
    return CutTo({range.min + change, range.max - change}, KeptLimits(axis));
}

void ZoomCoupledYAxes(CQZDiagram& diagram, Zoom zoom) {
    for (int index = 0; index < diagram.GetNumYAxis(); ++index) {
        if (IsCoupled(diagram.YAxes()[index])) {
            const ValueRange range = FollowingZoom(*diagram.YAxis(index), zoom);
            SetYAxisRange(diagram, range.min, range.max, index);
        }
    }
}

// One coupled Y axis is enough for X to follow, whether or not it is the axis that was zoomed.
void ZoomCoupledXAxis(CQZDiagram& diagram, Zoom zoom) {
    if (std::ranges::any_of(diagram.YAxes(), IsCoupled)) {
        const ValueRange range = FollowingZoom(diagram.XAxis(), zoom);
        SetXRangeAll(diagram, range.min, range.max);
    }
}

void ZoomXAxis(CQZDiagram& diagram, CPoint point, Zoom zoom) {
    CQZAxis& axis = diagram.XAxis();
    ValueRange range = LinearZoom(axis, diagram.PixelToValue(point, kCurrentYAxis).x, zoom);
    // An XY diagram may be zoomed and moved beyond the limits, except when zooming out with
    // RezoomToMinMax set.
    if (diagram.GetDiagramType() != DiagramType::XY || (zoom == Zoom::Out && axis.GetRezoomToMinMax())) {
        const ValueRange limits = LinearLimits(axis);
        range = ShiftedInto(range, limits);
        // Doubling can make the range wider than the limits, and ShiftedInto then leaves its lower
        // end outside. Cutting it here turns -100 to 100 within 0 to 100 into 0 to 100.
        if (zoom == Zoom::Out)
            range.min = std::max(range.min, limits.min);
    }
    range = FromLinear(axis, range);
    axis.SetRange(range.min, range.max);
    ZoomCoupledYAxes(diagram, zoom);
}

void ZoomYAxis(CQZDiagram& diagram, int index, CPoint point, Zoom zoom) {
    CQZAxis& axis = *diagram.YAxis(index);
    const double clicked = diagram.PixelToValue(point, index).y;
    // Outside XY diagrams a range that contains or touches zero is scaled around zero, wherever
    // the click was, so the zero line keeps its place: -10 to 30 zooms in to -5 to 15.
    const bool aroundZero = diagram.GetDiagramType() != DiagramType::XY && axis.GetBegin() * axis.GetEnd() <= 0;
    ValueRange range = FromLinear(axis, LinearZoom(axis, aroundZero ? 0 : clicked, zoom));
    if (axis.GetRezoomToMinMax())
        range = CutTo(range, {axis.GetMin(), axis.GetMax()});
    axis.SetRange(range.min, range.max);
    ZoomCoupledXAxis(diagram, zoom);
}

// The same two heights mean different values on each Y axis, so each converts them by its own
// scale. An axis whose new span would not exceed its minimum keeps its range while the others
// still zoom.
void ZoomYAxesTo(CQZDiagram& diagram, int lowY, int highY) {
    for (int index = 0; index < diagram.GetNumYAxis(); ++index) {
        const CQZAxis& axis = *diagram.YAxis(index);
        const double begin = diagram.PixelToValue({0, lowY}, index).y;
        const double end = diagram.PixelToValue({0, highY}, index).y;
        if (axis.GetEnableZooming() && end - begin > axis.GetMinZoomSpan())
            SetYAxisRange(diagram, begin, end, index);
    }
}

/// Width over height in millimetres, the height being at least the minimum.
double GetPlotAspect(const CQZDiagram& diagram, const IDiagramDevice& device) {
    const int minimum = LengthsToLogical(diagram, device, diagram.GetMinimumSize()).cy;
    const DiagramLayout& layout = diagram.Layout();
    const CSize size = device.LogicalToHimetric({layout.PlotWidth(), std::max(layout.PlotHeight(), minimum)});
    return size.cy == 0 ? kAspectOfFlatPlot : std::abs(static_cast<double>(size.cx) / size.cy);
}

// The span is centred on the old range first and then shifted into the kept limits, so a limit
// moves the drawn range off centre rather than shortening it.
void DrawSpanAround(CQZAxis& axis, ValueRange range, double span) {
    const double center = (range.min + range.max) / 2;
    const ValueRange drawn = ShiftedInto({center - span / 2, center + span / 2}, KeptLimits(axis));
    axis.SetDrawnRange(drawn.min, drawn.max);
}

}  // namespace

bool ZoomY(CQZDiagram& diagram, CPoint point, Zoom zoom) {
    // The X axis is tried first and wins where a point is near both kinds of axis.
    if (HitTestXAxis(diagram, point)) {
        ZoomXAxis(diagram, point, zoom);
        return true;
    }
    const std::optional<int> index = HitTestYAxes(diagram, point);
    if (index)
        ZoomYAxis(diagram, *index, point, zoom);
    return index.has_value();
}

bool ZoomToRect(CQZDiagram& diagram, const CRect& band) {
    const CRect plot = diagram.Layout().plot;
    const CRect area = band.Normalized();
    const int left = ClampCoordinate(area.left, plot.left, plot.right);
    const int right = ClampCoordinate(area.right, plot.left, plot.right);
    // The edges were clamped to the plot, so a band entirely to one side of it collapses to a
    // single edge here.
    if (left == right)
        return false;

    // Both edges are converted before SetXRangeAll changes the scale they are read from.
    const double begin = diagram.PixelToValue({left, 0}, kCurrentYAxis).x;
    const double end = diagram.PixelToValue({right, 0}, kCurrentYAxis).x;
    if (end - begin > diagram.XAxis().GetMinZoomSpan())
        SetXRangeAll(diagram, begin, end);

    if (RectInRect(area, diagram.GetRect())) {
        // After Normalized the top of the area is its smaller Y, which is the lower edge on screen
        // as Y grows upwards. It therefore supplies the beginning of the range.
        ZoomYAxesTo(diagram, ClampCoordinate(area.top, plot.bottom, plot.top),
                    ClampCoordinate(area.bottom, plot.bottom, plot.top));
    }
    AutoScaleYAxes(diagram);
    return true;
}

void FitEqualScaleAxes(CQZDiagram& diagram, const IDiagramDevice& device) {
    const double aspect = GetPlotAspect(diagram, device);
    // A plot without width has no scale to match, and the aspect is a divisor below.
    if (aspect == 0)
        return;
    CQZAxis& xAxis = diagram.XAxis();
    // X starts from its set range, not its drawn one, so that widening from an earlier call does
    // not add up.
    const ValueRange xRange = RangeOf(xAxis);
    for (const Owned<CQZAxis>& yAxis : diagram.YAxes()) {
        if (!IsCoupled(yAxis))
            continue;
        const ValueRange yRange = yAxis->GetDrawnRange();
        // The axis with the finer scale is widened. With an aspect of 2 and an X span of 10, a Y
        // span of 2 grows to 5, while for a Y span of 20 it is X that grows, to 40.
        if (aspect <= Span(xRange) / Span(yRange)) {
            DrawSpanAround(*yAxis, yRange, Span(xRange) / aspect);
            xAxis.SetDrawnRange(xRange.min, xRange.max);
        } else {
            DrawSpanAround(xAxis, xRange, Span(yRange) * aspect);
        }
    }
}
