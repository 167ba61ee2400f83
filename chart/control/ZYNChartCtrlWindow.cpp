// Hands the messages of the control's window to its components.

#include "chart/control/ZYNChartCtrl.h"

namespace {

constexpr UINT WM_KEYF1 = 0x004D;

}  // namespace

LRESULT CZYNChartCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        // The base class's answer is kept and the keyboard's codes are added to it.
        return COleControl::WindowProc(message, wParam, lParam) | m_keyboard.GetDialogCode();
    case WM_SETCURSOR:
        // TRUE ends the cursor handling; otherwise the default handling could replace the cursor
        // just set.
        return m_mouse.OnSetCursor() ? TRUE : COleControl::WindowProc(message, wParam, lParam);
    case WM_SIZE: {
        // Spans all that the base class does in response to the new size.
        const ModuleLock lock;
        return COleControl::WindowProc(message, wParam, lParam);
    }
    default:
        // False from HandleInput does not mean that nothing happened: the base class then sees the
        // message as well.
        return HandleInput(message, wParam, lParam) ? 0 : COleControl::WindowProc(message, wParam, lParam);
    }
}

/// True when the message needs no further handling.
bool CZYNChartCtrl::HandleInput(UINT message, WPARAM wParam, LPARAM lParam) {
    // Decoded for all messages alike, but meaningful only where a case uses it. The point is in
    // client coordinates for mouse messages and in screen coordinates for WM_CONTEXTMENU, which
    // gives (-1, -1) when it comes from the keyboard.
    const CPoint point = PointFromParam(lParam);
    const auto flags = static_cast<KeyFlags>(wParam);
    switch (message) {
    case WM_LBUTTONDOWN:
        m_mouse.OnLButtonDown(point, flags);
        return false;
    case WM_RBUTTONDOWN:
        m_mouse.OnRButtonDown(point, flags);
        return false;
    case WM_LBUTTONUP:
        m_mouse.OnLButtonUp(point, flags);
        return true;
    case WM_MOUSEMOVE:
        m_mouse.OnMouseMove(point, flags);
        return true;
    case WM_LBUTTONDBLCLK:
        m_mouse.OnLButtonDblClk(point);
        return true;
    case WM_CAPTURECHANGED:
        // Once the capture is lost, the button release may go to another window, so the rubber
        // band can't wait for it.
        m_mouse.CancelRubberBand();
        return true;
    case WM_CONTEXTMENU:
        m_contextMenu.OnContextMenu(point);
        return true;
    case WM_KEYDOWN:
        m_keyboard.OnKeyDown(static_cast<int>(wParam));
        return false;
    case WM_KEYF1:
        Fire(ChartEvent::Help);
        return false;
    case WM_SETFOCUS:
        m_keyboard.OnSetFocus();
        return false;
    case WM_KILLFOCUS:
        m_keyboard.OnKillFocus();
        return false;
    case WM_HSCROLL:
        // Only the scroll code in the low word is passed on, not the thumb position in the high
        // word.
        m_xRange.OnHScroll(static_cast<ScrollCode>(LOWORD(wParam)));
        return true;
    case WM_VSCROLL:
        m_screen.OnVScroll(static_cast<ScrollCode>(LOWORD(wParam)));
        return true;
    default:
        return false;
    }
}

bool CZYNChartCtrl::OnCreate() {
    SetRedrawLevel(Redraw::Layout);  // A new window has no scroll bars yet.
    m_toolTip.Create();
    return true;
}

void CZYNChartCtrl::OnDestroy() {
    m_mouse.CancelRubberBand();
    m_toolTip.Destroy();
}

bool CZYNChartCtrl::OnCommand(int id, int /*code*/, HWND /*control*/) {
    return m_contextMenu.OnCommand(id);
}

// Zero is an answer to the sender, while an empty optional says that the tooltip did not take the
// notification.
std::optional<LRESULT> CZYNChartCtrl::OnNotify(NMHDR& header) {
    return m_toolTip.OnNotify(header) ? std::optional<LRESULT>(0) : std::nullopt;
}
