/*
 * Holds docked bars as child windows and places them in rows. Insert sets a bar's position in the
 * Z order, and LayOut reads the rows back from the child windows through ShownBars, so there is no
 * separate list to keep in step. Hidden bars remain children but take no room.
 */
#include "platform/desktop/DockBar.h"

#include "platform/desktop/ControlBar.h"
#include "platform/desktop/WindowTree.h"

bool CDockBar::Create(HWND frame, DockSide side) {
    m_side = side;
    return CWnd::Create({.className = RegisterWindowClass("VeldaDockBar", 0, GetSysColorBrush(COLOR_BTNFACE)),
                         .style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                         .parent = frame,
                         .id = static_cast<int>(side)});
}

void CDockBar::Insert(CControlBar& bar, std::optional<CPoint> at) {
    // Becomes the last shown bar whose middle lies before the point. With rows centred at y 10 and
    // 30, a drop at y 20 lands between them; one before both middles keeps HWND_TOP and comes
    // first.
    HWND previous = HWND_TOP;
    for (const CControlBar* other : ShownBars()) {
        const CPoint middle = other->GetWindowRect().Center();
        if (other != &bar && (!at || (IsHorizontal(m_side) ? at->y > middle.y : at->x > middle.x)))
            previous = other->Handle();
    }
    SetParent(bar.Handle(), Handle());
    SetWindowPos(bar.Handle(), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CDockBar::LayOut(CRect& rest) {
    const std::vector<CControlBar*> bars = ShownBars();
    // Both extents are summed, but TakeStrip uses only the one across the side.
    CSize total;
    for (CControlBar* bar : bars) {
        const CSize size = bar->CalcDockedSize(m_side);
        total = {AddCoordinates(total.cx, size.cx), AddCoordinates(total.cy, size.cy)};
    }
    Move(TakeStrip(rest, m_side, total));

    // The bars are asked again, as their length may follow this window's. One that is longer overhangs at both ends.
    const CSize room = GetClientRect().Size();
    CPoint next;
    for (CControlBar* bar : bars) {
        const CSize size = bar->CalcDockedSize(m_side);
        // A bar of length 500 in a room of 400 starts at -50. A shorter one would give a positive
        // offset, which min turns into 0.
        const CPoint overhang{std::min(0, (room.cx - size.cx) / 2), std::min(0, (room.cy - size.cy) / 2)};
        bar->Move(
            CRect::FromSize(IsHorizontal(m_side) ? CPoint{overhang.x, next.y} : CPoint{next.x, overhang.y}, size));
        next = next + size;
    }
}

std::vector<CControlBar*> CDockBar::ShownBars() const {
    std::vector<CControlBar*> bars = FindChildren<CControlBar>(*this);
    std::erase_if(bars, [](const CControlBar* bar) { return !bar->IsShown(); });
    return bars;
}
