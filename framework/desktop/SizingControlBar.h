#pragma once

#include "framework/Export.h"
#include "platform/desktop/ControlBar.h"

/// A control bar that fills its side of the frame. While it is docked, the user sizes it by the edge that faces the
/// middle of the frame.
class FRAMEWORK_API CSizingControlBar : public CControlBar {
public:
    /// `style` holds window and bar styles. The size serves for both ways of docking and for floating.
    virtual bool Create(HWND parent, CSize size, int id, DWORD style);
    virtual bool Create(HWND parent, const std::string& title, CSize size, int id, DWORD style);

    CSize CalcFixedLayout(bool stretch, bool horizontal) override;
    CSize CalcDynamicLayout(int length, DWORD mode) override;
    void OnUpdateCmdUI(CDockingFrame& target, bool disableIfNoHandler) override;

    /// Whether the bar is docked at the top or the bottom.
    bool IsHorz() const { return m_side && IsHorizontal(*m_side); }
    // These hold at any side; GetDockSide tells the sides apart.
    bool IsTopDocked() const { return !IsFloating(); }
    bool IsBottomDocked() const { return !IsFloating(); }
    bool IsLeftDocked() const { return !IsFloating(); }
    bool IsRightDocked() const { return !IsFloating(); }
    bool IsHorzDocked() const { return !IsFloating(); }
    bool IsVertDocked() const { return !IsFloating(); }

    int GetMinExt() const { return 10; }
    /// The window that the layout of a derived bar fits into GetChildRect.
    void SetChild(CWindow child) { m_child = child; }
    CRect GetChildRect() const;
    /// The edge is there at every side, so this has nothing to do.
    void EnableDockingOnSizeBar(DWORD /*sides*/) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CWindow GetChild() const { return m_child; }
    [[nodiscard]] CPoint ClientToWnd(CPoint point) const;

    void StartTracking();
    void StopTracking(bool accept);
    /// The rectangle is in the bar's window coordinates.
    void OnInvertTracker(const CRect& rect);

private:
    struct Tracker {
        CRect rect;
        CPoint start;  ///< The middle of the edge.
    };

    void OnNcCalcSize(RECT& rect);
    void OnNcPaint();
    void OnWindowPosChanged(const WINDOWPOS& change);
    /// The result, when the message concerned the edge or the docking.
    std::optional<LRESULT> OnMouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool IsOnEdge(CPoint screen) const;
    void MoveTracker(CPoint pointer);
    void Resize(CSize trackerMoved);

    int m_dockedHeight = 200;
    int m_dockedWidth = 200;
    CSize m_floatingSize{200, 200};
    std::optional<DockSide> m_side;  ///< At which the bar was laid out last.
    CRect m_edge;                    ///< In window coordinates.
    std::optional<Tracker> m_tracker;
    bool m_recalculating = false;
    CWindow m_child;
};
