#include "framework/desktop/SizingControlBar.h"

#include <commctrl.h>

#include <utility>

#include "platform/base/ScopedValue.h"
#include "platform/desktop/DockingFrame.h"

namespace {

constexpr int kMinimumExtent = 32;
constexpr int kEdgeWidth = 6;
constexpr int kStretched = 32767;
/// The bar is this much longer than its dock bar, which hides the borders at its ends.
constexpr int kOverhang = 4;

}  // namespace

bool CSizingControlBar::Create(HWND parent, CSize size, int id, DWORD style) {
    SetBarStyle(style);
    m_dockedWidth = size.cx;
    m_dockedHeight = size.cy;
    m_floatingSize = size;
    return CWnd::Create({.style = (style & ~CBRS_ALL) | CCS_NOMOVEY | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER,
                         .parent = parent,
                         .id = id});
}

bool CSizingControlBar::Create(HWND parent, const std::string& title, CSize size, int id, DWORD style) {
    if (!Create(parent, size, id, style))
        return false;
    SetText(title);
    return true;
}

CSize CSizingControlBar::CalcFixedLayout(bool stretch, bool horizontal) {
    CSize full{kStretched, kStretched};
    if (CDockingFrame* frame = GetDockingFrame(); frame && !stretch) {
        full = {frame->GetDockBar(DockSide::Top).GetWindowRect().Width() + kOverhang,
                frame->GetDockBar(DockSide::Left).GetWindowRect().Height() + kOverhang};
    }
    return horizontal ? CSize{full.cx, m_dockedHeight} : CSize{m_dockedWidth, full.cy};
}

CSize CSizingControlBar::CalcDynamicLayout(int length, DWORD mode) {
    if (mode & (LM_HORZDOCK | LM_VERTDOCK))
        return CControlBar::CalcDynamicLayout(length, mode);
    if (mode & LM_MRUWIDTH)
        return m_floatingSize;
    if (mode & LM_COMMIT)
        m_floatingSize.cx = length;
    else if (mode & LM_LENGTHY)
        m_floatingSize.cy = std::max(length, kMinimumExtent);
    else
        return {std::max(length, kMinimumExtent), m_floatingSize.cy};
    return m_floatingSize;
}

void CSizingControlBar::OnUpdateCmdUI(CDockingFrame& target, bool disableIfNoHandler) {
    UpdateDialogControls(target, disableIfNoHandler);
}

CRect CSizingControlBar::GetChildRect() const {
    const CRect client = GetClientRect();
    if (IsFloating())
        return client;
    const CRect inner{client.left + 1, client.top + GetMinExt() - 5, client.right - 1, client.bottom - 6};
    return inner.Width() < 0 || inner.Height() < 0 ? CRect{} : inner;
}

CPoint CSizingControlBar::ClientToWnd(CPoint point) const {
    return point + CSize{m_side == DockSide::Right ? kEdgeWidth : 0, m_side == DockSide::Bottom ? kEdgeWidth : 0};
}

LRESULT CSizingControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCALCSIZE:
        OnNcCalcSize(*reinterpret_cast<RECT*>(lParam));
        return 0;
    case WM_NCPAINT:
        OnNcPaint();
        return 0;
    case WM_ERASEBKGND:
        CDC(reinterpret_cast<HDC>(wParam)).FillSolidRect(GetClientRect(), GetSysColor(COLOR_BTNFACE));
        return TRUE;
    case WM_WINDOWPOSCHANGED:
        CControlBar::WindowProc(message, wParam, lParam);
        OnWindowPosChanged(*reinterpret_cast<const WINDOWPOS*>(lParam));
        return 0;
    case WM_CAPTURECHANGED:
    case WM_DESTROY:
        StopTracking(false);
        break;
    }
    const auto result = OnMouseMessage(message, wParam, lParam);
    return result ? *result : CControlBar::WindowProc(message, wParam, lParam);
}

void CSizingControlBar::OnNcCalcSize(RECT& rect) {
    DWORD style = GetBarStyle() | CBRS_BORDER_ANY;
    m_edge = {};
    if (m_side) {
        CRect client = FromWin(rect);
        m_edge = TakeStrip(client, Opposite(*m_side), {kEdgeWidth, kEdgeWidth}).Moved(-rect.left, -rect.top);
        rect = ToWin(client);
        style &= ~BorderOf(Opposite(*m_side));
    }
    SetBarStyle(style);
}

void CSizingControlBar::OnNcPaint() {
    if (m_edge.IsEmpty())
        return;
    CWindowDC dc(Handle());
    dc.FillSolidRect(m_edge, GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(m_edge, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void CSizingControlBar::OnWindowPosChanged(const WINDOWPOS& change) {
    const bool hasAllBorders = (GetBarStyle() & CBRS_BORDER_ANY) == CBRS_BORDER_ANY;
    if (m_recalculating || (GetDockSide() == m_side && (change.flags & SWP_NOSIZE) && !hasAllBorders))
        return;
    const ScopedValue recalculating(m_recalculating, true);
    m_side = GetDockSide();
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

std::optional<LRESULT> CSizingControlBar::OnMouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const CPoint point = PointFromParam(lParam);
    const bool canDock = m_side || IsFloating();
    if (message == WM_NCHITTEST && IsOnEdge(point))
        return HTSIZE;
    if (message == WM_SETCURSOR && LOWORD(lParam) == HTSIZE && !m_tracker) {
        SetCursor(LoadCursorA(nullptr, IsHorz() ? IDC_SIZENS : IDC_SIZEWE));
        return TRUE;
    }

    if (message == WM_NCLBUTTONDOWN && wParam == HTSIZE && m_side)
        StartTracking();
    else if (message == WM_MOUSEMOVE && m_tracker)
        MoveTracker(ClientToWnd(point));
    else if (message == WM_LBUTTONUP && m_tracker)
        StopTracking(true);
    else if (message == WM_LBUTTONDOWN && canDock)
        GetDockContext().StartDrag(ToScreen(point));
    else if (message == WM_LBUTTONDBLCLK && canDock)
        GetDockContext().ToggleDocking();
    else
        return std::nullopt;
    return 0;
}

bool CSizingControlBar::IsOnEdge(CPoint screen) const {
    const CRect window = GetWindowRect();
    return m_edge.Moved(window.left, window.top).Contains(screen);
}

void CSizingControlBar::StartTracking() {
    if (m_tracker || !m_side)
        return;
    SetCapture(Handle());
    RedrawWindow(Handle(), nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
    LockWindowUpdate(GetDockingFrame()->Handle());

    m_tracker = Tracker{m_edge, m_edge.Center()};
    if (!IsHorz())
        m_tracker->rect.bottom -= kOverhang;
    OnInvertTracker(m_tracker->rect);
}

void CSizingControlBar::MoveTracker(CPoint pointer) {
    CRect& rect = m_tracker->rect;
    const CSize distance = pointer - rect.Center();
    OnInvertTracker(rect);
    rect = IsHorz() ? rect.Moved(0, distance.cy) : rect.Moved(distance.cx, 0);
    OnInvertTracker(rect);
}

void CSizingControlBar::StopTracking(bool accept) {
    const auto tracker = std::exchange(m_tracker, std::nullopt);
    if (!tracker)
        return;
    OnInvertTracker(tracker->rect);
    LockWindowUpdate(nullptr);
    if (GetCapture() == Handle())
        ReleaseCapture();
    if (accept && m_side)
        Resize(tracker->rect.Center() - tracker->start);
}

void CSizingControlBar::Resize(CSize trackerMoved) {
    CDockingFrame& frame = *GetDockingFrame();
    const CSize room = frame.GetClientRect().Size();
    const int moved = IsHorz() ? trackerMoved.cy : trackerMoved.cx;
    const int growth = m_side == DockSide::Top || m_side == DockSide::Left ? moved : -moved;
    int& extent = IsHorz() ? m_dockedHeight : m_dockedWidth;
    extent = std::max(extent + std::min(growth, IsHorz() ? room.cy : room.cx), kMinimumExtent);
    frame.DelayRecalcLayout();
}

void CSizingControlBar::OnInvertTracker(const CRect& rect) {
    if (const CDockingFrame* frame = GetDockingFrame()) {
        const CSize offset = GetWindowRect().TopLeft() - frame->GetWindowRect().TopLeft();
        CWindowDC(frame->Handle()).InvertHalftone(rect.Inflated(-1, -1).Moved(offset.cx, offset.cy));
    }
}
