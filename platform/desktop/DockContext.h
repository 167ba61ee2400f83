#pragma once

#include "platform/desktop/DockBar.h"
#include "platform/desktop/FloatingFrame.h"

class CDockingFrame;

/// Moves one control bar between the sides of its frame and a floating window, and remembers where it was.
class DESKTOP_API CDockContext {
public:
    explicit CDockContext(CControlBar& bar) : m_bar(bar), m_floatingFrame(bar) {}

    /// An outline follows the pointer from a point of the screen until the button is released. The bar docks at a side
    /// near the pointer; elsewhere, or with Control held, it floats. The right button cancels.
    void StartDrag(CPoint from);
    /// Between the last side and the last floating position.
    void ToggleDocking();

private:
    friend class CControlBar;
    friend class CDockingFrame;

    struct Drag {
        CPoint start;
        CSize grip;  ///< From the pointer to the corner of the floating window.
    };

    void Dock(CDockBar& dockBar, std::optional<CPoint> at);
    void Float(CPoint at);
    void RememberPlace();
    CDockingFrame* GetFloatingOwner() const;

    /// Whether the bar's message belonged to a drag.
    bool HandleDragMessage(UINT message, LPARAM lParam);
    void MoveOutline(CPoint pointer);
    void Drop(CPoint pointer);
    void EndDrag();
    std::optional<DockSide> SideAt(CPoint pointer) const;
    CRect DockedOutline(DockSide side) const;

    CControlBar& m_bar;
    CFloatingFrame m_floatingFrame;
    CWindow m_floatingOwner;
    std::optional<DockSide> m_lastSide;
    std::optional<CPoint> m_lastFloatingPosition;
    std::optional<Drag> m_drag;
    CWnd m_outline;  ///< Exists once the pointer has really moved.
};
