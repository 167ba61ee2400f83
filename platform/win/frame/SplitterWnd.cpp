#include "platform/win/frame/SplitterWnd.h"

#include "platform/win/DC.h"

namespace {

constexpr int kBarSize = 6;

}  // namespace

bool CSplitterWnd::CreatePanes(CView& first, CView& second) {
    const auto rects = PaneRects();
    if (!first.Create(Handle(), rects[0]) || !second.Create(Handle(), rects[1]))
        return false;
    m_panes = {CWindow(first.Handle()), CWindow(second.Handle())};
    return true;
}

int CSplitterWnd::BarPosition() const {
    return std::max(std::min(m_firstSize, Length() - kBarSize), 0);
}

CRect CSplitterWnd::Band(int from, int to) const {
    const CSize client = GetClientRect().Size();
    return m_split == Split::Rows ? CRect{0, from, client.cx, to} : CRect{from, 0, to, client.cy};
}

std::array<CRect, 2> CSplitterWnd::PaneRects() const {
    const int second = BarPosition() + kBarSize;
    return {Band(0, BarPosition()), Band(second, std::max(Length(), second))};
}

void CSplitterWnd::RecalcLayout() {
    const auto rects = PaneRects();
    m_panes[0].Move(rects[0]);
    m_panes[1].Move(rects[1]);
    Invalidate(false);
}

void CSplitterWnd::OnSize(CSize) {
    RecalcLayout();
}

void CSplitterWnd::Paint() {
    const CPaintDC dc(Handle());
    RECT bar = ToWin(Band(BarPosition(), BarPosition() + kBarSize));
    const UINT sides = m_split == Split::Rows ? BF_TOP | BF_BOTTOM : BF_LEFT | BF_RIGHT;
    DrawEdge(dc.Handle(), &bar, BDR_RAISEDINNER, sides | BF_MIDDLE);
}

// The panes cover everything but the bar, so whatever the mouse does here it does on the bar.
LRESULT CSplitterWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) != Handle())
            break;
        SetCursor(LoadCursorA(nullptr, m_split == Split::Rows ? IDC_SIZENS : IDC_SIZEWE));
        return TRUE;
    case WM_LBUTTONDOWN:
        SetCapture(Handle());
        m_grip = Along(PointFromParam(lParam)) - BarPosition();
        return 0;
    case WM_MOUSEMOVE:
        if (m_grip) {
            m_firstSize = std::min(Along(PointFromParam(lParam)) - *m_grip, Length() - kBarSize);
            RecalcLayout();
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_grip)
            ReleaseCapture();
        return 0;
    case WM_CAPTURECHANGED:
        m_grip.reset();
        return 0;
    }
    return CView::WindowProc(message, wParam, lParam);
}
