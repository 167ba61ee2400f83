/*
 * Sorts out what a press, move or release of the mouse means and passes it to the cursor bar, the
 * zoom, the cursor lines or the selection, in that order of precedence. A left press leaves its
 * flags behind until the release, which finishes what the press began or, with Control, does the
 * work that the press put off. While a rubber band is shown, moves and the release belong to it
 * alone. The host gets button events only outside zoom mode, and points turn into logical units
 * just before a hit test.
 */
#include "chart/control/input/ChartMouse.h"

#include "chart/control/ZYNChartCtrl.h"
#include "chart/control/input/PointerShape.h"
#include "chart/objects/Rectangles.h"

namespace {

/// A rubber band that is no wider or no higher counts as a click.
constexpr int kLargestClick = 5;

}  // namespace

CChartMouse::CChartMouse(CZYNChartCtrl& control) : m_control(control), m_band(control) {}

bool CChartMouse::IsOurs(CPoint point) const {
    // Null when no window of this thread holds the capture. Another window's capture means that
    // the mouse is busy there, even if the point lies over the chart.
    const HWND capture = GetCapture();
    return m_control.GetClientRect().Contains(point) && (!capture || capture == m_control.Handle());
}

bool CChartMouse::ReportsButtons() const {
    return !m_zoomMode && m_control.HasWindow();
}

ChartItem CChartMouse::ItemAt(CPoint point) const {
    return m_control.Content().HitTest(ClientToLogical(point), {.plotOnly = true});
}

void CChartMouse::FireButtonEvent(ChartEvent event, KeyFlags flags, ChartItem item, CPoint onScreen) {
    m_control.Fire(event, static_cast<int>(flags), Saturate<short>(item.diagram), Saturate<short>(item.signal),
                   onScreen.x, onScreen.y);
}

void CChartMouse::OnLButtonDown(CPoint point, KeyFlags flags) {
    // Worked out first, because the events fired below let the host run code that could move the
    // window.
    const CPoint onScreen = m_control.ToScreen(point);
    m_pressFlags = flags;
    // With Control the selection waits for the release, so that the host can start to drag what is selected.
    const bool deferred = flags & kControlKey;
    // ReportsButtons is asked after the press has been handled, as that may have ended zoom mode.
    if ((!deferred && !HandleMousePress(point, flags, Button::Left)) || !ReportsButtons())
        return;

    const ChartItem item = ItemAt(point);
    const CQZDiagram* diagram = m_control.Content().GetDiagram(item.diagram);
    // Set before the events, so that a handler can read it through GetModifierFlags.
    m_modifierFlags = flags;
    // With Control, LButtonDown is held back unless the diagram under the mouse is selected, as
    // there would be nothing to drag. LButtonDownEx is fired either way.
    if (!deferred || (diagram && diagram->Selection().IsSelected()))
        m_control.Fire(ChartEvent::LButtonDown, item);
    FireButtonEvent(ChartEvent::LButtonDownEx, flags, item, onScreen);
}

void CChartMouse::OnRButtonDown(CPoint point, KeyFlags flags) {
    // A right press during a rubber band only cancels it.
    if (CancelRubberBand())
        return;
    // With Shift or Control the right button leaves the selection, the cursors and the zoom alone,
    // and is just reported.
    const bool extendsSelection = flags & (kShiftKey | kControlKey);
    if ((extendsSelection || HandleMousePress(point, flags, Button::Right)) && ReportsButtons())
        FireButtonEvent(ChartEvent::RButtonDownEx, flags, ItemAt(point), m_control.ToScreen(point));
}

void CChartMouse::OnLButtonUp(CPoint point, KeyFlags flags) {
    // Emptied at once, so that a press is finished once. A release without a press, or after the
    // rubber band was cancelled, ends here.
    const auto pressFlags = std::exchange(m_pressFlags, std::nullopt);
    if (!pressFlags)
        return;
    const CPoint onScreen = m_control.ToScreen(point);
    // Catches up on the press that was put off, with the flags of that press, since the release
    // message no longer has the left button set. In zoom mode this can start a band at the release
    // point, which the next step ends at once as a click.
    if (*pressFlags & kControlKey)
        HandleMousePress(point, *pressFlags | kLeftButton, Button::Left);
    if (m_band.IsShown())
        return FinishRubberBand(point);

    // A press on a selected item keeps the other selected ones until now.
    if (!(*pressFlags & (kShiftKey | kControlKey)) && m_control.Selection().ReduceToCaret())
        m_control.RequestRedraw(Redraw::Diagrams);
    OnSetCursor();
    // Without the left button in the flags the bar sees it as released. This is done wherever the
    // pointer is, as a thumb can be dropped outside the window.
    m_control.Cursors().TrackBar(point, flags & ~kLeftButton);
    if (IsOurs(point))
        m_control.Cursors().TrackLines(point, flags);

    if (ReportsButtons()) {
        const ChartItem item = ItemAt(point);
        m_modifierFlags = *pressFlags;
        m_control.Fire(ChartEvent::LButtonUp, item);
        // Reports the keys held at the press, not those at the release.
        FireButtonEvent(ChartEvent::LButtonUpEx, *pressFlags, item, onScreen);
    }
}

void CChartMouse::OnMouseMove(CPoint point, KeyFlags flags) {
    if (m_band.IsShown())
        return m_band.StretchTo(point);
    // Gives up any capture this thread holds, so that IsOurs below sees only one taken after this.
    ReleaseCapture();
    // Stored before the tooltip is told, which looks up its text at this position.
    m_lastMouse = ClientToLogical(point);
    m_modifierFlags = flags;
    m_control.ToolTip().OnMouseMove(point, flags);

    // While a thumb is dragged the host gets CursorMoved in place of MouseMove.
    if (m_control.Cursors().TrackBar(point, flags))
        return m_control.Fire(ChartEvent::CursorMoved);
    if (IsOurs(point))
        m_control.Cursors().TrackLines(point, flags);
    m_control.Fire(ChartEvent::MouseMove, ItemAt(point));
}

void CChartMouse::OnLButtonDblClk(CPoint point) {
    // Uses the default options, whereas ItemAt restricts the hit to the plot.
    m_control.Fire(ChartEvent::LButtonDblClk, m_control.Content().HitTest(ClientToLogical(point), {}));
}

/// True when the press was one that selects.
bool CChartMouse::HandleMousePress(CPoint point, KeyFlags flags, Button button) {
    // The first taker ends the search, so a press on the bar starts no band even in zoom mode.
    if (PressCursorBar(point, flags) || (m_zoomMode && PressInZoomMode(point, flags, button)))
        return false;
    if (!IsOurs(point) || m_control.Cursors().TrackLines(point, flags))
        return false;
    PressToSelect(point, flags);
    return true;
}

bool CChartMouse::PressCursorBar(CPoint point, KeyFlags flags) {
    if (!m_control.Cursors().TrackBar(point, flags))
        return false;
    const auto thumb = m_control.Screen().CursorBar().GetActiveThumb();
    // The number of the thumb is the mode itself, as SetMode passes it to the bar. The mode is set
    // before the two events, so handlers see the new one.
    m_control.SetKeyboardMode(thumb ? static_cast<KeyboardMode>(*thumb) : KeyboardMode::Caret);
    m_control.Fire(ChartEvent::CursorMoved);
    m_control.Keyboard().FireCaretMoved(m_control.GetKeyboardMode());
    return true;
}

bool CChartMouse::PressInZoomMode(CPoint point, KeyFlags flags, Button button) {
    if (m_control.XRange().ZoomAxisAt(ClientToLogical(point), button == Button::Left ? Zoom::In : Zoom::Out))
        return true;
    // Ends the mode when the band starts, not when it is finished. The band goes on, because moves
    // and the release ask whether it is shown and not for the mode. A right press that misses the
    // axis also ends the mode here, and then selects like any other.
    if (m_control.Settings().autoZoomOff)
        m_zoomMode = false;
    // The left button must be the only one down; with both held no band starts.
    if ((flags & (kLeftButton | kRightButton)) != kLeftButton)
        return false;
    // No tip may appear over the band. RemoveRubberBand switches the tips on again through
    // ApplySettings.
    m_control.ToolTip().Suspend();
    m_band.Start(point);
    return true;
}

void CChartMouse::PressToSelect(CPoint point, KeyFlags flags) {
    const ChartItem item = ItemAt(point);
    if (item != ChartItem{})
        m_control.Keyboard().SetCaretAndScroll(item);
    // Called even when nothing was hit, so the selection can react to a click on empty space; only
    // the caret stays.
    m_control.Keyboard().UpdateSelection(item, flags);
    m_control.RequestRedraw(Redraw::Diagrams);
}

CRect CChartMouse::RemoveRubberBand() {
    // Makes the release that follows a cancelled band do nothing.
    m_pressFlags.reset();
    m_control.ToolTip().ApplySettings();
    return m_band.End();
}

void CChartMouse::FinishRubberBand(CPoint point) {
    m_band.StretchTo(point);
    const CRect corners = RemoveRubberBand();
    const CRect band = corners.Normalized();
    // Both sides must exceed the limit: 6 by 6 pixels zooms, 40 by 5 is a click. The size is
    // judged in pixels, so it does not depend on the scale.
    if (band.Width() > kLargestClick && band.Height() > kLargestClick)
        m_control.XRange().ZoomToBand(ClientToLogical(band).Normalized());
    else
        ClickInZoomMode(corners.TopLeft());
}

bool CChartMouse::CancelRubberBand() {
    if (!m_band.IsShown())
        return false;
    ClickInZoomMode(RemoveRubberBand().TopLeft());
    return true;
}

void CChartMouse::ClickInZoomMode(CPoint point) {
    // A click inside a plot keeps zoom mode, one beside the plots ends it.
    const bool inPlot = std::ranges::any_of(m_control.Content().EnabledDiagrams(), [&](const CQZDiagram* diagram) {
        return PtInRectNormalized(ClientToLogical(point), diagram->Layout().plot);
    });
    if (inPlot)
        return;
    m_zoomMode = false;
    OnSetCursor();
    m_control.FireRangeChanged();
}

bool CChartMouse::OnSetCursor() {
    if (!m_control.Settings().modifyCursor || !m_control.HasWindow())
        return false;
    const CPoint point = m_control.ToClient(GetPointerPosition());
    m_lastMouse = ClientToLogical(point);

    const bool onBar =
        m_control.Settings().cursorBarEnabled && m_control.Screen().CursorBar().GetStrip().Contains(point);
    const bool inClient = m_control.GetClientRect().Contains(point);
    HCURSOR shape = nullptr;
    // Over the bar, outside the window or with the menu open there is no special shape, and the
    // arrow is set.
    if (inClient && !onBar && !m_control.IsMenuOpen())
        shape = PointerShapeAt(m_control.Content().EnabledDiagrams(), m_lastMouse, m_zoomMode);
    SetCursor(shape ? shape : LoadCursorA(nullptr, IDC_ARROW));
    // False for a pointer that is over neither the window nor the bar, or over a spot without a
    // shape, although the arrow has been set by then.
    return shape || onBar || (inClient && m_control.IsMenuOpen());
}
