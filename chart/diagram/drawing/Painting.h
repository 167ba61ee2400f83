#pragma once

#include <span>

#include "chart/diagram/QZDiagram.h"
#include "chart/diagram/drawing/GdiObjects.h"
#include "chart/diagram/drawing/geometry/MarkerShapes.h"
#include "chart/diagram/drawing/geometry/PlotMapping.h"

// What the painters of a diagram share. All of them work in logical units with y pointing up.

/// How much wider a selected signal is drawn.
constexpr int kSelectedExtraWidth = 2;

/// The columns that a paint covers: from left up to, but without, right.
struct Strip {
    int left = std::numeric_limits<int>::min();
    int right = std::numeric_limits<int>::max();
};

/// Narrows the clipping to the share of a rectangle that lies in the strip.
void ClipTo(CDC& dc, const CRect& rect, Strip strip);

/// Fills a rectangle, over its shadow if the diagram has that style.
void FillPanel(CDC& dc, const CQZDiagram& diagram, const CRect& rect, Color color);

/// The background of a shown signal's entry or of the whole diagram. That of a highlighted item is also painted.
Color GetSelectionColor(CDC& dc, const CQZDiagram& diagram, int item);

/// The pixel of an X value, held inside the plot.
int PlotXOf(CQZDiagram& diagram, double x);

// Where a tick of an axis lies in the plot.
int XOfTick(const CQZAxis& axis, double tickValue, const CRect& plot);
int YOfTick(const CQZAxis& axis, double tickValue, const CRect& plot);

/// Makes the signal's Y axis, of which there must be one, the current one.
PlotMapping MapSignal(CQZDiagram& diagram, const CQZSignal& signal);

LOGBRUSH FillBrushOf(const CQZSignal& signal);
MarkerStyle MarkerStyleOf(const CQZSignal& signal);

/// In the current pen and brush.
void DrawMarkers(CDC& dc, std::span<const CPoint> centers, const MarkerStyle& style);
inline void DrawMarker(CDC& dc, CPoint center, const MarkerStyle& style) {
    DrawMarkers(dc, {&center, 1}, style);
}

/// Draws markers in the pen and brush that a signal has for them, and leaves those of the DC as they were.
class CMarkerPainter {
public:
    explicit CMarkerPainter(const CQZSignal& signal);

    void Draw(CDC& dc, std::span<const CPoint> centers, const MarkerStyle& style) const;

private:
    CPenEx m_pen;
    CBrushEx m_brush;
};
