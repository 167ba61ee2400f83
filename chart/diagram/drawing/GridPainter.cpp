/*
 * Draws the grid lines, tick marks, zero lines and axis lines of a diagram. DrawGrid sets the
 * clipping and stock objects, and a CGridPainter made for that one call does the rest. Ticks are
 * calculated into the axes first and then read back from them, so the calculation has to precede
 * the steps that use it. Grid lines take the owner's grid pen, while marks, zero lines and axis
 * lines use the black pen already in the DC.
 */
#include "chart/diagram/DiagramMetrics.h"
#include "chart/diagram/drawing/Painters.h"
#include "chart/diagram/drawing/geometry/PolarGrid.h"

namespace {

/// How far a tick mark reaches from the line of its axis: to the right or up, and to the left or down.
struct TickReach {
    int forward = 0;
    int back = 0;
};

/// None for an axis without a valid side.
std::optional<TickReach> ReachOfTick(int side, int length) {
    // With length 5, a bottom or left axis gets {0, 5} and an axis at the origin {5, 5}. Without a
    // result the callers skip the mark; for the X axis, ReportBadXAxisSide tells the user after
    // the paint.
    switch (side) {
    case kAxisTopOrRight:
        return TickReach{length, 0};
    case kAxisAtOrigin:
        return TickReach{length, length};
    case kAxisBottomOrLeft:
        return TickReach{0, length};
    default:
        return std::nullopt;
    }
}

// Lives for one DrawGrid call. It copies the plot rectangle but refers to the X axis, so it sees
// the ticks that CalcXTicks puts there after construction.
class CGridPainter {
public:
    CGridPainter(CDC& dc, CQZDiagram& diagram, const LinePen& gridPen)
        : m_dc(dc),
          m_diagram(diagram),
          m_xAxis(diagram.XAxis()),
          m_plot(diagram.Layout().plot),
          m_margin(diagram.Owner().GetTextMargin()),
          m_gridPen(gridPen.style, gridPen.width, gridPen.color) {}

    void Draw();

private:
    void DrawXGridLines();
    void DrawCategoryBoundaries();
    void DrawPolarGrid(const CQZAxis& yAxis);
    void DrawXTickMarks();
    void DrawYGridLines(const CQZAxis& axis);
    void DrawYTickMarks(const CQZAxis& axis);
    void DrawZeroLines();
    void DrawAxisLines();

    std::vector<int> DateBoundaries() const;
    // The diagram's style turns the lines on for all axes; without it each axis decides for
    // itself.
    bool HasGridLines(const CQZAxis& axis) const {
        return m_diagram.HasStyle(DiagramStyle::GridLines) || axis.GetShowGridLines();
    }
    bool IsOfType(DiagramType type) const { return m_diagram.GetDiagramType() == type; }
    int TickLength(const CQZAxis& axis, int tick) const {
        return axis.IsTickOnOtherLevel(tick) ? m_margin : m_margin / 2;
    }
    void DrawVertical(int x) { m_dc.Line({x, m_plot.top}, {x, m_plot.bottom}); }
    void DrawHorizontal(int y) { m_dc.Line({m_plot.left, y}, {m_plot.right, y}); }

    CDC& m_dc;
    CQZDiagram& m_diagram;
    const CQZAxis& m_xAxis;
    CRect m_plot;
    int m_margin;
    CPenEx m_gridPen;
};

void CGridPainter::Draw() {
    // Has to come before the X grid lines and marks, which read the tick count and values from the
    // axis.
    CalcXTicks(m_diagram);
    if (HasGridLines(m_xAxis))
        DrawXGridLines();
    if (const CQZAxis* yAxis = m_diagram.YAxis(m_diagram.GetCurrentYAxis()); yAxis && m_xAxis.GetShowPolarGrid())
        DrawPolarGrid(*yAxis);
    if (m_xAxis.IsEnabled())
        DrawXTickMarks();

    // Runs backwards so that axis 0 is drawn last and lies on top where axes overlap.
    for (int index = m_diagram.GetNumYAxis() - 1; index >= 0; --index) {
        CQZAxis& axis = *m_diagram.YAxis(index);
        if (!axis.IsEnabled())
            continue;
        CalcYTicks(m_diagram, axis);
        if (HasGridLines(axis))
            DrawYGridLines(axis);
        // The grid lines of a binary diagram separate rows of signals and do not follow the ticks,
        // so marks at the ticks are left out.
        if (!IsOfType(DiagramType::Binary))
            DrawYTickMarks(axis);
    }

    if (m_diagram.HasValueAxes())
        DrawZeroLines();
    DrawAxisLines();
}

void CGridPainter::DrawXGridLines() {
    if (IsOfType(DiagramType::TextPoints))
        return DrawCategoryBoundaries();
    {
        // The inner block gives the grid pen back, so that the date boundaries below come out in
        // the DC's black pen.
        const ScopedSelection pen(m_dc, m_gridPen.Get());
        for (int tick = 0; tick < m_xAxis.GetTickCount(); ++tick)
            DrawVertical(XOfTick(m_xAxis, m_xAxis.GetTickValue(tick), m_plot));
    }
    for (const int x : DateBoundaries())
        DrawVertical(x);
}

void CGridPainter::DrawCategoryBoundaries() {
    const ScopedSelection pen(m_dc, m_gridPen.Get());
    const ValueRange range = m_xAxis.GetDrawnRange();
    const TickRun& run = m_xAxis.GetLastTickRun();
    // Boundaries lie half a unit before each category, and one more closes the last. With first 1,
    // step 1, count 3 and a range from 0.5 to 3.5, the values are 0.5, 1.5, 2.5, 3.5 and 4.5; the
    // first is skipped as the plot's own edge and the last ends the loop.
    for (int tick = 0; tick - 1 <= run.count; ++tick) {
        const double value = tick * run.step + run.first - 0.5;
        // Written with negations so that a NaN also ends the loop. A step of 0 or less stops it
        // after the first boundary, since later ones would not advance.
        if (!(value <= range.max) || (tick > 0 && !(run.step > 0)))
            break;
        if (value > range.min)
            DrawVertical(m_xAxis.ValueToPixel(value, m_plot.left, m_plot.right));
    }
}

void CGridPainter::DrawPolarGrid(const CQZAxis& yAxis) {
    if (!m_diagram.Layout().HasPlot())
        return;
    const ValueRange x = m_xAxis.GetDrawnRange();
    const ValueRange y = yAxis.GetDrawnRange();
    const PolarGrid grid = MakePolarGrid({m_plot, {x.min, x.max}, {y.min, y.max}}, m_diagram.GetOrigin(),
                                         m_xAxis.GetGridSpacing(), m_xAxis.GetPolarGridAngle());

    const SavedDC saved(m_dc);
    // Circles can reach beyond the plot. They stay hollow because DrawGrid has selected the null
    // brush.
    m_dc.IntersectClipRect(m_plot);
    m_gridPen.SelectInto(m_dc);
    for (const CRect& circle : grid.circles)
        m_dc.Ellipse(circle);
    for (const auto& [from, to] : grid.lines)
        m_dc.Line(from, to);
}

void CGridPainter::DrawXTickMarks() {
    const int side = XAxisSide(m_diagram);
    const int y = XAxisLineY(m_diagram);
    const auto drawMark = [&](int x, int length) {
        // With y pointing up, forward is the part above the axis line and back the part below it.
        if (const auto reach = ReachOfTick(side, length))
            m_dc.Line({x, y + reach->forward}, {x, y - reach->back});
    };
    for (int tick = 0; tick < m_xAxis.GetTickCount(); ++tick)
        drawMark(XOfTick(m_xAxis, m_xAxis.GetTickValue(tick), m_plot), TickLength(m_xAxis, tick));
    for (const int x : DateBoundaries())
        drawMark(x, side == kAxisAtOrigin ? m_margin : 2 * (m_xAxis.GetLabelExtent().cy + m_margin));
}

void CGridPainter::DrawYGridLines(const CQZAxis& axis) {
    const ScopedSelection pen(m_dc, m_gridPen.Get());
    if (IsOfType(DiagramType::Binary)) {
        const int rows = m_diagram.CountVisibleNamedSignals();
        // Only the borders between rows are drawn, so 0 or 1 rows give no line and no division by
        // zero. A height of 200 with 3 rows puts them at 66 and 133; multiplying before dividing
        // keeps rounding from adding up, and 64 bits hold the product.
        for (int row = 1; row < rows; ++row)
            DrawHorizontal(m_plot.bottom + Saturate(std::int64_t{m_diagram.Layout().PlotHeight()} * row / rows));
        return;
    }
    for (int tick = 0; tick < axis.GetTickCount(); ++tick)
        DrawHorizontal(YOfTick(axis, axis.GetTickValue(tick), m_plot));
}

void CGridPainter::DrawYTickMarks(const CQZAxis& axis) {
    const int x = YAxisLineX(m_diagram, axis);
    for (int tick = 0; tick < axis.GetTickCount(); ++tick) {
        const int y = YOfTick(axis, axis.GetTickValue(tick), m_plot);
        if (const auto reach = ReachOfTick(axis.GetSide(), TickLength(axis, tick)))
            m_dc.Line({x - reach->back, y}, {x + reach->forward, y});
    }
}

void CGridPainter::DrawZeroLines() {
    // The 0 selects the first Y axis, whichever one is current.
    const CPoint origin = m_diagram.ValueToPoint(m_diagram.GetOrigin(), 0);
    if (m_diagram.GetNumYAxis() > 0 && !IsOfType(DiagramType::TextPoints))
        DrawVertical(origin.x);
    DrawHorizontal(origin.y);
}

void CGridPainter::DrawAxisLines() {
    if (m_xAxis.IsEnabled())
        DrawHorizontal(XAxisLineY(m_diagram));
    for (const Owned<CQZAxis>& axis : m_diagram.YAxes()) {
        if (axis->IsEnabled())
            DrawVertical(YAxisLineX(m_diagram, *axis));
    }
}

/// The ticks of the second level that lie in the plot.
std::vector<int> CGridPainter::DateBoundaries() const {
    std::vector<int> boundaries;
    for (int tick = 0; tick < m_xAxis.GetTickCount2(); ++tick) {
        // Both edges count as inside the plot.
        if (const int x = XOfTick(m_xAxis, m_xAxis.GetTickValue2(tick), m_plot); x >= m_plot.left && x <= m_plot.right)
            boundaries.push_back(x);
    }
    return boundaries;
}

}  // namespace

void DrawGrid(CDC& dc, CQZDiagram& diagram, Strip strip) {
    const SavedDC saved(dc);
    // Clips to the whole diagram and not to the plot, because tick marks reach outside it.
    ClipTo(dc, diagram.GetRect(), strip);
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(NULL_BRUSH);
    CGridPainter(dc, diagram, diagram.Owner().GetGridLinePen()).Draw();
}
