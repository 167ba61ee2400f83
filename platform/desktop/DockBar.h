#pragma once

#include "platform/desktop/DockSide.h"
#include "platform/desktop/Export.h"
#include "platform/win/Wnd.h"

class CControlBar;

/// The parent of the bars that are docked at one side of a frame. Each has a row of its own; their Z order is the order
/// of the rows, from the top or the left.
class DESKTOP_API CDockBar : public CWnd {
public:
    bool Create(HWND frame, DockSide side);

    DockSide Side() const { return m_side; }
    /// Makes the bar a child, in the row at a point of the screen or in the last.
    void Insert(CControlBar& bar, std::optional<CPoint> at);
    /// Takes its strip from the frame's free rectangle, and places its bars.
    void LayOut(CRect& rest);

private:
    std::vector<CControlBar*> ShownBars() const;

    DockSide m_side = DockSide::Top;
};
