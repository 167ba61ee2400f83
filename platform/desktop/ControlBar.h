#pragma once

#include "platform/desktop/DockContext.h"
#include "platform/win/DC.h"

class CDockingFrame;

// What CalcDynamicLayout is asked for.
constexpr DWORD LM_STRETCH = 0x1;    ///< The size when stretched along the whole side.
constexpr DWORD LM_HORZ = 0x2;       ///< The bar lies horizontally.
constexpr DWORD LM_MRUWIDTH = 0x4;   ///< The size with which it floated last.
constexpr DWORD LM_HORZDOCK = 0x8;   ///< The size when docked at the top or the bottom.
constexpr DWORD LM_VERTDOCK = 0x10;  ///< The size when docked at the left or the right.
constexpr DWORD LM_LENGTHY = 0x20;   ///< The length is a height, not a width.
constexpr DWORD LM_COMMIT = 0x40;    ///< The length is to be kept.

/// A bar of a docking frame. It lies at the side of its style until the frame docks it or lets it float.
class DESKTOP_API CControlBar : public CWnd {
public:
    CControlBar() : m_dockContext(*this) {}
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_barStyle; }
    /// Keeps the CBRS_ bits. A tooltip is the second line of the application's string with the control's id.
    void SetBarStyle(DWORD style);

    /// Lets the user dock the bar at the sides given as CBRS_ALIGN_ bits.
    void EnableDocking(DWORD sides) { m_dockingSides = sides; }
    DWORD GetDockingSides() const { return m_dockingSides; }
    CDockContext& GetDockContext() { return m_dockContext; }
    CDockingFrame* GetDockingFrame() const;
    /// None unless the bar lies in a dock bar.
    std::optional<DockSide> GetDockSide() const;
    bool IsFloating() const;
    bool IsShown() const { return GetStyle() & WS_VISIBLE; }

    virtual CSize CalcFixedLayout(bool stretch, bool horizontal) = 0;
    virtual CSize CalcDynamicLayout(int length, DWORD mode);
    CSize CalcDockedSize(DockSide side);
    CSize CalcFloatingSize() { return CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH); }

    /// Comes at idle time while the bar is visible.
    virtual void OnUpdateCmdUI(CDockingFrame& target, bool disableIfNoHandler) = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    /// Passes the commands of the bar's controls to the frame.
    bool OnCommand(int id, int code, HWND control) override;
    virtual void OnBarStyleChange(DWORD /*oldStyle*/, DWORD /*newStyle*/) {}

    /// Enables and checks the bar's controls as the frame says. Only buttons are disabled for want of an answer.
    void UpdateDialogControls(CDockingFrame& target, bool disableIfNoHandler);

private:
    void DrawBorders(CDC& dc) const;
    void UpdateToolTips();

    DWORD m_barStyle = 0;
    DWORD m_dockingSides = 0;
    CDockContext m_dockContext;
    CWnd m_toolTips;
};
