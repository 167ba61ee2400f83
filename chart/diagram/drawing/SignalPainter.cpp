/*
 * Draws the visible signals of a diagram in two layers with the grid between them. DrawSignals
 * sorts the signals by Z order, splits the list at the grid's Z order and hands each part to
 * DrawLayer, which clips to the plot. DrawSignal then picks the painter for the diagram type.
 */
#include <algorithm>
#include <vector>

#include "chart/diagram/drawing/Painters.h"

namespace {

struct DrawEntry {
    int index = 0;
    int row = 0;  ///< The number of visible signals that are listed behind it.
    short zOrder = 0;
};

/// By ascending Z order; among equals the first listed comes last, and so lies on top.
std::vector<DrawEntry> DrawingOrder(const CQZDiagram& diagram) {
    std::vector<DrawEntry> entries;
    for (int index = diagram.GetNumSignals() - 1; index >= 0; --index) {
        // Rows are given out before sorting and stay with their signals. If signals 0, 1 and 2
        // have Z orders 0, 0 and 1, the drawing order is 1, 0, 2 with rows 1, 2 and 0.
        if (const CQZSignal& signal = *diagram.GetSignal(index); signal.IsVisibleNamed())
            entries.push_back({index, CountOf(entries), signal.GetZOrder()});
    }
    std::ranges::stable_sort(entries, {}, &DrawEntry::zOrder);
    return entries;
}

void DrawSignal(CDC& dc, CQZDiagram& diagram, std::span<const DrawEntry> entries, int ordinal, Strip strip) {
    const DrawEntry& entry = entries[ordinal];
    // Painters append their rectangles, so old ones would pile up with each paint.
    diagram.GetSignal(entry.index)->HitRects().clear();
    const DiagramType type = diagram.GetDiagramType();
    // State signals are the only ones drawn without a Y axis.
    if (type != DiagramType::State && diagram.GetNumYAxis() == 0)
        return;

    switch (type) {
    case DiagramType::Time:
    case DiagramType::XY:
        DrawCurve(dc, diagram, entry.index, strip);
        return DrawComments(dc, diagram, entry.index);
    case DiagramType::Binary:
        return DrawBinarySignal(dc, diagram, entry.index, entry.row);
    case DiagramType::State:
        return DrawStateSignal(dc, diagram, entry.index);
    case DiagramType::TextPoints:
        // Slots run against the drawing order: of three signals, the one drawn last gets slot 0,
        // at the left.
        return DrawTextSignal(dc, diagram, entry.index, CountOf(entries) - ordinal - 1, CountOf(entries));
    }
}

/// The entries from `first` up to `end`.
void DrawLayer(CDC& dc, CQZDiagram& diagram, std::span<const DrawEntry> entries, int first, int end, Strip strip) {
    if (first == end)
        return;
    const SavedDC saved(dc);
    const CRect& plot = diagram.Layout().plot;
    // Right and bottom lie outside a clip rectangle, so each moves out by one to keep the plot's
    // edge lines.
    ClipTo(dc, {plot.left, plot.top, plot.right + 1, plot.bottom - 1}, strip);
    diagram.Owner().SelectChartFont(dc, ChartFont::Axis);
    dc.SetPolyFillMode(WINDING);
    // The painters get the whole list, because slots are counted over both layers.
    for (int ordinal = first; ordinal < end; ++ordinal)
        DrawSignal(dc, diagram, entries, ordinal, strip);
}

}  // namespace

void DrawSignals(CDC& dc, CQZDiagram& diagram, Strip strip) {
    const std::vector<DrawEntry> entries = DrawingOrder(diagram);
    // Finds the first signal not below the grid. With Z orders 0, 1, 1, 3 and the grid at 1, one
    // signal goes under it and three over it.
    const auto overGrid = std::ranges::lower_bound(entries, diagram.GetGridZOrder(), {}, &DrawEntry::zOrder);
    const int underGrid = Saturate(overGrid - entries.begin());
    DrawLayer(dc, diagram, entries, 0, underGrid, strip);
    DrawGrid(dc, diagram, strip);
    DrawLayer(dc, diagram, entries, underGrid, CountOf(entries), strip);
}
