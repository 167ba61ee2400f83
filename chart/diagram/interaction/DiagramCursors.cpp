/*
 * Keeps the state of the cursors, attracts an X to samples, and carries it to every diagram of the
 * control. Each diagram has its own copy of both cursors, and PlaceEverywhere keeps the X of these
 * copies equal. SetCursorX snaps first and then places, whereas the mouse code snaps by itself and
 * calls PlaceEverywhere directly. Positions derive from the values, so they have to be recomputed
 * whenever the scale changes.
 */
#include "chart/diagram/interaction/DiagramCursors.h"

#include <array>
#include <cmath>

#include "chart/diagram/QZDiagram.h"
#include "chart/diagram/interaction/SampleSearch.h"

namespace {

/// Cursors prefer edges and states to curves, and curves with a hair line to those without.
enum SnapRank { kEvent, kHairLineCurve, kCurve, kRankCount };

SnapRank RankOf(const CQZSignal& signal, int cursor) {
    if (signal.GetSignalType() == SignalType::Binary || signal.GetSignalType() == SignalType::State)
        return kEvent;
    return signal.GetYHairCursor(cursor) ? kHairLineCurve : kCurve;
}

/// For each rank, the nearest sample among the sticky signals of the whole control.
std::array<std::optional<double>, kRankCount> SnapCandidates(const CQZDiagram& diagram, int cursor, double x) {
    std::array<std::optional<double>, kRankCount> candidates;
    for (const Owned<CQZDiagram>& other : diagram.Owner().GetDiagrams()) {
        for (const ShownSignal& entry : other->ShownSignals()) {
            CQZSignal& signal = *entry.signal;
            if (!signal.IsCursorSticky() || !signal.IsVisibleNamed())
                continue;
            // Signals of all diagrams compete, but the range comes from the diagram whose cursor
            // moves.
            const std::optional<double> sample = FindNearestSampleX(signal, x, diagram.XAxis().GetDrawnRange());
            std::optional<double>& best = candidates[RankOf(signal, cursor)];
            // Of two samples equally far from x, the one met first stays.
            if (sample && (!best || std::abs(x - *sample) < std::abs(x - *best)))
                best = sample;
        }
    }
    return candidates;
}

/// The snap distance in X units.
double SnapLimit(const CQZDiagram& diagram) {
    const DiagramLayout& layout = diagram.Layout();
    const ValueRange drawn = diagram.XAxis().GetDrawnRange();
    // With 0 to 100 drawn over a plot 1000 wide, a snapDistance of 30 gives 3 X units. A plot
    // without width gives 0 instead of a division by zero.
    return layout.PlotWidth() > 0 ? (drawn.max - drawn.min) * layout.snapDistance / layout.PlotWidth() : 0;
}

}  // namespace

bool CDiagramCursors::IsDrawn(int cursor) const {
    return m_mode == Mode::Lines && m_cursors[cursor].enabled && !(m_picked && m_picked->cursor == cursor);
}

void CDiagramCursors::SetCursorEnabled(int cursor, bool enabled) {
    // Text points turn the request into a switch-off before the comparison, so a cursor that is
    // still enabled there gets disabled.
    enabled = enabled && m_diagram.GetDiagramType() != DiagramType::TextPoints;
    if (m_picked || enabled == m_cursors[cursor].enabled)
        return;
    // Enabling also shows the cursor, and any real change leaves the Buttons mode that an archive
    // may have brought.
    m_cursors[cursor].enabled = m_cursors[cursor].shown = enabled;
    m_mode = Mode::Lines;
    m_visible = m_cursors[0].shown || m_cursors[1].shown;
    m_diagram.Owner().SetRedrawLevel(Redraw::Diagrams);
}

void CDiagramCursors::SetCursorXValue(int cursor, double x) {
    m_cursors[cursor].value.x = x;
    m_cursors[cursor].position = m_diagram.ValueToPoint(m_cursors[cursor].value, 0);
    m_visible = true;
}

void CDiagramCursors::UpdatePositions() {
    for (Cursor& cursor : m_cursors) {
        // The first call places both cursors, shown or not. Later a hidden cursor keeps its old
        // position.
        if (!m_positioned || (m_visible && m_mode == Mode::Lines && cursor.shown))
            cursor.position = m_diagram.ValueToPoint(cursor.value, 0);
    }
    m_positioned = true;
}

void CDiagramCursors::SetCursorX(int cursor, double x, const IDiagramDevice& device, bool snap) {
    if (m_diagram.GetDiagramType() != DiagramType::XY) {
        m_cursors[cursor].value.y = 0;
        // In an XY diagram x is a curve parameter, so it is neither snapped nor is the stored y
        // reset.
        x = snap ? SnapCursorX(cursor, x) : x;
    }
    PlaceEverywhere(cursor, x, device);
}

double CDiagramCursors::SnapCursorX(int cursor, double x) const {
    if (m_mode != Mode::Lines || !m_diagram.HasStyle(DiagramStyle::Snapping))
        return x;
    const auto candidates = SnapCandidates(m_diagram, cursor, x);
    const double limit = SnapLimit(m_diagram);
    // Rank goes before nearness: with x at 50 and a limit of 3, an edge at 52 wins over a curve
    // sample at 50.5. A sticked cursor takes a curve sample at any distance, but an edge still has
    // to lie within the limit. The comparison is strict, so a limit of 0 attracts nothing else.
    for (const SnapRank rank : {kEvent, kHairLineCurve, kCurve}) {
        const std::optional<double>& sample = candidates[rank];
        if (sample && (std::abs(x - *sample) < limit || (rank != kEvent && m_cursors[cursor].sticked)))
            return *sample;
    }
    return x;
}

void CDiagramCursors::PlaceEverywhere(int cursor, double x, const IDiagramDevice& device) {
    const bool fromXY = m_diagram.GetDiagramType() == DiagramType::XY;
    for (const Owned<CQZDiagram>& diagram : m_diagram.Owner().GetDiagrams()) {
        Cursor& copy = diagram->Cursors().m_cursors[cursor];
        const CPoint position = diagram->ValueToPoint({x, 0}, 0);
        // The markers of an XY diagram move with the value; its position says nothing about them.
        const bool moves =
            diagram->GetDiagramType() == DiagramType::XY ? x != copy.value.x : position.x != copy.position.x;
        // Has to come before the assignments below, while the copy still holds the old value and
        // position; the second call then finds the new ones. A change too small to alter the
        // position is stored without drawing, unless it comes from an XY diagram, which redraws
        // the cursor everywhere.
        if (moves || fromXY)
            device.DrawCursor(*diagram, cursor, CursorPoints::Cached);
        copy.value.x = x;
        copy.position = position;
        if (moves || fromXY)
            device.DrawCursor(*diagram, cursor, CursorPoints::Fresh);
    }
}

void CDiagramCursors::SerializeMode(CArchive& archive) {
    // The order of the arguments is the order in the record, here and in SerializeSettings, so
    // existing archives depend on it.
    archive.Exchange(m_dragFlags, m_visible, m_mode);
}

void CDiagramCursors::SerializeSettings(CArchive& archive) {
    Cursor& first = m_cursors[0];
    Cursor& second = m_cursors[1];
    archive.Exchange(first.enabled, second.enabled, first.interactive, second.interactive);
    archive.Exchange(first.value.x, first.value.y, second.value.x, second.value.y, first.shown, second.shown);
    archive.Exchange(first.pen.style, second.pen.style, first.pen.color, second.pen.color);
    archive.Exchange(first.pen.width, second.pen.width);
    archive.Exchange(m_snapDistance, m_hitTolerance, m_edgeDistance, m_xPanning);
}
