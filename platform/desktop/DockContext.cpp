/*
 * Runs the drag that docks or floats a bar. StartDrag captures the mouse and fills m_drag;
 * HandleDragMessage, fed with the bar's messages, then moves the outline until it drops the bar or
 * cancels. Drop and ToggleDocking only choose the place and ask the frame, which calls Dock or
 * Float here and lays itself out again. Both note the old place first, so that a toggle can return
 * to it.
 */
#include "platform/desktop/DockContext.h"

#include "platform/desktop/DockingFrame.h"

namespace {

/// How near to a dock bar the pointer must come.
constexpr int kSnapDistance = 16;

constexpr int kOutlineWidth = 3;

void ShowOutline(CWnd& outline, const CRect& rect) {
    if (!outline.HasWindow()) {
        outline.Create({.className = RegisterWindowClass("VeldaDockOutline", 0, GetSysColorBrush(COLOR_HIGHLIGHT)),
                        .style = WS_POPUP | WS_DISABLED,
                        .exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE});
    }
    const auto [width, height] = rect.Size();
    Unique<HRGN> shape(CreateRectRgn(0, 0, width, height));
    // Cutting out the inner rectangle leaves only a thin border, through which the windows below
    // stay visible.
    const Unique<HRGN> hole(CreateRectRgn(kOutlineWidth, kOutlineWidth, width - kOutlineWidth, height - kOutlineWidth));
    CombineRgn(shape.get(), shape.get(), hole.get(), RGN_DIFF);
    outline.Move(rect);
    // The system owns the region after this call, hence the release; the hole is still freed here.
    SetWindowRgn(outline.Handle(), shape.release(), TRUE);
    outline.Show(SW_SHOWNA);
}

}  // namespace

void CDockContext::StartDrag(CPoint from) {
    if (m_drag || !m_bar.GetDockingFrame())
        return;
    // A docked bar is longer than it will float, so the outline may have to come to the pointer.
    const CPoint corner = (m_bar.IsFloating() ? m_floatingFrame.GetWindowRect() : m_bar.GetWindowRect()).TopLeft();
    const CSize size = m_floatingFrame.CalcSize();
    // Keeps the offset of the corner if the pointer would lie within the floating window, and
    // otherwise centres the window on it. With an extent of 200, -150 stays and -300 becomes -100.
    const auto grip = [](int distance, int extent) { return -distance < extent ? distance : -extent / 2; };
    SetCapture(m_bar.Handle());
    // Set after SetCapture, so that a WM_CAPTURECHANGED caused by that call can't end the new
    // drag.
    m_drag = Drag{from, {grip(corner.x - from.x, size.cx), grip(corner.y - from.y, size.cy)}};
}

void CDockContext::ToggleDocking() {
    CDockingFrame* frame = m_bar.GetDockingFrame();
    if (!frame)
        return;
    if (!m_bar.IsFloating()) {
        frame->FloatControlBar(m_bar, m_lastFloatingPosition.value_or(m_bar.GetWindowRect().TopLeft()));
        return;
    }
    // Without a remembered side, the first one the bar allows is taken in the order top, bottom,
    // left, right.
    const auto side = m_lastSide ? m_lastSide : SideOf(m_bar.GetDockingSides());
    if (side && frame->CanDock(m_bar, *side))
        frame->DockControlBar(m_bar, *side);
}

void CDockContext::Dock(CDockBar& dockBar, std::optional<CPoint> at) {
    // Must precede Insert, which changes the parent that tells whether and where the bar is
    // docked.
    RememberPlace();
    m_bar.SetBarStyle((m_bar.GetBarStyle() & ~CBRS_ALIGN_ANY) | AlignmentOf(dockBar.Side()));
    dockBar.Insert(m_bar, at);
    m_floatingFrame.Show(SW_HIDE);
}

void CDockContext::Float(CPoint at) {
    if (const CDockingFrame* frame = m_bar.GetDockingFrame()) {
        RememberPlace();
        // GetDockingFrame depends on this owner while the bar floats, as it then no longer
        // searches the ancestors.
        m_floatingOwner = *frame;
        m_floatingFrame.Open(m_floatingOwner, at);
    }
}

void CDockContext::RememberPlace() {
    // A bar lying directly in the frame has no dock side, so m_lastSide becomes empty for it.
    if (m_bar.IsFloating())
        m_lastFloatingPosition = m_floatingFrame.GetWindowRect().TopLeft();
    else
        m_lastSide = m_bar.GetDockSide();
}

CDockingFrame* CDockContext::GetFloatingOwner() const {
    return ObjectOf<CDockingFrame>(m_floatingOwner);
}

bool CDockContext::HandleDragMessage(UINT message, LPARAM lParam) {
    if (!m_drag)
        return false;
    switch (message) {
    case WM_MOUSEMOVE:
        MoveOutline(m_bar.ToScreen(PointFromParam(lParam)));
        return true;
    case WM_LBUTTONUP:
        Drop(m_bar.ToScreen(PointFromParam(lParam)));
        return true;
    case WM_RBUTTONDOWN:
    case WM_CAPTURECHANGED:
    case WM_DESTROY:
        // These messages end the drag but are not swallowed: the bar still handles them in its own
        // way.
        EndDrag();
        break;
    }
    return false;
}

void CDockContext::MoveOutline(CPoint pointer) {
    const CSize moved = pointer - m_drag->start;
    const bool isClick =
        std::abs(moved.cx) < GetSystemMetrics(SM_CXDRAG) && std::abs(moved.cy) < GetSystemMetrics(SM_CYDRAG);
    // The system's drag threshold counts only until the outline exists. After that, the outline
    // follows the pointer even back to its start.
    if (isClick && !m_outline.HasWindow())
        return;
    const auto side = SideAt(pointer);
    ShowOutline(m_outline,
                side ? DockedOutline(*side) : CRect::FromSize(pointer + m_drag->grip, m_floatingFrame.CalcSize()));
}

void CDockContext::Drop(CPoint pointer) {
    // EndDrag clears both the grip and the outline, so they are read before it.
    const CSize grip = m_drag->grip;
    const bool hasMoved = m_outline.HasWindow();
    EndDrag();
    if (!hasMoved)
        return;
    if (const auto side = SideAt(pointer))
        m_bar.GetDockingFrame()->DockControlBar(m_bar, *side, pointer);
    else
        m_bar.GetDockingFrame()->FloatControlBar(m_bar, pointer + grip);
}

void CDockContext::EndDrag() {
    // Reset first, because ReleaseCapture sends WM_CAPTURECHANGED to the bar, which must then find
    // no drag to end.
    m_drag.reset();
    m_outline.DestroyWindow();
    if (GetCapture() == m_bar.Handle())
        ReleaseCapture();
}

std::optional<DockSide> CDockContext::SideAt(CPoint pointer) const {
    if (IsKeyDown(VK_CONTROL))
        return std::nullopt;
    CDockingFrame& frame = *m_bar.GetDockingFrame();
    for (const DockSide side : kDockSides) {
        // A dock bar without shown bars has no thickness; only the added distance makes it a
        // target.
        const CRect zone = frame.GetDockBar(side).GetWindowRect().Inflated(kSnapDistance, kSnapDistance);
        if (frame.CanDock(m_bar, side) && zone.Contains(pointer))
            return side;
    }
    return std::nullopt;
}

CRect CDockContext::DockedOutline(DockSide side) const {
    const CRect dockBar = m_bar.GetDockingFrame()->GetDockBar(side).GetWindowRect();
    const CSize size = m_bar.CalcDockedSize(side);
    // The dock bar grows towards the middle of the frame.
    CRect room = IsHorizontal(side) ? dockBar.Inflated(0, size.cy) : dockBar.Inflated(size.cx, 0);
    // The first cut removes the part outside the dock bar. For a top dock bar from y 100 to 130
    // and a bar 20 high, the room is 80 to 150; the cuts give 80 to 100, then 100 to 120.
    TakeStrip(room, side, size);
    return TakeStrip(room, side, size);
}
