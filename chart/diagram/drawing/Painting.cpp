/*
 * Holds the helpers that the diagram's painters share: clipping, panels and highlights, conversion
 * of ticks and values to pixels, and markers. Markers are built as figures around a zero point and
 * then moved to each centre, in the pen and brush that CMarkerPainter keeps. Most helpers change
 * only the DC, but MapSignal also switches the diagram's current Y axis.
 */
#include "chart/diagram/drawing/Painting.h"

#include "chart/diagram/DiagramMetrics.h"
#include "chart/diagram/GdiDevice.h"
#include "chart/objects/Drawing.h"

namespace {

int GetShadowOffset(CDC& dc, const CQZDiagram& diagram) {
    const int depth = diagram.GetShadowDepth();
    return LengthsToLogical(diagram, CGdiDevice(dc, diagram.Owner()), {depth, depth}).cx;
}

// An ellipse is given by two opposite corners of its box, so its figure needs at least two points.
void DrawFigure(CDC& dc, Figure::Kind kind, std::span<const CPoint> points) {
    switch (kind) {
    case Figure::Kind::Polyline:
        return dc.Polyline(points);
    case Figure::Kind::Polygon:
        return dc.Polygon(points);
    case Figure::Kind::Ellipse:
        return dc.Ellipse(CRect::FromCorners(points[0], points[1]));
    }
}

}  // namespace

void ClipTo(CDC& dc, const CRect& rect, Strip strip) {
    const int left = std::max(rect.left, strip.left);
    // The right edge is never left of the left one. A rectangle from 0 to 100 and a strip from 150
    // to 200 give 150 to 150, an empty clip. Clipping only narrows, so callers save the DC to get
    // the old region back.
    dc.IntersectClipRect({left, rect.top, std::max(left, std::min(rect.right, strip.right)), rect.bottom});
}

void FillPanel(CDC& dc, const CQZDiagram& diagram, const CRect& rect, Color color) {
    if (diagram.HasStyle(DiagramStyle::Shadow)) {
        const int offset = GetShadowOffset(dc, diagram);
        // The shadow lies to the right and, with y pointing up, below; it goes first so that the
        // panel covers the overlap.
        dc.FillSolidRect(rect.Moved(offset, SubtractCoordinates(0, offset)), diagram.GetShadowColor());
    }
    dc.FillSolidRect(rect, color);
}

Color GetSelectionColor(CDC& dc, const CQZDiagram& diagram, int item) {
    if (!diagram.Selection().IsHighlighted(item))
        return diagram.GetBackgroundColor();
    // The fill covers what is already there, so callers ask for it before they draw the item.
    dc.FillSolidRect(diagram.Selection().GetSelectionRect(item), kSelectionColor);
    return kSelectionColor;
}

int PlotXOf(CQZDiagram& diagram, double x) {
    // The Y value is a filler, as only x is used.
    return diagram.ValueToPoint({x, 0}, kCurrentYAxis).x;
}

int XOfTick(const CQZAxis& axis, double tickValue, const CRect& plot) {
    // Tick values are in the user's unit: with a factor of 1000, tick 2500 stands for the axis
    // value 2.5.
    return axis.ValueToPixel(tickValue / axis.GetUserFactor(), plot.left, plot.right);
}

int YOfTick(const CQZAxis& axis, double tickValue, const CRect& plot) {
    return axis.ValueToPixel(tickValue / axis.GetUserFactor(), plot.bottom, plot.top);
}

PlotMapping MapSignal(CQZDiagram& diagram, const CQZSignal& signal) {
    const int axis = diagram.GetAxisIndexOfSignal(signal);
    // This outlasts the call: DrawPolarGrid takes its Y axis from the current one, and PlotXOf
    // converts with it.
    diagram.SetCurrentYAxis(axis);
    return {diagram.Layout().plot, diagram.XAxis().GetScale(), diagram.YAxis(axis)->GetScale(),
            diagram.GetUnitFactor(signal)};
}

LOGBRUSH FillBrushOf(const CQZSignal& signal) {
    return DescribeFillBrush(signal.GetFillStyle(), signal.GetFillColorRef());
}

MarkerStyle MarkerStyleOf(const CQZSignal& signal) {
    return {static_cast<MarkerKind>(signal.GetMarkerKind()), signal.GetLogicalMarkerSize(),
            signal.GetMarkerLineWidth()};
}

void DrawMarkers(CDC& dc, std::span<const CPoint> centers, const MarkerStyle& style) {
    // Built once for all centres, since only the position differs.
    const std::vector<Figure> figures = MarkerFigures(style);
    std::vector<CPoint> points;
    for (const CPoint center : centers) {
        for (const Figure& figure : figures) {
            points.clear();
            for (const CPoint offset : figure.points)
                points.push_back(center + CSize{offset.x, offset.y});
            DrawFigure(dc, figure.kind, points);
        }
    }
}

CMarkerPainter::CMarkerPainter(const CQZSignal& signal)
    : m_pen(PS_SOLID, signal.GetMarkerLineWidth(), signal.GetColor()),
      m_brush(signal.GetFillMarker() ? FillBrushOf(signal) : LOGBRUSH{BS_HOLLOW, 0, 0}) {}

void CMarkerPainter::Draw(CDC& dc, std::span<const CPoint> centers, const MarkerStyle& style) const {
    // Selected by scope and not by SelectInto, so the members never learn of this DC; the scopes
    // have to put the old objects back before the members are deleted.
    const ScopedSelection pen(dc, m_pen.Get());
    const ScopedSelection brush(dc, m_brush.Get());
    DrawMarkers(dc, centers, style);
}
