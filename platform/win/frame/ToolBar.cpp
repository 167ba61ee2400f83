#include "platform/win/frame/ToolBar.h"

#include "platform/win/DC.h"

namespace {

constexpr Color kTransparentColor = MakeColor(255, 0, 255);
constexpr int kToolTipDelay = 500;
constexpr int kIndent = 4;

}  // namespace

bool CToolBar::Create(HWND parent, int id, const std::string& title) {
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NORESIZE |
                             CCS_NOPARENTALIGN | CCS_NODIVIDER;
    if (!CWnd::Create({.className = TOOLBARCLASSNAMEA, .title = title, .style = kStyle, .parent = parent, .id = id}))
        return false;

    m_images.reset(ImageList_Create(kImageSize.cx, kImageSize.cy, ILC_COLOR24 | ILC_MASK, 0, 1));
    Send(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    Send(TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    Send(TB_SETIMAGELIST, 0, m_images.get());
    Send(TB_SETINDENT, kIndent);
    ToolTips().Send(TTM_SETDELAYTIME, TTDT_AUTOMATIC, kToolTipDelay);
    return true;
}

void CToolBar::AddButton(int command, std::string tip, HINSTANCE module) {
    const Unique<HBITMAP> picture(LoadBitmapA(module, MAKEINTRESOURCEA(command)));
    TBBUTTON button{};
    button.iBitmap = picture ? ImageList_AddMasked(m_images.get(), picture.get(), kTransparentColor) : I_IMAGENONE;
    button.idCommand = command;
    button.fsState = TBSTATE_ENABLED;
    button.iString = -1;
    Send(TB_ADDBUTTONSA, 1, &button);

    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = Handle();
    tool.uId = command;
    tool.lpszText = tip.data();
    ToolTips().Send(TTM_UPDATETIPTEXTA, 0, &tool);
}

void CToolBar::AddSeparator() {
    TBBUTTON separator{};
    separator.fsStyle = BTNS_SEP;
    Send(TB_ADDBUTTONSA, 1, &separator);
}

void CToolBar::SetDropDownButton(int command) {
    TBBUTTONINFOA info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_STYLE;
    info.fsStyle = BTNS_GROUP | BTNS_DROPDOWN;
    Send(TB_SETBUTTONINFOA, command, &info);
}

int CToolBar::GetCommand(int index) const {
    TBBUTTON button{};
    return index >= 0 && Send(TB_GETBUTTON, index, &button) ? button.idCommand : 0;
}

int CToolBar::GetCommandAt(CPoint point) const {
    POINT position = ToWin(point);
    return GetCommand(static_cast<int>(Send(TB_HITTEST, 0, &position)));
}

CRect CToolBar::GetButtonRect(int command) const {
    RECT rect{};
    Send(TB_GETRECT, command, &rect);
    return FromWin(rect);
}

ButtonState CToolBar::GetButtonState(int command) const {
    return {Send(TB_ISBUTTONENABLED, command) != 0, Send(TB_ISBUTTONCHECKED, command) != 0};
}

void CToolBar::SetButtonState(int command, ButtonState state) {
    if (state != GetButtonState(command))
        Send(TB_SETSTATE, command, (state.enabled ? TBSTATE_ENABLED : 0) | (state.checked ? TBSTATE_CHECKED : 0));
}

LRESULT CToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_ERASEBKGND)
        return CWnd::WindowProc(message, wParam, lParam);

    // A flat bar would leave this to its parent.
    RECT client = ToWin(GetClientRect());
    DrawEdge(reinterpret_cast<HDC>(wParam), &client, EDGE_ETCHED, BF_BOTTOM | BF_MIDDLE);
    return TRUE;
}
