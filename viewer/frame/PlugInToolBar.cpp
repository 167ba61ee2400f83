/*
 * Builds a frame's toolbar from a layout and keeps its buttons up to date by polling. A 50 ms
 * timer sends the frame one WM_UPDATE_TOOLBAR for each button, and the frame sets the states. The
 * polls and the mouse messages share m_mouseDown, which halts polling during a press. A press on
 * an enabled menu button opens its drop-down menu instead, and the chosen entry goes to the frame
 * as WM_COMMAND.
 */
#include "viewer/frame/PlugInToolBar.h"

#include "platform/win/Resources.h"
#include "platform/win/frame/Menu.h"
#include "viewer/frame/FrameResources.h"

namespace {

constexpr UINT_PTR kPollTimer = 1;
constexpr UINT kPollInterval = 50;

constexpr TextId kMenuEntries[] = {TEXT_ID(ID_ONE_SIGNAL_PER_DIAGRAM), TEXT_ID(ID_PHYSICAL_SORT),
                                   TEXT_ID(ID_OPTIMIZE_ALL), TEXT_ID(ID_OPTIMIZE_XAXIS), TEXT_ID(ID_OPTIMIZE_YAXIS)};

bool HasMenu(int button) {
    return button == ID_DIAGRAM_SORTING || button == ID_OPTIMIZE;
}

}  // namespace

bool CPlugInToolBar::Create(HWND frame, const ToolBarLayout& layout) {
    if (!CToolBar::Create(frame, IDC_TOOLBAR, layout.title))
        return false;
    for (const TextId button : layout.buttons) {
        if (button.id == ToolBarLayout::kSeparator.id)
            AddSeparator();
        else
            AddButton(button.id, LoadText(button));
        if (HasMenu(button.id))
            SetDropDownButton(button.id);
    }
    SetTimer(Handle(), kPollTimer, kPollInterval, nullptr);
    return true;
}

void CPlugInToolBar::PollStates() const {
    for (int index = 0; !m_mouseDown && index < GetButtonCount(); ++index)
        Parent().Send(WM_UPDATE_TOOLBAR, GetCommand(index));
}

void CPlugInToolBar::OnTimer(UINT_PTR id) {
    if (id == kPollTimer)
        PollStates();
}

LRESULT CPlugInToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        m_mouseDown = true;
        // A disabled menu button falls through to the base class like a plain one.
        if (const int button = GetCommandAt(PointFromParam(lParam));
            HasMenu(button) && GetButtonState(button).enabled) {
            ShowDropDownMenu(button);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        m_mouseDown = false;
        break;
    case WM_MOUSEMOVE:
        m_mouseDown = m_mouseDown && (wParam & MK_LBUTTON);  // It may have been released elsewhere.
        break;
    }
    return CToolBar::WindowProc(message, wParam, lParam);
}

void CPlugInToolBar::ShowDropDownMenu(int button) {
    const Unique<HMENU> menus = LoadResourceMenu(IDR_DROP_DOWN_MENUS);
    const CMenu menu = CMenu(menus.get()).SubMenu(button == ID_DIAGRAM_SORTING ? 0 : 1);
    for (const TextId entry : kMenuEntries)
        menu.SetCommandText(entry.id, LoadText(entry));
    // Asked at each opening, so the mark follows the sorting now in force.
    menu.CheckRadio(m_sortCommand());

    const CRect rect = GetButtonRect(button);
    // Track runs its own message loop, in which this toolbar can be destroyed. No member may be
    // touched afterwards unless the watch still finds the window alive.
    const CWndWatch watch(*this);
    const int command = menu.Track(Handle(), CRect::FromSize(ToScreen(rect.TopLeft()), rect.Size()));
    if (!watch.IsAlive())
        return;
    // The menu may have taken the button-up message, and polling would then stay halted.
    m_mouseDown = false;
    if (command != 0)
        Parent().Send(WM_COMMAND, command);
}
