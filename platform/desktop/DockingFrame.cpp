/*
 * Shares out a frame's client area and hands docking requests to the dock context of the bar
 * concerned. Docking, floating and showing a bar through the frame each end in RecalcLayout, which
 * works from the outside in: bars lying directly in the frame, then the dock bars, then the client
 * window. DelayRecalcLayout only sets a flag, which the next idle message turns into a layout.
 */
#include "platform/desktop/DockingFrame.h"

#include "platform/desktop/WinApp.h"

bool CDockingFrame::CanDock(const CControlBar& bar, DockSide side) const {
    // The frame and the bar must both allow the side.
    return m_dockingSides & bar.GetDockingSides() & AlignmentOf(side);
}

CDockBar& CDockingFrame::GetDockBar(DockSide side) {
    // The array follows the order of kDockSides, not the values of the enumeration.
    return m_dockBars.at(std::ranges::find(kDockSides, side) - kDockSides.begin());
}

void CDockingFrame::DockControlBar(CControlBar& bar, DockSide side, std::optional<CPoint> at) {
    bar.GetDockContext().Dock(GetDockBar(side), at);
    RecalcLayout();
}

void CDockingFrame::FloatControlBar(CControlBar& bar, CPoint at) {
    bar.GetDockContext().Float(at);
    RecalcLayout();
}

void CDockingFrame::ShowControlBar(CControlBar& bar, bool show) {
    const int command = show ? SW_SHOWNA : SW_HIDE;
    bar.Show(command);
    if (bar.IsFloating())
        bar.Parent().Show(command);
    RecalcLayout();
}

void CDockingFrame::RecalcLayout() {
    // Cleared before the work, so that a request made during the layout leads to another one.
    m_layoutPending = false;
    if (IsIconic(Handle()))
        return;

    CRect rest = GetClientRect();
    for (CControlBar* bar : FindChildren<CControlBar>(*this)) {
        // Each bar shrinks the rectangle for those after it, so their order decides who gets the
        // corners.
        if (const auto side = SideOf(bar->GetBarStyle()); side && bar->IsShown())
            bar->Move(TakeStrip(rest, *side, bar->CalcFixedLayout(true, IsHorizontal(*side))));
    }
    for (CDockBar& dockBar : m_dockBars)
        dockBar.LayOut(rest);
    Item(kClientId).Move(rest);
}

CDocument* CDockingFrame::GetActiveDocument() const {
    const CDocumentView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

LRESULT CDockingFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The default handling of WM_CLOSE would destroy the window; here OnClose alone decides.
    if (message == WM_CLOSE) {
        OnClose();
        return 0;
    }
    if (message == WM_IDLEUPDATECMDUI && m_layoutPending)
        RecalcLayout();
    return CWnd::WindowProc(message, wParam, lParam);
}

bool CDockingFrame::OnCreate() {
    // Stops at the first dock bar that can't be created and reports failure.
    return std::ranges::all_of(kDockSides, [this](DockSide side) { return GetDockBar(side).Create(Handle(), side); });
}

bool CDockingFrame::OnCommand(int id, int code, HWND control) {
    CDocumentView* view = GetActiveView();
    return view && view->RouteCommand(id, code, control);
}

bool CDockingFrame::PreCreateWindow(WindowOptions& options) {
    if (!options.className)
        options.className = RegisterWindowClass("VeldaDockingFrame", CS_DBLCLKS);
    return true;
}

void CDockingFrame::LoadFrameIcon(UINT resourceId) {
    // If the icon can't be loaded, the window keeps the one it has.
    if (const HICON icon = LoadIconA(GetAppModule(), MAKEINTRESOURCEA(resourceId)))
        Send(WM_SETICON, ICON_BIG, icon);
}
