#pragma once

#include "framework/desktop/GapSearch.h"
#include "platform/desktop/MDIChildWnd.h"

/// A child window answers this with 1 to be scaled with a CBrannowMainFrame.
constexpr UINT WM_SCALESWITHFRAME = WM_USER;

/// Such a window's rectangle is the system's business.
inline bool IsMinimizedOrMaximized(CWindow window) {
    return window.GetStyle() & (WS_MINIMIZE | WS_MAXIMIZE);
}

/// A child frame that opens in the largest gap between its siblings, and has a caption button to move there again.
/// While it is sized with Shift held, the adjoining edges of its siblings follow.
class FRAMEWORK_API CBrannowChildFrame : public CMDIChildWnd {
public:
    bool Create(CMDIFrameWnd& parent, CMultiDocTemplate& docTemplate, CDocument* document) override;
    void OnUpdateFrameTitle(bool addToTitle) override;

    /// The gap to move into, in the parent's client coordinates.
    std::optional<CRect> CalculateOptimizedRect() const;
    void FitToGap();
    void PaintExtraButton();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(CSize client) override;

    void SetGapRules(GapRules rules) { m_gapRules = rules; }

private:
    std::vector<CWindow> Siblings() const;
    void MoveSiblingsAlong(const WINDOWPOS& change);

    /// Whether the message was for the caption button alone.
    bool HandleButtonMessage(UINT message, LPARAM lParam);
    bool IsOnButton(CPoint screen) const;
    void SetPressed(bool pressed);

    GapRules m_gapRules;
    std::optional<CRect> m_lastRect;  ///< None until the creation is over.
    bool m_pressed = false;
    bool m_tracking = false;
    bool m_hasGap = false;
    bool m_moving = false;  ///< The frame is moving itself or its siblings.
};
