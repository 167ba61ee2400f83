/*
 * Walks two curves over the same range, keeps each as a list of pixel points, and hands the area
 * between them to a sink as polygons. The lists are merged from left to right: each overlap of a
 * step of one with a step of the other is cut to a common X, shaped by the fill mode and clamped
 * to just outside the plot. The merge relies on the collector, which stores no NaN X and marks a
 * gap by a NaN Y, so that the steps touching it drop out.
 */
#include "chart/diagram/drawing/geometry/BandTracer.h"

#include <vector>

#include "chart/diagram/drawing/geometry/Clipping.h"
#include "chart/diagram/drawing/geometry/CurveWalk.h"

namespace {

/// Collects one edge of a band: X on whole pixels, at most four points to a column, and a NaN Y for a gap.
class CEdgeCollector final : public ICurveConsumer {
public:
    explicit CEdgeCollector(const PlotMapping& mapping) : m_mapping(mapping) {}

    void AddPoint(ValuePoint value, bool) override {
        PlotPoint point = m_mapping.ToPixel(value);
        point.x = std::rint(point.x);
        // A run of invalid points leaves a single gap point at the X of the last valid one, and
        // none at the start of the edge.
        if (std::isnan(point.x) || std::isnan(point.y)) {
            CloseColumn();
            if (!m_points.empty() && !std::isnan(m_points.back().y))
                m_points.push_back({m_points.back().x, kInvalidValue});
            return;
        }
        if (m_count > 0 && point.x != m_last.x)
            CloseColumn();
        if (m_count++ == 0)
            m_points.push_back(point);
        m_extremes.Include(point.y);
        m_last = point;
    }

    std::vector<PlotPoint> Finish() && {
        CloseColumn();
        return std::move(m_points);
    }

private:
    void CloseColumn() {
        // The first point is already stored, so a column with Y 3, 9, 1, 5 becomes 3, 1, 9, 5:
        // entry, extremes and exit.
        if (m_count > 1)
            m_points.insert(m_points.end(), {{m_last.x, m_extremes.min}, {m_last.x, m_extremes.max}, m_last});
        m_count = 0;
        m_extremes = {};
    }

    const PlotMapping& m_mapping;
    std::vector<PlotPoint> m_points;
    int m_count = 0;  ///< Of the points in the open column.
    ValueRange m_extremes;
    PlotPoint m_last;
};

std::vector<PlotPoint> CollectEdge(CQZSignal& signal, ValueRange range, const PlotMapping& mapping) {
    CEdgeCollector collector(mapping);
    WalkCurve(signal, range, mapping.x, CurveEnd::Stop, collector);
    return std::move(collector).Finish();
}

/// The part of a segment from one X to another. A vertical segment stays whole.
Segment Cut(const Segment& segment, double left, double right) {
    return {{left, GetYAtX(segment, left).value_or(segment.from.y)},
            {right, GetYAtX(segment, right).value_or(segment.to.y)}};
}

/// The area in which `upper` lies above `lower`; both span the same X.
std::vector<PlotPoint> AreaAbove(const Segment& upper, const Segment& lower) {
    const double leftLead = upper.from.y - lower.from.y;
    const double rightLead = upper.to.y - lower.to.y;
    if (leftLead < 0 && rightLead < 0)
        return {};
    if (leftLead >= 0 && rightLead >= 0)
        return {upper.from, upper.to, lower.to, lower.from};

    // The signs differ here, so the divisor is not 0. With leads of 30 and -10 the share is 30 /
    // 40, and the curves cross at 0.75 of the step.
    const double share = leftLead / (leftLead - rightLead);
    const PlotPoint crossing = {std::lerp(upper.from.x, upper.to.x, share), std::lerp(upper.from.y, upper.to.y, share)};
    if (leftLead < 0)
        return {crossing, upper.to, lower.to};
    return {upper.from, crossing, lower.from};
}

std::vector<PlotPoint> AreaOfStep(const Segment& first, const Segment& second, FillMode mode) {
    switch (mode) {
    case FillMode::Between:
        return {first.from, first.to, second.to, second.from};
    case FillMode::FirstAbove:
        return AreaAbove(first, second);
    case FillMode::FirstBelow:
        return AreaAbove(second, first);
    }
    return {};
}

/// Flattens what lies above and below the plot without bending the sides that cross it.
std::vector<CPoint> ClampPolygon(std::span<const PlotPoint> corners, const CRect& plot) {
    std::vector<CPoint> pixels;
    for (std::size_t index = 0; index < corners.size(); ++index) {
        const Segment side = {corners[index], corners[(index + 1) % corners.size()]};
        pixels.push_back(RoundClampPoint(side.from, plot));
        const double below = plot.bottom - 1.0;
        const double above = plot.top + 1.0;
        const bool rising = side.from.y < side.to.y;
        // The crossings follow in the direction of travel. With a plot from 0 to 100, a side from
        // (0, -50) to (10, 150) meets -1 at X 2.45 and 101 at X 7.55; clamping its ends alone
        // would tilt it.
        for (const double y : {rising ? below : above, rising ? above : below}) {
            if (const auto x = GetXAtY(side, y))
                pixels.push_back(RoundClampPoint({*x, y}, plot));
        }
    }
    return pixels;
}

void TraceStep(const Segment& first, const Segment& second, FillMode mode, const CRect& plot, const PolygonSink& sink) {
    const double left = std::max({first.from.x, second.from.x, plot.left - 1.0});
    const double right = std::min({first.to.x, second.to.x, plot.right + 1.0});
    // Adding the four Y finds a NaN in any of them, so no polygon spans a gap.
    if (left > right || std::isnan(first.from.y + first.to.y + second.from.y + second.to.y))
        return;
    const std::vector<PlotPoint> area = AreaOfStep(Cut(first, left, right), Cut(second, left, right), mode);
    if (!area.empty())
        sink(ClampPolygon(area, plot));
}

}  // namespace

void TraceBand(CQZSignal& first, CQZSignal& second, FillMode mode, ValueRange range, const PlotMapping& mapping,
               const PolygonSink& sink) {
    const std::vector<PlotPoint> firstEdge = CollectEdge(first, range, mapping);
    const std::vector<PlotPoint> secondEdge = CollectEdge(second, range, mapping);
    for (std::size_t i = 1, j = 1; i < firstEdge.size() && j < secondEdge.size();) {
        TraceStep({firstEdge[i - 1], firstEdge[i]}, {secondEdge[j - 1], secondEdge[j]}, mode, mapping.plot, sink);
        const double firstX = firstEdge[i].x;
        const double secondX = secondEdge[j].x;
        // The step that ends first gives way to its successor, and both do on a tie. X of 0, 10
        // against 0, 4, 10 give the steps 0 to 4 and 4 to 10. A NaN X would advance neither, and
        // the loop would not end.
        if (firstX <= secondX)
            ++i;
        if (secondX <= firstX)
            ++j;
    }
}
