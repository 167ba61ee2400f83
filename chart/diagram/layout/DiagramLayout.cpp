/*
 * Stacks the enabled diagrams from top to bottom and divides the height among their plots.
 * ArrangeDiagrams lays everything out once to learn how much room axes and legends take, computes
 * new plot heights, moves the rectangles, and lays out again within them. Diagrams sized by
 * content take what they need; the others share the rest by relative size, or take their minimum
 * in an absolute layout. Y grows upwards, so each bottom lies below its top in value. AlignWidths
 * works on the rectangles alone.
 */
#include "chart/diagram/layout/DiagramLayout.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "chart/diagram/DiagramMetrics.h"
#include "chart/diagram/interaction/DiagramZoom.h"
#include "chart/diagram/layout/PlotLayout.h"

namespace {

/// What an absolute layout takes for a MinimumHeight of 0, in tenths of a millimetre.
constexpr int kDefaultAbsoluteHeight = 500;

using Diagrams = std::vector<CQZDiagram*>;

// The pointers do not own the diagrams and hold only as long as the owner keeps them.
Diagrams EnabledDiagrams(const IDiagramOwner& owner) {
    Diagrams diagrams;
    for (const Owned<CQZDiagram>& diagram : owner.GetDiagrams()) {
        if (diagram->IsEnabled())
            diagrams.push_back(diagram.get());
    }
    return diagrams;
}

/// Lays the diagrams out within their present rectangles.
void CalcLayout(const Diagrams& diagrams, const IDiagramDevice& device) {
    int left = std::numeric_limits<int>::min();
    int right = std::numeric_limits<int>::max();
    for (CQZDiagram* diagram : diagrams) {
        diagram->NormalizeAxisRanges();
        CalcPlotRect(*diagram, device);
        // The common plot is the overlap of all plots: left edges of 40 and 55 with right edges of
        // 300 and 280 give 55 to 280, so that X lines up across the stack.
        left = std::max(left, diagram->Layout().plot.left);
        right = std::min(right, diagram->Layout().plot.right);
    }
    // This needs a second loop, because the common edges are known only after every plot has been
    // measured. Within it the edges come first, since the equal scale depends on the final plot
    // width.
    for (CQZDiagram* diagram : diagrams) {
        SetPlotEdges(*diagram, left, right);
        CalcLegendSize(*diagram, device);
        FitEqualScaleAxes(*diagram, device);
    }
}

bool HasRelativeSize(const CQZDiagram& diagram) {
    const DiagramType type = diagram.GetDiagramType();
    return type == DiagramType::Time || type == DiagramType::XY || type == DiagramType::TextPoints ||
           (type == DiagramType::Binary && !diagram.GetBinaryAutoscale());
}

int TallestStateText(CQZSignal& signal, const IDiagramDevice& device) {
    int height = 0;
    // Runs through all states and leaves the signal's iterator at the end.
    signal.Rewind();
    while (const auto state = signal.GetNextStatePoint())
        height = std::max(height, device.MeasureLines(ChartFont::Axis, state->text).cy);
    return height;
}

// The signals share one band, so their heights are not added up; the largest requirement counts. A
// text of 20 with a marker of 10 and a margin of 5 needs 20 + 20 + 20 = 60. Without visible
// signals two margins remain.
std::int64_t StatesHeight(const CQZDiagram& diagram, const IDiagramDevice& device) {
    const std::int64_t margin = diagram.Owner().GetTextMargin();
    std::int64_t height = 2 * margin;
    int textHeight = 0;
    for (const ShownSignal& entry : diagram.ShownSignals()) {
        CQZSignal& signal = *entry.signal;
        if (!signal.IsVisibleNamed())
            continue;
        if (signal.GetShowName())
            textHeight = std::max(textHeight, TallestStateText(signal, device));
        const std::int64_t marker = signal.IsMarkerVisible() ? signal.GetLogicalMarkerSize() : 0;
        height = std::max(height, textHeight + 2 * marker + 4 * margin);
    }
    return height;
}

/// The plot height of a diagram that is sized by what it shows.
int ContentHeight(const CQZDiagram& diagram, const IDiagramDevice& device) {
    if (diagram.GetDiagramType() == DiagramType::State)
        return Saturate(StatesHeight(diagram, device));
    const std::int64_t lineHeight = device.MeasureText(ChartFont::Axis, "Xg").cy;
    const int padding = diagram.GetDiagramType() == DiagramType::Binary ? 0 : 2 * diagram.Owner().GetTextMargin();
    // One text line per visible named signal: three lines of 20 make 60 in a binary diagram, and
    // 70 in others with a margin of 5. The 64-bit product is saturated, not wrapped.
    return Saturate(padding + lineHeight * diagram.CountVisibleNamedSignals());
}

int MinimumPlotHeight(const CQZDiagram& diagram, const IDiagramDevice& device, bool absolute) {
    const int length = diagram.GetMinimumSize().cy;
    return LengthsToLogical(diagram, device, {0, absolute && length == 0 ? kDefaultAbsoluteHeight : length}).cy;
}

/// The new plot heights: what the diagrams sized by content leave is shared among the others.
std::vector<int> SharePlotHeights(const Diagrams& diagrams, const IDiagramDevice& device, bool absolute) {
    std::vector<int> heights;
    double freeHeight = 0;
    double shares = 0;
    for (const CQZDiagram* diagram : diagrams) {
        const bool relative = HasRelativeSize(*diagram);
        heights.push_back(relative ? 0 : ContentHeight(*diagram, device));
        freeHeight += SubtractCoordinates(diagram->Layout().PlotHeight(), heights.back());
        shares += relative ? diagram->GetRelativeSize() : 0;
    }
    for (std::size_t index = 0; index < diagrams.size(); ++index) {
        const CQZDiagram& diagram = *diagrams[index];
        if (!HasRelativeSize(diagram))
            continue;
        heights[index] = MinimumPlotHeight(diagram, device, absolute);
        // When all relative sizes are 0 there is nothing to divide by, and the minimums stand.
        if (!absolute && shares != 0)
            heights[index] = std::max(heights[index], Saturate(freeHeight / shares * diagram.GetRelativeSize()));
    }
    return heights;
}

StackHeights Stack(const Diagrams& diagrams, const std::vector<int>& plotHeights) {
    StackHeights heights;
    // Needs at least one diagram; ArrangeDiagrams returns early when there is none.
    const int firstTop = diagrams.front()->GetRect().top;
    int top = firstTop;
    for (std::size_t index = 0; index < diagrams.size(); ++index) {
        CQZDiagram& diagram = *diagrams[index];
        const DiagramLayout& layout = diagram.Layout();
        // Only the plot's share of the height is exchanged; what axes and legend take stays. With
        // the top at 1000, a height of 300 and a plot growing from 200 to 250, the bottom comes to
        // 650.
        const int bottom = Saturate(std::int64_t{top} - layout.Height() + layout.PlotHeight() - plotHeights[index]);
        diagram.SetRect({layout.bounds.left, top, layout.bounds.right, bottom});
        // Each diagram starts where the previous one ends, without a gap.
        top = bottom;
        if (HasRelativeSize(diagram))
            heights.shared = AddCoordinates(heights.shared, plotHeights[index]);
    }
    heights.total = SubtractCoordinates(firstTop, top);
    return heights;
}

}  // namespace

StackHeights ArrangeDiagrams(IDiagramOwner& owner, const IDiagramDevice& device, bool absolute) {
    const Diagrams diagrams = EnabledDiagrams(owner);
    if (diagrams.empty())
        return {};
    // Signals and automatic axes are settled before anything is measured, because the layout and
    // the content heights depend on what is shown.
    for (CQZDiagram* diagram : diagrams) {
        diagram->RemoveUnfitSignals();
        diagram->UpdateAutoYAxes();
    }
    CalcLayout(diagrams, device);
    const StackHeights heights = Stack(diagrams, SharePlotHeights(diagrams, device, absolute));
    // The first layout belongs to the old rectangles, so plots, legends and equal scales have to
    // be worked out again for the new ones.
    CalcLayout(diagrams, device);
    return heights;
}

// Disabled diagrams count too and are widened with the rest. Only the rectangles change, so the
// layouts inside them are as old as the last ArrangeDiagrams.
void AlignWidths(IDiagramOwner& owner) {
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    for (const Owned<CQZDiagram>& diagram : owner.GetDiagrams()) {
        left = std::min(left, diagram->GetRect().left);
        right = std::max(right, diagram->GetRect().right);
    }
    for (const Owned<CQZDiagram>& diagram : owner.GetDiagrams())
        diagram->SetRect({left, diagram->GetRect().top, right, diagram->GetRect().bottom});
}
