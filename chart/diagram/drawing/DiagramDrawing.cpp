/*
 * Paints a whole diagram, one vertical strip of its plot, or the caret of its selection.
 * DrawDiagram and DrawStrip save the DC, reset it and call the painters from back to front; both
 * leave the inside of the plot to DrawPlotContents. Painting also writes to the diagram, since
 * selection marks and legend rectangles change on the way. The check of the X axis side follows
 * all drawing.
 */
#include "chart/diagram/DiagramMetrics.h"
#include "chart/diagram/drawing/Painters.h"

namespace {

void ResetDrawingState(CDC& dc) {
    dc.SetROP2(R2_COPYPEN);
    dc.SetBkMode(TRANSPARENT);
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(NULL_BRUSH);
}

/// Returns the colour that the diagram has around its plot.
Color DrawSelection(CDC& dc, CQZDiagram& diagram) {
    const CDiagramSelection& selection = diagram.Selection();
    if (!selection.IsSelected() || selection.IsHidden())
        return diagram.GetBackgroundColor();

    // While the diagram is selected, a disabled signal loses its mark, rectangle and cell here.
    for (ShownSignal& shown : diagram.ShownSignals()) {
        if (!shown.signal->IsEnabled()) {
            shown.selected = false;
            shown.legendRect = {};
            shown.legendCell = kNoLegendCell;
        }
    }
    // The colour goes on to DrawLegend, so that the legend panel matches a highlighted diagram
    // instead of cutting a hole in it.
    return selection.IsAnySignalSelected() ? diagram.GetBackgroundColor()
                                           : GetSelectionColor(dc, diagram, kWholeDiagram);
}

void DrawName(CDC& dc, const CQZDiagram& diagram) {
    if (diagram.GetDisplayName().empty())
        return;
    const CRect& bounds = diagram.GetRect();
    diagram.Owner().SelectChartFont(dc, ChartFont::Caption);
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.TextOut({bounds.left + bounds.Width() / 2, bounds.top - diagram.Owner().GetTextMargin()},
               diagram.GetDisplayName());
}

void DrawPlotContents(CDC& dc, CQZDiagram& diagram, Strip strip) {
    const ValueRange range = diagram.XAxis().GetDrawnRange();
    // DrawSignals draws the grid itself, between its two layers, so only the other branch has to
    // ask for it. An empty range such as 5 to 5 gets the bare grid.
    if (range.max > range.min && diagram.Layout().HasPlot()) {
        DrawSignals(dc, diagram, strip);
        DrawEventLines(dc, diagram);
    } else {
        DrawGrid(dc, diagram, strip);
    }
}

void DrawDiagram(CDC& dc, CQZDiagram& diagram) {
    const SavedDC saved(dc);
    ResetDrawingState(dc);
    // Runs first because it may fill the selection rectangle, which would cover anything drawn
    // earlier.
    const Color background = DrawSelection(dc, diagram);
    if (diagram.HasStyle(DiagramStyle::Frame))
        dc.Rectangle(diagram.GetRect());
    if (diagram.GetShowName())
        DrawName(dc, diagram);
    if (diagram.HasStyle(DiagramStyle::Legend))
        DrawLegend(dc, diagram, background);
    FillPanel(dc, diagram, diagram.Layout().plot, diagram.GetBackgroundColor());
    DrawPlotContents(dc, diagram, {});
    DrawAxes(dc, diagram);
}

void DrawStrip(CDC& dc, CQZDiagram& diagram, const CRect& strip) {
    const CRect& plot = diagram.Layout().plot;
    const CRect erased = {std::max(plot.left + 1, strip.left), plot.top, std::min(plot.right, strip.right),
                          plot.bottom};
    // Equality passes: with a plot from 100 to 500 and a strip from 500 to 520 nothing is erased,
    // but column 500, the right edge, is still redrawn.
    if (erased.left > erased.right || !diagram.Layout().HasPlot())
        return;

    const SavedDC saved(dc);
    ResetDrawingState(dc);
    const Strip columns = {erased.left, std::min(plot.right + 1, strip.right)};
    ClipTo(dc, diagram.GetRect(), columns);
    dc.FillSolidRect(erased, diagram.GetBackgroundColor());
    DrawPlotContents(dc, diagram, columns);
    // Axes through the origin have their texts inside the plot.
    ClipTo(dc, erased, columns);
    // The second clip can only shrink the first, so axis texts outside the erased area are not
    // drawn over themselves.
    DrawAxes(dc, diagram);
}

/// Comes last in a paint: client code runs behind the message box, and may delete the diagram.
void ReportBadXAxisSide(const CQZDiagram& diagram) {
    const int side = XAxisSide(diagram);
    if (side != kAxisTopOrRight && side != kAxisAtOrigin && side != kAxisBottomOrLeft)
        diagram.Owner().ShowMessage("Fehler in Switch ! Beschrifte Achsen");
}

}  // namespace

void CQZDiagram::Draw(CDC& dc) {
    if (!m_enabled)
        return;
    DrawDiagram(dc, *this);
    // Must precede the report, after which this object may be gone.
    m_cursors.UpdatePositions();
    ReportBadXAxisSide(*this);
}

ValueRange CQZDiagram::RedrawXStrip(CDC& dc, const CRect& strip) {
    // Worked out before the report, so that afterwards only a local is touched.
    const ValueRange range = {PixelToValue(strip.TopLeft(), kCurrentYAxis).x,
                              PixelToValue(strip.BottomRight(), kCurrentYAxis).x};
    DrawStrip(dc, *this, strip);
    ReportBadXAxisSide(*this);
    return range;
}

void CQZDiagram::DrawCaret(CDC& dc) {
    const std::optional<CRect> caret = m_selection.GetCaretRect();
    if (!caret)
        return;
    const SavedDC saved(dc);
    ResetDrawingState(dc);
    // Width 0 gives one pixel at any scale; GDI draws dotted pens wider than that as solid.
    CPenEx pen(PS_DOT, 0, kBlack);
    pen.SelectInto(dc);
    dc.Rectangle(*caret);
}
