/*
 * Implements what control bars share: styles, borders, tooltips, the state of their controls and
 * the way to their frame. WindowProc offers every message to the dock context first, so a running
 * drag takes mouse moves and the button's release before the bar sees them. Commands and idle
 * updates go through GetDockingFrame, which searches the ancestors of a docked bar but uses the
 * remembered owner of a floating one.
 */
#include "platform/desktop/ControlBar.h"

#include <commctrl.h>

#include <utility>

#include "platform/base/Text.h"
#include "platform/desktop/WinApp.h"

CControlBar::~CControlBar() {
    // Destroying the window sends messages that use m_dockContext, so it has to happen before the
    // members are gone.
    DestroyWindow();
}

void CControlBar::SetBarStyle(DWORD style) {
    // UpdateToolTips creates the window anew if the bit comes back.
    if (!(style & CBRS_TOOLTIPS))
        m_toolTips.DestroyWindow();
    style &= CBRS_ALL;
    // The new style is stored before the call, so an override already sees it through GetBarStyle.
    // An unchanged style causes no call.
    if (style != m_barStyle)
        OnBarStyleChange(std::exchange(m_barStyle, style), style);
}

CDockingFrame* CControlBar::GetDockingFrame() const {
    return IsFloating() ? m_dockContext.GetFloatingOwner() : FindAncestor<CDockingFrame>(*this);
}

std::optional<DockSide> CControlBar::GetDockSide() const {
    const auto* dockBar = ObjectOf<CDockBar>(Parent());
    return dockBar ? std::optional(dockBar->Side()) : std::nullopt;
}

bool CControlBar::IsFloating() const {
    return ObjectOf<CFloatingFrame>(Parent()) != nullptr;
}

CSize CControlBar::CalcDynamicLayout(int /*length*/, DWORD mode) {
    return CalcFixedLayout(mode & LM_STRETCH, mode & LM_HORZ);
}

CSize CControlBar::CalcDockedSize(DockSide side) {
    return CalcDynamicLayout(-1, IsHorizontal(side) ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK);
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_dockContext.HandleDragMessage(message, lParam))
        return 0;
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(Handle());
        DrawBorders(dc);
        return 0;
    }
    case WM_SIZE:
        Invalidate();  // The borders move with the size.
        break;
    case WM_IDLEUPDATECMDUI:
        if (CDockingFrame* frame = GetDockingFrame(); frame && IsWindowVisible(Handle())) {
            OnUpdateCmdUI(*frame, false);
            UpdateToolTips();
        }
        break;
    case WM_CREATE:
    case WM_DESTROY:
        // The layout waits for idle time, because the bar is still being created or destroyed
        // during this message.
        if (CDockingFrame* frame = GetDockingFrame())
            frame->DelayRecalcLayout();
        if (IsFloating())
            Parent().Show(SW_HIDE);
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

bool CControlBar::OnCommand(int id, int code, HWND control) {
    if (const CDockingFrame* frame = GetDockingFrame())
        frame->Send(WM_COMMAND, MAKEWPARAM(id, code), control);
    return true;
}

void CControlBar::UpdateDialogControls(CDockingFrame& target, bool disableIfNoHandler) {
    for (const CWindow control : Children()) {
        const int id = GetDlgCtrlID(control.Handle());
        // Id 0 is not looked up, so such a control counts as one without an answer.
        const auto state = id != 0 ? target.GetCommandState(id) : std::nullopt;
        const bool isButton = control.Send(WM_GETDLGCODE) & DLGC_BUTTON;
        // Without a state the argument is false, so the same call also disables buttons that
        // nobody answers for.
        if (state || (disableIfNoHandler && isButton))
            control.Enable(state && state->enabled);
        // A command may have no check state at all; the button's mark then stays as it is.
        if (state && state->checked && isButton)
            control.Send(BM_SETCHECK, *state->checked);
    }
}

void CControlBar::DrawBorders(CDC& dc) const {
    if (IsFloating())
        return;
    const auto edge = [this](DWORD border, UINT flag) { return m_barStyle & border ? flag : 0; };
    RECT rect = ToWin(GetClientRect());
    DrawEdge(dc.Handle(), &rect, EDGE_ETCHED,
             edge(CBRS_BORDER_LEFT, BF_LEFT) | edge(CBRS_BORDER_TOP, BF_TOP) | edge(CBRS_BORDER_RIGHT, BF_RIGHT) |
                 edge(CBRS_BORDER_BOTTOM, BF_BOTTOM));
}

void CControlBar::UpdateToolTips() {
    if (!(m_barStyle & CBRS_TOOLTIPS))
        return;
    if (!m_toolTips.HasWindow()) {
        InitCommonControls();
        m_toolTips.Create({.className = TOOLTIPS_CLASSA, .style = WS_POPUP | TTS_ALWAYSTIP, .parent = Handle()});
    }
    for (const CWindow control : Children()) {
        const std::string text = LoadAppString(GetDlgCtrlID(control.Handle()));
        const auto lines = Split(text, '\n');
        TTTOOLINFOA tool{};
        // Older versions of the common controls refuse the larger current structure.
        tool.cbSize = TTTOOLINFOA_V1_SIZE;
        tool.hwnd = Handle();
        tool.uId = reinterpret_cast<UINT_PTR>(control.Handle());
        // This runs at every idle update, so controls that are registered already are skipped. A
        // string such as "Opens a file\nOpen" gives the tip "Open"; one without a second line
        // gives none.
        if (lines.size() < 2 || m_toolTips.Send(TTM_GETTOOLINFOA, 0, &tool))
            continue;
        std::string tip(lines[1]);
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.lpszText = tip.data();
        m_toolTips.Send(TTM_ADDTOOLA, 0, &tool);
    }
}
