/*
 * Turns the points of a curve into pixel polylines and markers, and hands them to an output in
 * batches. An unfilled curve is cut where it leaves the plot, while a filled one goes on as an
 * outline that is led around it. Pieces lie one behind the other in a single buffer, and an open
 * piece gets its count only when a gap, an exit or a flush closes it. Finish has to come last, or
 * the tail of the curve stays in the buffers.
 */
#include "chart/diagram/drawing/geometry/CurveTracer.h"

namespace {

/// Each batch of an outline is filled by itself, so an outline is only split where metafiles could not hold it.
constexpr int kFilledBatchSize = 32000;

}  // namespace

std::vector<std::span<const CPoint>> Polylines::Lines() const {
    std::vector<std::span<const CPoint>> lines;
    std::span<const CPoint> rest = points;
    for (const int count : counts) {
        // The spans look into the points, so they hold only until those change.
        lines.push_back(rest.first(count));
        rest = rest.subspan(count);
    }
    return lines;
}

void CCurveTracer::AddPoint(ValuePoint value, bool isSample) {
    const PlotPoint point = m_mapping.ToPixel(value);
    if (std::isnan(point.x) || std::isnan(point.y)) {
        ClosePiece();
        m_previous.reset();
        return;
    }

    const bool inside = IsInPlot(point, m_mapping.plot);
    // Runs before the previous point is replaced below, because the segment starts there and the
    // flag for its start is still read.
    if (m_previous && !(inside && m_previousInside))
        AddOutsideSegment({*m_previous, point});
    if (inside || m_options.fill)
        Append(point);
    m_previous = point;
    m_previousInside = inside;

    if (CountOf(m_pieces.points) > (m_options.fill ? kFilledBatchSize : kBatchSize))
        FlushPieces();
    if (inside && isSample && m_options.markers)
        AddMarker(RoundClampPoint(point, m_mapping.plot));
}

void CCurveTracer::Finish() {
    FlushPieces();
    FlushMarkers();
}

/// Adds what lies between the ends of a segment of which at least one is outside.
void CCurveTracer::AddOutsideSegment(const Segment& segment) {
    const std::optional<Segment> visible = ClipSegment(segment, m_mapping.plot);
    if (!visible) {
        if (m_options.fill) {
            for (const CPoint corner : GetDetourPoints(segment, m_mapping.plot))
                Append(corner);
        }
        return;
    }

    if (m_options.fill && !m_previousInside)
        AppendOutsideOf(visible->from, segment.from);
    Append(visible->from);
    Append(visible->to);
    if (IsInPlot(segment.to, m_mapping.plot))
        return;
    if (m_options.fill)
        AppendOutsideOf(visible->to, segment.to);
    else
        ClosePiece();
}

/// Steps straight over the edge at a crossing, so that the outline does not graze the plot on its way on.
void CCurveTracer::AppendOutsideOf(PlotPoint crossing, PlotPoint outside) {
    // Clipping sets a crossing to the exact coordinate of the edge, so equality serves. With a
    // plot from 0 to 100, a curve leaving at (40, 100) for (90, 300) first goes to (40, 300),
    // which is clamped to (40, 101).
    const bool onTopOrBottom = crossing.y == m_mapping.plot.top || crossing.y == m_mapping.plot.bottom;
    Append(onTopOrBottom ? PlotPoint{crossing.x, outside.y} : PlotPoint{outside.x, crossing.y});
}

void CCurveTracer::Append(CPoint pixel) {
    if (m_openCount > 0 && m_pieces.points.back() == pixel)
        return;
    m_pieces.points.push_back(pixel);
    ++m_openCount;
}

void CCurveTracer::AddMarker(CPoint pixel) {
    if (!m_markers.empty() && m_markers.back() == pixel)
        return;
    if (CountOf(m_markers) > kBatchSize)
        FlushMarkers();
    m_markers.push_back(pixel);
}

void CCurveTracer::ClosePiece() {
    // A single point makes no line. It has to leave the buffer as well, because the counts locate
    // the pieces that follow.
    if (m_openCount == 1)
        m_pieces.points.pop_back();
    else if (m_openCount > 1)
        m_pieces.counts.push_back(m_openCount);
    m_openCount = 0;
}

/// An open piece goes on from its last point.
void CCurveTracer::FlushPieces() {
    // Taken before the piece is closed, which may remove the point, and before the buffer is
    // cleared.
    const std::optional<CPoint> last = m_openCount > 0 ? std::optional(m_pieces.points.back()) : std::nullopt;
    ClosePiece();
    if (!m_pieces.counts.empty())
        m_output.DrawPolylines(m_pieces);
    m_pieces.points.clear();
    m_pieces.counts.clear();
    if (last)
        Append(*last);
}

void CCurveTracer::FlushMarkers() {
    if (!m_markers.empty())
        m_output.DrawMarkers(m_markers);
    m_markers.clear();
}

Polylines VisibleRuns(const Polylines& outlines, const CRect& plot) {
    const auto isInside = [&](CPoint point) {
        return IsInPlot({static_cast<double>(point.x), static_cast<double>(point.y)}, plot);
    };
    Polylines runs;
    for (const std::span<const CPoint> outline : outlines.Lines()) {
        bool running = false;
        for (std::size_t index = 1; index < outline.size(); ++index) {
            // Detours lie one unit outside and crossings on the edge, so a segment with both ends
            // outside only leads around the plot. Points in, in, out, out, in give runs of 3 and
            // 2.
            const bool visible = isInside(outline[index - 1]) || isInside(outline[index]);
            if (visible && !running) {
                runs.points.push_back(outline[index - 1]);
                runs.counts.push_back(1);
            }
            if (visible) {
                runs.points.push_back(outline[index]);
                ++runs.counts.back();
            }
            running = visible;
        }
    }
    return runs;
}
