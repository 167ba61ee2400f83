/*
 * Draws a cursor: a vertical line at its position, except in XY diagrams, plus a mark for each
 * shown signal that has a point there. The points are kept with the shown signals, so a later call
 * can draw at exactly the same places. On a screen everything is drawn with XOR, so drawing the
 * same cursor a second time erases it.
 */
#include "chart/diagram/DiagramMetrics.h"
#include "chart/diagram/drawing/Painting.h"
#include "chart/diagram/drawing/geometry/Clipping.h"

namespace {

bool IsXYSignal(const CQZSignal& signal) {
    return signal.GetSignalType() == SignalType::XY;
}

const CQZAxis& AxisOf(const CQZDiagram& diagram, const CQZSignal& signal) {
    return *diagram.YAxis(diagram.GetAxisIndexOfSignal(signal));
}

/// Where the cursor marks the signal. An invalid value and a point of an XY curve outside the plot have no mark.
std::optional<CPoint> FindCursorPoint(CQZDiagram& diagram, const CQZSignal& signal, int cursor) {
    // An XY signal is marked even with its hair line off, which then only makes the cross smaller.
    // Other signals need the hair line.
    if (!signal.IsVisibleNamed() || !(IsXYSignal(signal) || signal.GetYHairCursor(cursor)))
        return std::nullopt;

    const double x = diagram.Cursors().GetCursorValue(cursor);
    const ValuePoint value = IsXYSignal(signal) ? *signal.GetXYValueAt(x) : ValuePoint{x, *signal.PeekValueAt(x)};
    if (std::isnan(value.y) ||
        (IsXYSignal(signal) && !IsInPlot(MapSignal(diagram, signal).ToPixel(value), diagram.Layout().plot)))
        return std::nullopt;
    return diagram.CursorValueToPoint(value, signal);
}

void DrawCross(CDC& dc, CPoint point, int reach, const CRect& plot) {
    // Here y points up, so the negative height makes the box grow. Each arm ends at the plot's
    // edge: at x 100 with a reach of 20, in a plot that begins at 90, the line starts at 90 and
    // not at 80.
    const CRect box = CRect::FromCorners(point, point).Inflated(reach, -reach);
    dc.Line({std::max(plot.left, box.left), point.y}, {std::min(plot.right, box.right), point.y});
    dc.Line({point.x, std::min(plot.top, box.top)}, {point.x, std::max(plot.bottom, box.bottom)});
}

void DrawMark(CDC& dc, const CQZDiagram& diagram, const CQZSignal& signal, int cursor, CPoint point) {
    const CRect& plot = diagram.Layout().plot;
    if (IsXYSignal(signal)) {
        constexpr int kAcrossThePlot = std::numeric_limits<int>::max();
        DrawCross(dc, point, signal.GetYHairCursor(cursor) ? kAcrossThePlot : 2 * diagram.Owner().GetTextMargin(),
                  plot);
        return;
    }
    const CQZAxis& axis = AxisOf(diagram, signal);
    // The line is extended to an axis outside the plot. With a plot from 50 to 400, an axis at 20
    // gives a line from 20 to 400. A disabled axis extends nothing.
    const int axisX = axis.IsEnabled() ? YAxisLineX(diagram, axis) : plot.left;
    dc.Line({std::min(plot.left, axisX), point.y}, {std::max(plot.right, axisX), point.y});
}

void DrawHairLines(CDC& dc, CQZDiagram& diagram, int cursor, CursorPoints points) {
    for (ShownSignal& shown : diagram.ShownSignals()) {
        std::optional<CPoint>& point = shown.cursorPoints[cursor];
        // Unless fresh points are asked for, the stored ones are used, even if the data has
        // changed since. Erasing with XOR needs the very points of the drawing before.
        if (points == CursorPoints::Fresh)
            point = FindCursorPoint(diagram, *shown.signal, cursor);
        if (point)
            DrawMark(dc, diagram, *shown.signal, cursor, *point);
    }
}

}  // namespace

void CQZDiagram::DrawCursorLine(int cursor, CDC& dc, CursorPoints points) {
    if (!m_enabled || cursor < 0 || cursor >= kCursorCount || !m_cursors.IsDrawn(cursor) || dc.IsClippedAway())
        return;

    // Page description languages have no XOR, and a metafile may end up in one. Nothing is erased there anyway.
    const bool onScreen = !dc.IsMetafile() && dc.GetDeviceCaps(TECHNOLOGY) == DT_RASDISPLAY;
    const LinePen& pen = m_cursors[cursor].pen;
    const SavedDC saved(dc);
    dc.SetROP2(onScreen ? R2_XORPEN : R2_COPYPEN);
    dc.SetBkMode(TRANSPARENT);
    // XOR with the background cancels out on it and leaves the pen's colour: 0x0000FF on 0xFFFFFF
    // is drawn with 0xFFFF00, which turns the background into 0x0000FF.
    CPenEx linePen(pen.style, pen.width, onScreen ? pen.color ^ m_backgroundColor : pen.color);
    linePen.SelectInto(dc);

    if (HasValueAxes() && !m_yAxes.empty())
        DrawHairLines(dc, *this, cursor, points);
    if (m_type != DiagramType::XY) {
        const int x = m_cursors[cursor].position.x;
        dc.Line({x, m_layout.plot.top}, {x, m_layout.plot.bottom});
    }
}
