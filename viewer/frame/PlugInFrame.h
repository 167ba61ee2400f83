#pragma once

#include <memory>

#include "platform/win/Wnd.h"
#include "viewer/frame/Export.h"

class CChartView;
class CChildFrame;
class CPlugInToolBar;
struct ButtonState;
struct ToolBarLayout;

/// What the main frames of the viewer and the recorder share: a toolbar above a child frame, and the commands that act
/// on the chart. Its window is either created as a child or taken over from the host with SubclassWindow.
///
/// The host can end the window, and this object, while a dialog or a menu is open: see CWndWatch.
class FRAME_API CPlugInFrame : public CWnd {
public:
    ~CPlugInFrame() override;

    /// Builds the toolbar and the views in the frame's window. A missing chart is reported in a message box.
    void InitializeView();
    /// Brings the views up to date and repaints.
    void Invalidate(bool erase);

    /// Null while there are no views.
    CChartView* GetChartView() const;

protected:
    /// The first frame of the process loads the language file of that name beside this module.
    explicit CPlugInFrame(const char* languageFile);

    // What a product supplies.

    /// With its panes, and without a window.
    virtual std::unique_ptr<CChildFrame> MakeChildFrame() = 0;
    virtual ToolBarLayout GetToolBarLayout() const = 0;
    /// Asked for every button, twenty times a second, while there are views. The base knows the zoom mode.
    virtual ButtonState GetButtonState(int command) const;
    /// The entry of the sorting menu that carries the mark.
    virtual int GetSortCommand() const = 0;
    /// The product's part of Invalidate; called only while there are views.
    virtual void RefreshViews() = 0;

    /// Null while there are no views.
    CChildFrame* GetChildFrame() const;
    /// A product calls this in its destructor, since its views refer to its data.
    void RemoveViews();
    /// Brings the buttons up to date at once, as after a new record, rather than at the next poll.
    void UpdateToolBar() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(CSize client) override;
    bool OnCommand(int id, int code, HWND control) override;
    std::optional<LRESULT> OnNotify(NMHDR& header) override;

private:
    CRect ViewRect() const;
    void RecalcLayout();
    void OnUpdateToolBar(int command);
    void OnFilePrint();
    bool OnChartCommand(int id);

    std::unique_ptr<CPlugInToolBar> m_toolBar;
    std::unique_ptr<CChildFrame> m_childFrame;
};
