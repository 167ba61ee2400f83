/*
 * Moves the measuring cursors from a property, the mouse or a key, and brings settings, diagrams
 * and cursor bar back into step afterwards. New positions go through MoveTo to the diagrams, which
 * may snap them; ReadBack then copies the result from the first diagram into the settings. The bar
 * is redrawn after that, so that it shows the snapped value and not the requested one.
 */
#include "chart/control/input/CursorMover.h"

#include "chart/control/ZYNChartCtrl.h"

namespace {

constexpr int kEdgeZone = 1000;  // HIMETRIC
// Bounds the loop in OnKey, which would otherwise run on while the cursor keeps snapping back.
constexpr int kMostKeySteps = 1001;

}  // namespace

double CCursorMover::GetValue(int cursor) const {
    return m_control.Content().DiagramCount() > 0 ? m_control.Settings().cursors[cursor].x : 0;
}

void CCursorMover::SetValue(int cursor, double x) {
    // Setting the same value again neither marks the chart as modified nor redraws.
    if (std::exchange(m_control.Settings().cursors[cursor].x, x) == x)
        return;
    m_control.SetModifiedFlag();
    MoveTo(cursor, x, false);
    m_control.Screen().RedrawCursorBar();
}

void CCursorMover::MoveTo(int cursor, double x, bool snap) {
    // Without an enabled diagram or a window there is no device to snap by, so all diagrams take
    // the plain value and `snap` has no effect.
    CQZDiagram* leader = m_control.Content().FirstEnabledDiagram();
    if (leader && m_control.HasWindow()) {
        leader->Cursors().SetCursorX(cursor, x, CChartClientDC(m_control).Device(), snap);
        return;
    }
    for (const auto& diagram : m_control.GetDiagrams())
        diagram->Cursors().SetCursorXValue(cursor, x);
}

/// Takes the properties from the diagrams; true when they had changed there.
bool CCursorMover::ReadBack() {
    const CQZDiagram* first = m_control.Content().GetDiagram(0);
    bool moved = false;
    for (int cursor = 0; first && cursor < kCursorCount; ++cursor) {
        const double x = first->Cursors().GetCursorValue(cursor);
        // Stands outside the test below, whose short circuit would otherwise leave the second
        // cursor uncopied once the first has moved.
        const double before = std::exchange(m_control.Settings().cursors[cursor].x, x);
        // Unlike !=, this is false when either value is NaN, so a cursor without a valid position
        // does not report a move again and again.
        moved = moved || std::islessgreater(before, x);
    }
    return moved;
}

void CCursorMover::ScrollAtEdge() {
    const ChartSettings& settings = m_control.Settings();
    const auto direction = m_control.Screen().CursorBar().EdgeScroll(m_control.Renderer().Scale().ToLogical(kEdgeZone));
    if (direction && settings.cursorBarConnected && settings.enableXPanning)
        m_control.ScrollXAxis(*direction);
}

bool CCursorMover::TrackBar(CPoint point, KeyFlags flags) {
    CCursorBar& bar = m_control.Screen().CursorBar();
    if (!m_control.Settings().cursorBarEnabled || !bar.OnMouse(point, flags))
        return false;
    ScrollAtEdge();
    bar.OnMouse(point, flags);  // The same pixel may now stand for another value.

    for (int cursor = 0; cursor < kCursorCount; ++cursor) {
        if (bar.IsDragging(cursor))
            MoveTo(cursor, bar[cursor].value, true);
    }
    // Snapping may have put the cursor elsewhere than the thumb. The result is not needed, as the
    // caller fires the event.
    ReadBack();
    m_control.Screen().RedrawCursorBar();
    return true;
}

bool CCursorMover::TrackLines(CPoint point, KeyFlags flags) {
    bool taken = false;
    {
        const CChartClientDC dc(m_control);
        // Tracking may run client code that deletes diagrams. The held pointers keep the objects
        // valid, and IsDetached skips those no longer in the chart.
        for (const auto& diagram : m_control.Content().HoldDiagrams()) {
            if (!taken && !diagram->IsDetached())
                taken = diagram->Cursors().TrackCursors(ClientToLogical(point), flags, dc.Device());
        }
    }
    if (ReadBack()) {
        m_control.Screen().RedrawCursorBar();
        m_control.Fire(ChartEvent::CursorMoved);
    }
    return taken;
}

/// Moves the cursors to where a key has put the thumbs; false when the cursor snapped back to the pixel `start`.
bool CCursorMover::StepThumb(int thumb, int start) {
    CCursorBar& bar = m_control.Screen().CursorBar();
    // Copied before the scrolling and moving below, which can change what the bar holds.
    const Values stepped = {bar[0].value, bar[1].value};
    ScrollAtEdge();
    for (int cursor = 0; cursor < kCursorCount; ++cursor)
        MoveTo(cursor, stepped[cursor], true);
    ReadBack();

    // Puts the thumb where the cursor really landed. If it could rest just at the pixels 100 and
    // 110 and took the nearer, a step from 100 to 103 would end at 100 again and count as no
    // movement, while 106 would give 110.
    bar.SetValue(thumb, m_control.Settings().cursors[thumb].x);
    if (bar[thumb].position != start)
        return true;
    bar.SetValue(thumb, stepped[thumb]);  // The next step goes on from here.
    return false;
}

void CCursorMover::OnKey(Key key, bool shift) {
    const ChartSettings& settings = m_control.Settings();
    CCursorBar& bar = m_control.Screen().CursorBar();
    const auto thumb = bar.GetActiveThumb();
    if (!settings.cursorBarEnabled || !thumb)
        return;

    const int start = bar[*thumb].position;
    // A reference, so the limits below are compared with the value that ReadBack has just stored.
    const double& x = settings.cursors[*thumb].x;
    int steps = 0;
    // One key press repeats its step until the cursor leaves its pixel, reaches a limit of the X
    // range, or the bar refuses the key.
    while (steps < kMostKeySteps && bar.OnKey(key, shift)) {
        ++steps;
        if (StepThumb(*thumb, start) || x <= settings.xMin || x >= settings.xMax)
            break;
    }
    // However many steps it took, the client gets one event for the key.
    if (steps > 0) {
        m_control.Screen().RedrawCursorBar();
        m_control.Fire(ChartEvent::CursorMoved);
    }
}
