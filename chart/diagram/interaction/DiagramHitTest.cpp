#include "chart/diagram/interaction/DiagramHitTest.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/diagram/DiagramMetrics.h"
#include "chart/diagram/drawing/geometry/Compression.h"
#include "chart/diagram/interaction/SampleSearch.h"
#include "chart/objects/Rectangles.h"

namespace {

constexpr int kNoLineStyle = 5;

/// Takes the points of a curve in order, and finds how near it comes to a point of the plot.
class CCurveProbe {
public:
    /// Any distance below `enough` is as good as the least.
    CCurveProbe(const CQZDiagram& diagram, const CQZSignal& signal, const CQZAxis& yAxis, CPoint point, double enough)
        : m_xScale(diagram.XAxis().GetScale()),
          m_yScale(yAxis.GetScale()),
          m_plot(diagram.Layout().plot),
          m_factor(diagram.GetUnitFactor(signal)),
          m_point(point),
          m_tolerance(diagram.Owner().GetToolTipDistance()),
          m_enough(enough),
          m_pointsOnly(signal.GetLineStyle() == kNoLineStyle) {}

    /// Infinite when no segment came within the tolerance.
    double Distance() const { return m_distance; }
    bool IsSettled() const { return m_distance == 0 || m_distance < m_enough; }

    /// The X outside which a curve that starts at `firstX` and runs to the right cannot come near.
    ValueRange Reach(double firstX) const {
        ValueRange reach;
        for (const int side : {-m_tolerance - 1, m_tolerance + 1})
            reach.Include(m_xScale.PixelToValue(AddCoordinates(m_point.x, side), m_plot.left, m_plot.right));
        if (m_xScale.logarithmic && firstX < 0)
            reach.min = firstX;  // Negative values are shown by their magnitude.
        return reach;
    }

    /// False when a curve that keeps within these Y cannot come near.
    bool IsInReach(ValueRange values) const {
        return m_yScale.logarithmic || (!values.IsEmpty() && Spans(YOffset(values.min), YOffset(values.max)));
    }

    /// The next point begins a new line.
    void Interrupt() { m_connected = false; }

    void Add(ValuePoint value) {
        if (std::isnan(value.x) || std::isnan(value.y))
            return Interrupt();
        AddOffset({static_cast<double>(m_xScale.ValueToPixel(value.x, m_plot.left, m_plot.right)) - m_point.x,
                   YOffset(value.y)});
    }

    /// The distance to the picture of a compressed curve is that to its columns and bands; only the columns near the
    /// point are read.
    void AddColumns(const CompressedCurve& curve) {
        const auto near = [&](int x) { return std::abs(std::int64_t{x} - m_point.x) < m_tolerance; };
        const auto first = std::ranges::partition_point(
            curve.strokes, [&](const Stroke& stroke) { return stroke.x < m_point.x && !near(stroke.x); });
        for (auto stroke = first; stroke != curve.strokes.end() && near(stroke->x); ++stroke)
            AddArea({stroke->x, stroke->top, stroke->x, stroke->bottom});
        for (const CRect& band : curve.bands)
            AddArea(band);
    }

private:
    void AddOffset(ValuePoint offset) {
        const ValuePoint previous = m_connected ? m_previous : offset;
        if (Spans(previous.x, offset.x) && Spans(previous.y, offset.y)) {
            const bool line = m_connected && !m_pointsOnly;
            m_distance = std::min(m_distance, line ? DistanceOfLine(previous, offset) : std::hypot(offset.x, offset.y));
        }
        m_previous = offset;
        m_connected = true;
    }

    /// A filled area is hit anywhere inside.
    void AddArea(const CRect& area) {
        const CRect normal = area.Normalized();
        const auto outside = [](double value, double low, double high) {
            return value < low ? low - value : value > high ? value - high : 0.0;
        };
        const double distance =
            std::hypot(outside(m_point.x, normal.left, normal.right), outside(m_point.y, normal.top, normal.bottom));
        if (distance < m_tolerance)
            m_distance = std::min(m_distance, distance);
    }

    double YOffset(double y) const {
        return static_cast<double>(m_yScale.ValueToPixel(y * m_factor, m_plot.bottom, m_plot.top)) - m_point.y;
    }

    bool Spans(double a, double b) const { return std::min(a, b) < m_tolerance && std::max(a, b) > -m_tolerance; }

    /// From the origin. Two equal points count as a horizontal line.
    static double DistanceOfLine(ValuePoint a, ValuePoint b) {
        return a == b ? std::abs(b.y) : std::abs(a.x * b.y - b.x * a.y) / std::hypot(b.x - a.x, b.y - a.y);
    }

    const AxisScale m_xScale;
    const AxisScale m_yScale;
    const CRect m_plot;
    const double m_factor;
    const CPoint m_point;
    const int m_tolerance;
    const double m_enough;
    const bool m_pointsOnly;
    ValuePoint m_previous;  ///< In pixels from m_point.
    bool m_connected = false;
    double m_distance = HUGE_VAL;
};

/// Up to and including the first point behind `end`.
void ProbeUpTo(auto& points, double end, CCurveProbe& probe) {
    while (const auto point = points.GetNextPoint()) {
        probe.Add(*point);
        if (point->x > end || probe.IsSettled())
            break;
    }
}

void ProbeSampledPart(CQZSignalPart& part, CCurveProbe& probe) {
    if (part.GetType() != PartType::Sampled || part.Count() == 0)
        return;
    const ValueRange reach = probe.Reach(part.PointAt(0).x);
    const std::optional<int> first = FindFirstPointFrom(part, reach.min);
    probe.Add(*part.GetPointByIndex(std::max(first.value_or(0) - 1, 0)));
    ProbeUpTo(part, first ? reach.max : HUGE_VAL, probe);
}

/// Gives the point from which the iteration leads to x, and leaves the iterator behind it.
ValuePoint StartBefore(CQZSignal& signal, double x) {
    const double begin = signal.GetXBegin();
    if (!(x - 2 * signal.GetPartDeltaX(signal.FindPartIndex(x)) > begin))
        return {begin, *signal.GetValueAt(begin)};
    SeekBefore(signal, x);
    const auto point = signal.GetNextPoint();
    return point ? *point : ValuePoint{x, kInvalidValue};
}

/// The Y of all lines that touch the stretch.
ValueRange ValuesOver(CQZSignal& signal, ValueRange stretch) {
    const double first = StartBefore(signal, stretch.min).y;
    ValueRange values = signal.ScanTo(stretch.max).range;
    values.Include(first);
    return values;
}

/// A long record has thousands of samples within reach. They are taken in stretches, and only those stretches are
/// walked whose extremes allow a hit.
void ProbeComposite(CQZSignal& signal, double drawnMax, CCurveProbe& probe) {
    constexpr int kSamplesPerStretch = 512;
    constexpr int kMostStretches = 64;
    ValueRange reach = probe.Reach(signal.GetXBegin());
    reach.max = std::min(reach.max, drawnMax);
    const double samples = (reach.max - reach.min) / signal.GetPartDeltaX(signal.FindPartIndex(reach.min));
    const int count = std::clamp(Saturate(samples / kSamplesPerStretch), 1, kMostStretches);

    for (int index = 0; index < count && !probe.IsSettled(); ++index) {
        const ValueRange stretch = {std::lerp(reach.min, reach.max, static_cast<double>(index) / count),
                                    std::lerp(reach.min, reach.max, (index + 1.0) / count)};
        if (count > 1 && !probe.IsInReach(ValuesOver(signal, stretch)))
            continue;
        probe.Interrupt();
        probe.Add(StartBefore(signal, stretch.min));
        ProbeUpTo(signal, stretch.max, probe);
    }
}

bool IsCurve(const CQZSignal& signal) {
    const SignalType type = signal.GetSignalType();
    return type == SignalType::Sampled || type == SignalType::Composite || type == SignalType::XY;
}

/// Whether the columns are those of the present layout and scales. A curve of markers alone is hit only near its
/// samples, which the columns do not keep.
bool IsPictureOf(const DrawnColumns* drawn, const CQZDiagram& diagram, const CQZSignal& signal, const CQZAxis& yAxis) {
    return drawn && signal.GetSignalType() == SignalType::Composite && signal.GetLineStyle() != kNoLineStyle &&
           drawn->plot == diagram.Layout().plot && drawn->x == diagram.XAxis().GetScale() &&
           drawn->y == yAxis.GetScale() && drawn->unitFactor == diagram.GetUnitFactor(signal);
}

double DistanceOfCurve(const CQZDiagram& diagram, int index, CPoint point, double enough) {
    const ShownSignal& entry = diagram.ShownSignals()[index];
    CQZSignal& signal = *entry.signal;
    const CQZAxis* yAxis = diagram.YAxis(diagram.GetAxisIndexOfSignal(signal));
    if (!yAxis)
        return HUGE_VAL;
    CCurveProbe probe(diagram, signal, *yAxis, point, enough);
    if (IsPictureOf(entry.drawnColumns.get(), diagram, signal, *yAxis)) {
        probe.AddColumns(entry.drawnColumns->curve);
    } else if (signal.GetSignalType() == SignalType::Sampled) {
        for (int index = 0; index < signal.GetNumParts(); ++index)
            ProbeSampledPart(*signal.GetPart(index), probe);
    } else if (signal.GetSignalType() == SignalType::Composite) {
        ProbeComposite(signal, diagram.XAxis().GetDrawnRange().max, probe);
    } else if (const auto first = signal.GetPointByIndex(-1)) {
        probe.Add(*first);
        ProbeUpTo(signal, HUGE_VAL, probe);
    }
    return probe.Distance();
}

/// The signals that can be hit, those drawn on top first.
std::vector<int> HitCandidates(const CQZDiagram& diagram, bool includeNonInteractive) {
    std::vector<int> indexes;
    for (int index = 0; index < diagram.GetNumSignals(); ++index) {
        const CQZSignal& signal = *diagram.GetSignal(index);
        if (signal.IsVisibleNamed() && (includeNonInteractive || signal.IsInteractive()))
            indexes.push_back(index);
    }
    std::ranges::stable_sort(indexes, std::greater(), [&](int index) { return diagram.GetSignal(index)->GetZOrder(); });
    return indexes;
}

std::optional<int> HitTestLegend(const CQZDiagram& diagram, CPoint point) {
    for (int index = 0; index < diagram.GetNumSignals(); ++index) {
        if (diagram.Selection().GetSelectionRect(index).Contains(point))
            return index;
    }
    return std::nullopt;
}

/// Whether the point lies near an axis line that is drawn, given as a rectangle without thickness.
bool HitsAxis(const CQZDiagram& diagram, const CQZAxis& axis, const CRect& line, CSize across, CPoint point) {
    return diagram.IsEnabled() && axis.IsEnabled() && PtInRectNormalized(point, diagram.GetRect()) &&
           PtInRectNormalized(point, line.Normalized().Inflated(across.cx, across.cy));
}

}  // namespace

int HitTest(const CQZDiagram& diagram, CPoint point, HitOptions options) {
    const std::optional<int> entry = HitTestLegend(diagram, point);
    if (!entry) {
        if (!PtInRectNormalized(point, diagram.Selection().GetSelectionRect(kWholeDiagram)))
            return kNoItem;
        if (options.plotOnly && !PtInRectNormalized(point, diagram.Layout().plot))
            return kNoItem;
    }
    return HitTestCurves(diagram, point, options.includeNonInteractive).value_or(entry.value_or(kWholeDiagram));
}

std::optional<int> HitTestCurves(const CQZDiagram& diagram, CPoint point, bool includeNonInteractive) {
    if (!diagram.Layout().HasPlot() || !PtInRectNormalized(point, diagram.Layout().plot))
        return std::nullopt;

    std::optional<int> hit;
    double best = diagram.Owner().GetToolTipDistance();
    const std::vector<int> candidates = HitCandidates(diagram, includeNonInteractive);
    for (const int index : candidates) {
        CQZSignal& signal = *diagram.GetSignal(index);
        if (hit && signal.GetZOrder() != diagram.GetSignal(*hit)->GetZOrder())
            break;
        const double enough = index == candidates.back() ? best : 0;  // The last one need only win.
        if (!IsCurve(signal)) {
            if (std::ranges::any_of(signal.HitRects(),
                                    [&](const CRect& rect) { return PtInRectNormalized(point, rect); }))
                return index;
        } else if (const double distance = DistanceOfCurve(diagram, index, point, enough); distance < best) {
            best = distance;
            hit = index;
        }
    }
    return hit;
}

bool HitTestXAxis(const CQZDiagram& diagram, CPoint point) {
    const CRect& plot = diagram.Layout().plot;
    const int y = XAxisLineY(diagram);
    return HitsAxis(diagram, diagram.XAxis(), {plot.left, y, plot.right, y}, {0, diagram.Cursors().GetHitTolerance()},
                    point);
}

std::optional<int> HitTestYAxes(const CQZDiagram& diagram, CPoint point) {
    const CRect& plot = diagram.Layout().plot;
    for (int index = 0; index < diagram.GetNumYAxis(); ++index) {
        const CQZAxis& axis = *diagram.YAxis(index);
        const int x = YAxisLineX(diagram, axis);
        if (HitsAxis(diagram, axis, {x, plot.top, x, plot.bottom}, {diagram.Cursors().GetHitTolerance(), 0}, point))
            return index;
    }
    return std::nullopt;
}
