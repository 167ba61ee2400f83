/*
 * Draws the legend panel and, for each labelled signal, its name followed by a sample of its line,
 * fill or markers. DrawLegend lays the entries out row by row in cells of equal size, taken from
 * the largest name. It stores each entry's cell and rectangle in the shown signal before it asks
 * for the highlight, and draws text and sample on top of that.
 */
#include <array>

#include "chart/diagram/DiagramMetrics.h"
#include "chart/diagram/drawing/Painters.h"

namespace {

/// Shows how the signal is drawn, from a point to the right.
void DrawSample(CDC& dc, const ShownSignal& shown, CPoint start, CSize size) {
    const CQZSignal& signal = *shown.signal;
    CPenEx pen(signal.GetLineStyle(), signal.GetLineWidth() + (shown.selected ? kSelectedExtraWidth : 0),
               signal.GetColor());
    pen.SelectInto(dc);

    // A filled signal or a bar is shown as a box alone, two thirds of the sample's height; line
    // and markers are skipped.
    if (signal.GetEnableFill() || signal.GetSignalType() == SignalType::Bar) {
        CBrushEx brush(FillBrushOf(signal));
        brush.SelectInto(dc);
        dc.Rectangle({start.x, start.y + size.cy / 3, start.x + size.cx, start.y - size.cy / 3});
        return;
    }
    if (signal.GetLineStyle() != PS_NULL)
        dc.Line(start, {start.x + size.cx, start.y});
    if (signal.IsMarkerVisible()) {
        // Markers sit at the quarter points: a sample 40 wide has them at 10, 20 and 30.
        const CSize step = {size.cx / 4, 0};
        const std::array centers = {start + step, start + step + step, start + step + step + step};
        CMarkerPainter(signal).Draw(dc, centers, MarkerStyleOf(signal));
    }
}

CSize LargestName(const CDC& dc, const CQZDiagram& diagram, std::span<const int> entries) {
    CSize largest;
    for (const int index : entries) {
        const CSize size = dc.GetTextExtent(diagram.GetSignal(index)->GetName());
        largest = {std::max(largest.cx, size.cx), std::max(largest.cy, size.cy)};
    }
    return largest;
}

}  // namespace

void DrawLegend(CDC& dc, CQZDiagram& diagram, Color background) {
    const std::vector<int> entries = LabelledSignals(diagram);
    if (entries.empty())
        return;

    const CRect& legend = diagram.Layout().legend;
    FillPanel(dc, diagram, legend, background);
    // The font must be in the DC before any name is measured, or the cells would not fit the text.
    diagram.Owner().SelectChartFont(dc, ChartFont::Axis);
    dc.SetTextAlign(TA_LEFT | TA_TOP);

    const int margin = diagram.Owner().GetTextMargin();
    // At least 1, because entries are divided by it.
    const int columns = std::max(diagram.Layout().legendColumns, 1);
    const CSize largest = LargestName(dc, diagram, entries);
    const CSize sample = {dc.GetTextExtent(kLegendSampleText).cx, largest.cy};
    for (int entry = 0; entry < CountOf(entries); ++entry) {
        ShownSignal& shown = diagram.ShownSignals()[entries[entry]];
        const std::string name = shown.signal->GetName();
        // With 3 columns, entry 4 lands in column 1 of row 1. In a legend 300 wide with margin 5,
        // its text starts 110 from the left edge.
        const CPoint cell = {entry % columns, entry / columns};
        const CPoint text = {legend.left + Saturate(std::int64_t{legend.Width()} * cell.x / columns) + 2 * margin,
                             legend.top - margin - cell.y * (largest.cy + margin)};
        const CPoint sampleStart = {text.x + largest.cx + 2 * margin, text.y - largest.cy / 2};

        shown.legendCell = cell;
        // Since y points up, min holds the top edge and max the bottom edge within the legend.
        shown.legendRect = {text.x - margin, std::min(text.y + margin / 2, legend.top),
                            sampleStart.x + sample.cx + margin,
                            std::max(text.y - dc.GetTextExtent(name).cy - margin / 2, legend.bottom)};
        // Called for the fill it paints under a highlighted entry, so it must come before the
        // text; the colour it returns is not needed.
        GetSelectionColor(dc, diagram, entries[entry]);
        dc.TextOut(text, name);
        DrawSample(dc, shown, sampleStart, sample);
    }
}
