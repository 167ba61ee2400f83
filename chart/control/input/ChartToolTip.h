#pragma once

#include "chart/control/model/ChartContent.h"
#include "platform/ole/control/FontHolder.h"
#include "platform/win/Wnd.h"

class CZYNChartCtrl;

/// The tooltip that names the signal under the mouse.
class CChartToolTip {
public:
    explicit CChartToolTip(CZYNChartCtrl& control);

    /// With the control's window.
    void Create();
    void Destroy() { m_window.DestroyWindow(); }

    CFontHolder& Font() { return m_font; }
    void SetFont(const ComPtr<IFontDisp>& font);
    /// Takes over ShowToolTips, ToolTipDelay and the font.
    void ApplySettings();
    /// Until ApplySettings.
    void Suspend();

    /// In client pixels.
    void OnMouseMove(CPoint point, KeyFlags flags);
    /// True when it was the request for the text, and there is one.
    bool OnNotify(NMHDR& header);

private:
    void OnFontChanged();
    void SendTool(UINT message);
    void Relay(CPoint point, KeyFlags flags);
    std::string AskText();

    CZYNChartCtrl& m_control;
    CFontHolder m_font;
    CWnd m_window;
    CRect m_toolRect;  ///< The tip stays while the mouse is in here.
};
