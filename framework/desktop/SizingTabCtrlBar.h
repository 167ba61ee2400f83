#pragma once

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <vector>

#include "framework/desktop/SizingControlBar.h"
#include "platform/desktop/DocumentView.h"

/// The tabs of a CSizingTabCtrlBar.
class FRAMEWORK_API CSizingTabCtrl : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

/// A sizing bar that shows one of several views, with a tab for each.
class FRAMEWORK_API CSizingTabCtrlBar : public CSizingControlBar {
public:
    /// The title is cut to 31 characters, and the tab shows the image of its index. The first view becomes active.
    bool AddView(const std::string& title, const CViewClass& viewClass, CDocument* document = nullptr);
    /// Takes the view and its tab out of the list. Its window lives on, hidden, as long as the bar.
    void RemoveView(int index);

    /// Ignores an index outside the list.
    void SetActiveView(int index);
    /// Activates the first view of that kind.
    void SetActiveView(const CViewClass& viewClass);
    CDocumentView* GetActiveView() const { return GetView(m_activeIndex); }
    CDocumentView* GetView(int index) const;
    CDocumentView* GetView(const CViewClass& viewClass) const { return GetView(IndexOf(viewClass)); }
    void UpdateActiveView() const;

    /// The list stays the caller's.
    void SetTabImageList(HIMAGELIST images);

protected:
    bool OnCreate() override;
    void OnSize(CSize client) override;
    std::optional<LRESULT> OnNotify(NMHDR& header) override;

private:
    int IndexOf(const CViewClass& viewClass) const;
    void ShowView(int index);
    void MakeFrameView(CDocumentView* view) const;

    CSizingTabCtrl m_tabs;
    std::vector<std::unique_ptr<CDocumentView>> m_views;
    std::vector<std::unique_ptr<CDocumentView>> m_removedViews;
    int m_activeIndex = 0;
};
