#pragma once

#include <array>

#include "platform/desktop/ControlBar.h"
#include "platform/desktop/DockBar.h"
#include "platform/desktop/DocumentView.h"
#include "platform/desktop/WindowTree.h"

// Window styles of frames.
constexpr DWORD FWS_PREFIXTITLE = 0x4000;  ///< The document's title comes before the program's.
constexpr DWORD FWS_ADDTOTITLE = 0x8000;   ///< The frame's title shows the document's.

struct CommandState {
    bool enabled = true;
    std::optional<bool> checked = {};
};

/// A frame window with control bars at its four sides, one window that fills the rest, and an active view.
class DESKTOP_API CDockingFrame : public CWnd {
public:
    /// The id of the child that fills the space between the bars.
    static constexpr int kClientId = 59648;

    /// Lets bars dock at the sides given as CBRS_ALIGN_ bits.
    void EnableDocking(DWORD sides) { m_dockingSides = sides; }
    bool CanDock(const CControlBar& bar, DockSide side) const;
    CDockBar& GetDockBar(DockSide side);
    /// Gives the bar a row at that side: the one at a point of the screen, or the last.
    void DockControlBar(CControlBar& bar, DockSide side, std::optional<CPoint> at = {});
    /// The point is the top left corner of the floating window on the screen.
    void FloatControlBar(CControlBar& bar, CPoint at);
    void ShowControlBar(CControlBar& bar, bool show);

    virtual void RecalcLayout();
    /// Has the layout done at the next idle time.
    void DelayRecalcLayout() { m_layoutPending = true; }

    CDocumentView* GetActiveView() const { return ObjectOf<CDocumentView>(m_activeView); }
    void SetActiveView(CDocumentView* view) { m_activeView = view ? CWindow(*view) : CWindow(); }
    CDocument* GetActiveDocument() const;

    /// How the controls of that id in the bars should look; none for an unknown command.
    virtual std::optional<CommandState> GetCommandState(int /*id*/) { return std::nullopt; }
    virtual void OnUpdateFrameTitle(bool addToTitle) = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCreate() override;
    void OnSize(CSize /*client*/) override { RecalcLayout(); }
    bool OnCommand(int id, int code, HWND control) override;

    /// May change the class, the title and the styles of the window to come. False fails the creation.
    virtual bool PreCreateWindow(WindowOptions& options);
    virtual void OnClose() = 0;

    void LoadFrameIcon(UINT resourceId);

private:
    std::array<CDockBar, kDockSides.size()> m_dockBars;
    DWORD m_dockingSides = 0;
    bool m_layoutPending = false;
    CWindow m_activeView;
};
