#pragma once

#include "platform/desktop/Export.h"
#include "platform/win/Wnd.h"

class CControlBar;

/// The small window around a floating bar. Its caption drags the bar, and closing it hides the bar.
class DESKTOP_API CFloatingFrame : public CWnd {
public:
    explicit CFloatingFrame(CControlBar& bar) : m_bar(bar) {}

    /// Takes the bar in, with the top left corner at a point of the screen.
    void Open(CWindow owner, CPoint at);
    /// The size of the window around the bar's floating size.
    CSize CalcSize() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(CSize client) override;

private:
    DWORD FrameStyle() const;
    CSize AddFrame(CSize client) const;

    CControlBar& m_bar;
};
