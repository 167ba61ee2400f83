#include "framework/desktop/SizingTabCtrlBar.h"

#include "framework/FrameworkResource.h"
#include "platform/desktop/DockingFrame.h"

namespace {

constexpr int kLongestTitle = 31;

void SetShown(const CDocumentView& view, bool shown) {
    view.Enable(shown);
    view.Show(shown ? SW_SHOW : SW_HIDE);
}

std::unique_ptr<CDocumentView> TryCreateObject(const CViewClass& viewClass) {
    try {
        return viewClass.CreateObject();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

LRESULT CSizingTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_ERASEBKGND) {
        if (const auto* bar = ObjectOf<CSizingTabCtrlBar>(Parent()))
            bar->UpdateActiveView();
    }
    return result;
}

bool CSizingTabCtrlBar::AddView(const std::string& title, const CViewClass& viewClass, CDocument* document) {
    auto created = TryCreateObject(viewClass);
    if (!created || !created->Create(Handle(), 0, document))
        return false;
    CDocumentView& view = *m_views.emplace_back(std::move(created));
    SetWindowPos(view.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);  // Above the tabs.
    if (m_views.size() == 1)
        MakeFrameView(&view);
    else
        SetShown(view, false);

    std::string text = title.substr(0, kLongestTitle);
    TCITEMA tab{};
    tab.mask = TCIF_TEXT | TCIF_IMAGE;
    tab.pszText = text.data();
    tab.iImage = CountOf(m_views) - 1;
    m_tabs.Send(TCM_INSERTITEMA, m_views.size(), &tab);
    OnSize(GetClientRect().Size());
    return true;
}

void CSizingTabCtrlBar::RemoveView(int index) {
    if (!IsValidIndex(m_views, index))
        return;
    const CDocumentView& removed = *m_removedViews.emplace_back(std::move(m_views[index]));
    m_views.erase(m_views.begin() + index);
    SetShown(removed, false);
    m_tabs.Send(TCM_DELETEITEM, index);

    if (index < m_activeIndex)
        --m_activeIndex;
    else if (m_views.empty())
        MakeFrameView(nullptr);
    else if (index == m_activeIndex)
        ShowView(std::min(index, CountOf(m_views) - 1));
}

void CSizingTabCtrlBar::SetActiveView(int index) {
    if (index != m_activeIndex)
        ShowView(index);
}

void CSizingTabCtrlBar::SetActiveView(const CViewClass& viewClass) {
    ShowView(IndexOf(viewClass));
}

CDocumentView* CSizingTabCtrlBar::GetView(int index) const {
    return IsValidIndex(m_views, index) ? m_views[index].get() : nullptr;
}

void CSizingTabCtrlBar::UpdateActiveView() const {
    if (const CDocumentView* view = GetActiveView())
        view->Invalidate();
}

void CSizingTabCtrlBar::SetTabImageList(HIMAGELIST images) {
    m_tabs.Send(TCM_SETIMAGELIST, 0, images);
}

bool CSizingTabCtrlBar::OnCreate() {
    const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES};
    InitCommonControlsEx(&classes);
    m_tabs.Create({.className = WC_TABCONTROLA,
                   .style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_BOTTOM,
                   .parent = Handle(),
                   .id = IDC_VIEW_TABS});
    m_tabs.SetFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    return m_tabs.HasWindow();
}

void CSizingTabCtrlBar::OnSize(CSize client) {
    const int height = client.cy - (IsHorz() || IsFloating() ? 14 : 18);
    m_tabs.Move(CRect::FromSize({7, 7}, {client.cx - 14, height}));
    for (const auto& view : m_views)
        view->Move(CRect::FromSize({9, 9}, {client.cx - 19, height - 26}));
    GetChild().Move(GetChildRect());
}

std::optional<LRESULT> CSizingTabCtrlBar::OnNotify(NMHDR& header) {
    if (header.hwndFrom != m_tabs.Handle() || header.code != TCN_SELCHANGE)
        return std::nullopt;
    SetActiveView(static_cast<int>(m_tabs.Send(TCM_GETCURSEL)));
    return 0;
}

int CSizingTabCtrlBar::IndexOf(const CViewClass& viewClass) const {
    const auto found = std::ranges::find_if(m_views, [&](const auto& view) { return viewClass.Includes(view.get()); });
    return found != m_views.end() ? static_cast<int>(found - m_views.begin()) : -1;
}

void CSizingTabCtrlBar::ShowView(int index) {
    CDocumentView* view = GetView(index);
    if (!view)
        return;
    if (const CDocumentView* previous = GetActiveView())
        SetShown(*previous, false);
    m_activeIndex = index;
    SetShown(*view, true);
    view->Focus();
    MakeFrameView(view);
    m_tabs.Send(TCM_SETCURSEL, index);
}

void CSizingTabCtrlBar::MakeFrameView(CDocumentView* view) const {
    if (CDockingFrame* frame = GetDockingFrame())
        frame->SetActiveView(view);
}
