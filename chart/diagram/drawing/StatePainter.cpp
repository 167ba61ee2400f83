/*
 * Draws state signals, as markers with texts just above the bottom of the plot, and the event
 * lines that mark their states. Both walk the states inside the drawn X range through
 * ForEachVisibleState. A state diagram shows ticks for its own signals, while other types except
 * XY show full-height lines for the state diagrams of the same owner. DrawState also records the
 * rectangles that belong to each state.
 */
#include "chart/diagram/drawing/Painters.h"
#include "chart/diagram/drawing/geometry/TextPlacement.h"
#include "chart/objects/Drawing.h"

namespace {

/// Null for a signal of another type.
CQZSignalPart* StatesOf(const CQZSignal& signal) {
    return signal.GetSignalType() == SignalType::State ? signal.GetPart(0) : nullptr;
}

template <class Action>
void ForEachVisibleState(const CQZDiagram& diagram, const CQZSignal& signal, Action action) {
    CQZSignalPart* states = StatesOf(signal);
    if (!states)
        return;
    const ValueRange range = diagram.XAxis().GetDrawnRange();
    // The walk moves the part's own read position, so an action must not seek in the same part. It
    // stops at the first state beyond the range, which relies on states in ascending order of x.
    states->Seek(states->LowerBound(range.min) - 1);
    for (auto state = states->GetNextStatePoint(); state && state->x <= range.max; state = states->GetNextStatePoint())
        action(*state);
}

/// The keys step through the signals of a state diagram from left to right.
int CountOthersStartingBefore(const CQZDiagram& diagram, const CQZSignal& signal, double x) {
    return Saturate(std::ranges::count_if(diagram.ShownSignals(), [&](const ShownSignal& other) {
        const CQZSignalPart* states = StatesOf(*other.signal);
        // True if the other signal has a state before x. For x = 5, one with states at 3 and 9
        // counts, and one that starts at 5 does not.
        return other.signal != &signal && states && states->LowerBound(x) > 0;
    }));
}

void DrawState(CDC& dc, CQZDiagram& diagram, int index, const StatePoint& state, const CMarkerPainter& markers) {
    ShownSignal& shown = diagram.ShownSignals()[index];
    CQZSignal& signal = *shown.signal;
    const CRect& plot = diagram.Layout().plot;
    const int margin = diagram.Owner().GetTextMargin();
    const int size = signal.IsMarkerVisible() ? signal.GetLogicalMarkerSize() : 0;
    const int reach = margin + size;
    // With margin 4 and size 6, reach is 10 and the centre lies 14 above the plot's bottom. The
    // marker's box then spans 4 to 24, and the text starts at 24.
    const CPoint center = {PlotXOf(diagram, state.x), plot.bottom + margin + reach};
    const CRect textBox = TextBoxAbove({center.x, center.y + reach}, GetMultiLineTextExtent(dc, state.text), plot);

    // Rebuilt for each state, so it ends up describing the last one drawn; HitRects keeps them
    // all.
    shown.legendRect = {};
    if (signal.IsMarkerVisible())
        shown.legendRect = CRect::FromCorners(center, center).Inflated(reach, reach).Normalized();
    if (signal.GetShowName())
        shown.legendRect = shown.legendRect.Union(textBox.Normalized().Inflated(margin, margin / 2));
    signal.HitRects().push_back(shown.legendRect);
    // Has to follow the new rectangle and precede marker and text, which the fill would otherwise
    // cover.
    GetSelectionColor(dc, diagram, index);

    if (signal.IsMarkerVisible())
        markers.Draw(dc, {&center, 1}, {static_cast<MarkerKind>(state.marker), size, signal.GetMarkerLineWidth()});
    if (signal.GetShowName())
        DrawMultiLineText(dc, state.text, textBox);
}

void DrawEventLinesOf(CDC& dc, CQZDiagram& diagram, const CQZSignal& signal, int top) {
    CPenEx pen(signal.GetLineStyle(), signal.GetLineWidth(), signal.GetColor());
    pen.SelectInto(dc);
    // The signal may belong to another diagram, but range and pixels come from the one being
    // drawn.
    ForEachVisibleState(diagram, signal, [&](const StatePoint& state) {
        const int x = PlotXOf(diagram, state.x);
        dc.Line({x, top}, {x, diagram.Layout().plot.bottom});
    });
}

}  // namespace

void DrawStateSignal(CDC& dc, CQZDiagram& diagram, int index) {
    ShownSignal& shown = diagram.ShownSignals()[index];
    // Without this, a signal whose states have all left the range would keep its old rectangle.
    shown.legendRect = {};

    const CMarkerPainter markers(*shown.signal);
    std::optional<double> lastX;
    ForEachVisibleState(diagram, *shown.signal, [&](const StatePoint& state) {
        DrawState(dc, diagram, index, state, markers);
        lastX = state.x;
    });
    // Taken from the last state drawn, to match the rectangle; with no state in range the cell
    // stays as it was.
    if (lastX)
        shown.legendCell = {CountOthersStartingBefore(diagram, *shown.signal, *lastX), 0};
}

void DrawEventLines(CDC& dc, CQZDiagram& diagram) {
    const DiagramType type = diagram.GetDiagramType();
    if (type == DiagramType::XY)
        return;

    // A state diagram shows only its own events, as ticks below their markers.
    const bool ownOnly = type == DiagramType::State;
    const CRect& plot = diagram.Layout().plot;
    // In a state diagram the ticks end two margins above the bottom, which is the marker's centre
    // less its size.
    const int top = ownOnly ? plot.bottom + 2 * diagram.Owner().GetTextMargin() : plot.top;
    for (const Owned<CQZDiagram>& source : diagram.Owner().GetDiagrams()) {
        if (source->GetDiagramType() != DiagramType::State || (ownOnly && source.get() != &diagram))
            continue;
        for (const ShownSignal& shown : source->ShownSignals()) {
            if (shown.signal->IsVisibleNamed())
                DrawEventLinesOf(dc, diagram, *shown.signal, top);
        }
    }
}
