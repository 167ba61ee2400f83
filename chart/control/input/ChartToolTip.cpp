/*
 * Runs a tooltip window with a single tool, a small square that is moved along with the mouse.
 * Leaving the square hides the tip, and resting in the new one makes the window ask for a text,
 * which OnNotify supplies from the signal under the mouse after the host had a chance to change
 * it. Create has to come first, and settings that change before it are taken over when it runs.
 */
#include "chart/control/input/ChartToolTip.h"

#include <commctrl.h>

#include "chart/control/ZYNChartCtrl.h"
#include "chart/objects/Rectangles.h"

namespace {

// Together with the control's window this number identifies the tool, so adding it and moving it
// must use the same one.
constexpr UINT_PTR kToolId = 100;
// In pixels to each side: at (100, 50) the square runs from 90 to 110 and from 40 to 60.
constexpr int kToolReach = 10;

}  // namespace

// The callback keeps this pointer, so the object must stay where it was built.
CChartToolTip::CChartToolTip(CZYNChartCtrl& control)
    : m_control(control), m_font({"MS Sans Serif", 8}, [this] { OnFontChanged(); }) {}

void CChartToolTip::Create() {
    InitCommonControls();
    // TTS_NOPREFIX keeps an ampersand in a signal's name from being dropped.
    m_window.Create({.className = TOOLTIPS_CLASSA, .style = WS_POPUP | TTS_NOPREFIX, .parent = m_control.Handle()});
    SendTool(TTM_ADDTOOLA);
    ApplySettings();
}

void CChartToolTip::SetFont(const ComPtr<IFontDisp>& font) {
    m_font.SetFontDispatch(font);
    OnFontChanged();
}

void CChartToolTip::OnFontChanged() {
    ApplySettings();
    m_control.SetModifiedFlag();
}

void CChartToolTip::ApplySettings() {
    // The font can change before the window exists; Create calls this again.
    if (!m_window.HasWindow())
        return;
    const OutputScale& scale = m_control.Renderer().Scale();
    // Also undoes Suspend, but only if the tips are switched on.
    m_window.Send(TTM_ACTIVATE, m_control.Settings().showToolTips);
    m_window.Send(TTM_SETDELAYTIME, TTDT_AUTOMATIC, LPARAM{m_control.Settings().toolTipDelay});
    m_window.SetFont(m_font.GetFontHandle(scale.logical, scale.himetric));
}

void CChartToolTip::Suspend() {
    m_window.Send(TTM_ACTIVATE, FALSE);
}

void CChartToolTip::SendTool(UINT message) {
    TOOLINFOA tool{};
    // The size without the later fields, as older common controls refuse the full structure.
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = m_control.Handle();
    tool.uId = kToolId;
    tool.rect = ToWin(m_toolRect);
    // No text is stored; the window asks for it with TTN_NEEDTEXTA each time.
    tool.lpszText = LPSTR_TEXTCALLBACKA;
    m_window.Send(message, 0, &tool);
}

void CChartToolTip::Relay(CPoint point, KeyFlags flags) {
    // Rebuilds the mouse message, with client coordinates in its parameter and screen coordinates
    // in its point, as a MSG has them.
    MSG move{
        m_control.Handle(), WM_MOUSEMOVE, flags, MAKELPARAM(point.x, point.y), 0, ToWin(m_control.ToScreen(point))};
    m_window.Send(TTM_RELAYEVENT, 0, &move);
}

void CChartToolTip::OnMouseMove(CPoint point, KeyFlags flags) {
    if (!m_control.Settings().showToolTips)
        return;
    if (!m_toolRect.Contains(point)) {
        Relay(point, flags);  // Leaving the tool hides its tip.
        m_toolRect = CRect::FromCorners(point, point).Inflated(kToolReach, kToolReach);
        SendTool(TTM_NEWTOOLRECTA);
    }
    // Sent again after the square has moved, so that the window finds the mouse inside it and
    // starts the delay.
    Relay(point, flags);
}

/// The name of the signal under the mouse, or what the host makes of it.
std::string CChartToolTip::AskText() {
    const CPoint point = m_control.Mouse().GetLastPosition();
    const ChartItem item = m_control.Content().HitTest(point, {.plotOnly = true, .includeNonInteractive = true});
    const CQZDiagram* diagram = m_control.Content().GetDiagram(item.diagram);
    const CQZSignal* signal = diagram ? diagram->GetSignal(item.signal) : nullptr;
    if (!signal || !PtInRectNormalized(point, diagram->Layout().plot) || signal->GetName().empty())
        return {};

    // The host may put another string in place of this one through the pointer. Ownership is
    // therefore given up before the event, and whatever is there afterwards is taken back and
    // freed.
    BSTR text = MakeBstr(signal->GetName()).release();
    m_control.Fire(ChartEvent::ToolTip, Saturate<short>(item.diagram), Saturate<short>(item.signal), &text);
    return FromBstr(UniqueBstr(text).get());
}

bool CChartToolTip::OnNotify(NMHDR& header) {
    if (header.code != TTN_NEEDTEXTA)
        return false;
    const std::string text = AskText();
    if (text.empty())
        return false;

    auto& request = reinterpret_cast<NMTTDISPINFOA&>(header);
    // Cuts a long text to leave room for the terminator: of 100 characters the 80-byte buffer
    // takes 79. copy returns the number copied, which is where the zero goes.
    request.szText[text.copy(request.szText, sizeof request.szText - 1)] = '\0';
    // Brings the tip to the front without moving it or taking the focus.
    SetWindowPos(header.hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    return true;
}
