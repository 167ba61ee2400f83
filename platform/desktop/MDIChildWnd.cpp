#include "platform/desktop/MDIChildWnd.h"

#include "platform/base/ScopedValue.h"
#include "platform/desktop/MDIFrameWnd.h"
#include "platform/desktop/MultiDocTemplate.h"

bool CMDIChildWnd::Create(CMDIFrameWnd& parent, CMultiDocTemplate& docTemplate, CDocument* document) {
    m_mdiFrame = &parent;
    m_resourceId = docTemplate.GetResourceId();
    TakeMissingResources(docTemplate);
    m_view = docTemplate.GetViewClass().CreateObject();

    WindowOptions options{.title = docTemplate.GetDocString(DocString::WindowTitle),
                          .style = WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | FWS_ADDTOTITLE};
    if (!PreCreateWindow(options))
        return false;
    const ScopedValue firstDocument(m_firstDocument, document);
    const CreationScope creation(*this);
    CreateWindowExA(options.exStyle | WS_EX_MDICHILD, options.className, options.title.c_str(), options.style,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent.GetChildArea().Handle(), nullptr,
                    ThisModule(), nullptr);
    LoadFrameIcon(m_resourceId);
    return HasWindow();
}

void CMDIChildWnd::InitialUpdateFrame() {
    m_view->OnInitialUpdate();
    ActivateFrame();
    OnUpdateFrameTitle(true);
}

void CMDIChildWnd::ActivateFrame() {
    const CMDIChildWnd* active = m_mdiFrame->MDIGetActive();
    if (active && IsZoomed(active->Handle()))
        Show(SW_SHOWMAXIMIZED);
    else
        Show(IsIconic(Handle()) ? SW_RESTORE : SW_SHOW);
    Parent().Send(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(Handle()));
}

void CMDIChildWnd::MDIDestroy() {
    Parent().Send(WM_MDIDESTROY, reinterpret_cast<WPARAM>(Handle()));
}

void CMDIChildWnd::OnUpdateFrameTitle(bool addToTitle) {
    m_mdiFrame->OnUpdateFrameTitle(addToTitle);
    const CDocument* document = GetActiveDocument();
    if (addToTitle && document && (GetStyle() & FWS_ADDTOTITLE))
        SetText(document->GetTitle());
}

LRESULT CMDIChildWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CDockingFrame::WindowProc(message, wParam, lParam);
    if (message == WM_MDIACTIVATE)
        m_mdiFrame->OnChildActivated(ObjectOf<CMDIChildWnd>(CWindow(reinterpret_cast<HWND>(lParam))));
    else if (message == WM_SIZE)
        m_mdiFrame->OnUpdateFrameTitle(true);
    else if (message == WM_SETFOCUS && GetActiveView())
        GetActiveView()->Focus();
    return result;
}

LRESULT CMDIChildWnd::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefMDIChildProcA(Handle(), message, wParam, lParam);
}

bool CMDIChildWnd::OnCreate() {
    if (!CDockingFrame::OnCreate() || !m_view->Create(Handle(), kClientId, m_firstDocument))
        return false;
    SetActiveView(m_view.get());
    return true;
}

void CMDIChildWnd::OnClose() {
    CDocument* document = GetActiveDocument();
    const auto isHere = [this](const CDocumentView* view) { return view->GetChildFrame() == this; };
    if (!document || !std::ranges::all_of(document->GetViews(), isHere) || document->SaveModified())
        MDIDestroy();
}

void CMDIChildWnd::TakeMissingResources(const CMultiDocTemplate& docTemplate) {
    if (!m_menu)
        m_menu = docTemplate.GetSharedMenu();
    if (!m_accelerators)
        m_accelerators = docTemplate.GetAccelerators();
}
