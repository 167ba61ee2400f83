#include "platform/desktop/FloatingFrame.h"

#include "platform/desktop/DockingFrame.h"

void CFloatingFrame::Open(CWindow owner, CPoint at) {
    const CRect rect = CRect::FromSize(at, CalcSize());
    if (HasWindow())
        Move(rect);
    else if (!Create({.style = FrameStyle(), .exStyle = WS_EX_TOOLWINDOW, .rect = rect, .parent = owner.Handle()}))
        return;
    SetText(m_bar.GetText());
    SetParent(m_bar.Handle(), Handle());
    const CSize size = GetClientRect().Size();
    SetWindowPos(m_bar.Handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (m_bar.IsShown())
        Show(SW_SHOWNA);
}

CSize CFloatingFrame::CalcSize() const {
    return AddFrame(m_bar.CalcFloatingSize());
}

LRESULT CFloatingFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) {
        m_bar.GetDockContext().StartDrag(PointFromParam(lParam));
    } else if (message == WM_NCLBUTTONDBLCLK && wParam == HTCAPTION) {
        m_bar.GetDockContext().ToggleDocking();
    } else if (message == WM_CLOSE) {
        if (CDockingFrame* frame = m_bar.GetDockingFrame())
            frame->ShowControlBar(m_bar, false);
    } else {
        return CWnd::WindowProc(message, wParam, lParam);
    }
    return 0;
}

void CFloatingFrame::OnSize(CSize client) {
    if (!m_bar.IsFloating())
        return;
    const int width = m_bar.CalcDynamicLayout(client.cx, LM_HORZ).cx;
    m_bar.CalcDynamicLayout(client.cy, LM_HORZ | LM_LENGTHY);
    const CSize size = m_bar.CalcDynamicLayout(width, LM_HORZ | LM_COMMIT);
    m_bar.Move(CRect::FromSize({}, size));
    if (size.cx > client.cx || size.cy > client.cy)
        Move(CRect::FromSize(GetWindowRect().TopLeft(), AddFrame(size)));
}

DWORD CFloatingFrame::FrameStyle() const {
    const DWORD sizing = m_bar.GetBarStyle() & CBRS_SIZE_DYNAMIC ? WS_THICKFRAME : 0;
    return HasWindow() ? GetStyle() : WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | sizing;
}

CSize CFloatingFrame::AddFrame(CSize client) const {
    RECT rect = ToWin(CRect::FromSize({}, client));
    AdjustWindowRectEx(&rect, FrameStyle(), FALSE, WS_EX_TOOLWINDOW);
    return FromWin(rect).Size();
}
