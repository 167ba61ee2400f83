#include "platform/desktop/MDIFrameWnd.h"

#include "platform/desktop/WinApp.h"
#include "platform/win/Resources.h"

namespace {

constexpr UINT kFirstChildId = 0xFF00;
/// The help topic of a frame is its resource id above this.
constexpr UINT kFrameTopics = 0x20000;

}  // namespace

CMDIFrameWnd::~CMDIFrameWnd() {
    DestroyWindow();
}

bool CMDIFrameWnd::LoadFrame(UINT resourceId) {
    m_resourceId = resourceId;
    m_menu = LoadResourceMenu(resourceId, GetAppModule());
    m_accelerators = LoadAcceleratorsA(GetAppModule(), MAKEINTRESOURCEA(resourceId));

    WindowOptions options{.title = LoadAppString(resourceId),
                          .style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | FWS_ADDTOTITLE};
    if (!PreCreateWindow(options))
        return false;
    m_title = options.title;
    const CreationScope creation(*this);
    CreateWindowExA(options.exStyle, options.className, m_title.c_str(), options.style, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, nullptr, m_menu.get(), ThisModule(), nullptr);
    LoadFrameIcon(resourceId);
    return HasWindow();
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
    return ObjectOf<CMDIChildWnd>(CWindow(reinterpret_cast<HWND>(m_childArea.Send(WM_MDIGETACTIVE))));
}

CMDIChildWnd* CMDIFrameWnd::CreateChild(std::unique_ptr<CMDIChildWnd> child, CMultiDocTemplate& docTemplate,
                                        CDocument* document) {
    CMDIChildWnd& frame = *m_children.emplace_back(std::move(child));
    return frame.Create(*this, docTemplate, document) ? &frame : nullptr;
}

void CMDIFrameWnd::FreeClosedChildren() {
    std::erase_if(m_children, [](const auto& child) { return !child->HasWindow(); });
}

void CMDIFrameWnd::OnChildActivated(const CMDIChildWnd* child) {
    const HMENU menu = child && child->GetSharedMenu() ? child->GetSharedMenu() : m_menu.get();
    if (menu != GetMenu(Handle())) {
        if (menu)
            m_childArea.Send(WM_MDISETMENU, reinterpret_cast<WPARAM>(menu));
        else
            SetMenu(Handle(), nullptr);
        DrawMenuBar(Handle());
    }
    OnUpdateFrameTitle(child != nullptr);
}

void CMDIFrameWnd::OnUpdateFrameTitle(bool addToTitle) {
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    // The system itself adds the title of a maximised child.
    const CMDIChildWnd* child = MDIGetActive();
    const CDocument* document =
        addToTitle && child && !IsZoomed(child->Handle()) ? child->GetActiveDocument() : nullptr;
    if (!document)
        SetText(m_title);
    else if (GetStyle() & FWS_PREFIXTITLE)
        SetText(document->GetTitle() + " - " + m_title);
    else
        SetText(m_title + " - " + document->GetTitle());
}

bool CMDIFrameWnd::PreTranslateMessage(MSG& message) {
    const auto translate = [&](HACCEL table) { return table && TranslateAcceleratorA(Handle(), table, &message); };
    const CMDIChildWnd* child = MDIGetActive();
    return (child && translate(child->GetAccelerators())) || translate(m_accelerators) ||
           TranslateMDISysAccel(m_childArea.Handle(), &message);
}

LRESULT CMDIFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITMENUPOPUP:
        GetApp()->GetRecentFiles().UpdateMenu(reinterpret_cast<HMENU>(wParam));
        break;
    case WM_LBUTTONDOWN:
        if (m_pickingHelpTopic)
            ShowHelpAt(ToScreen(PointFromParam(lParam)));
        break;
    case WM_CAPTURECHANGED:
        m_pickingHelpTopic = false;
        break;
    case WM_DESTROY:
        SetMenu(Handle(), nullptr);            // The menus have owners.
        PostMessageA(nullptr, WM_NULL, 0, 0);  // Wakes the message loop, which ends with this window.
        break;
    }
    return CDockingFrame::WindowProc(message, wParam, lParam);
}

LRESULT CMDIFrameWnd::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE)
        return 0;  // The system would lay the child area over the bars.
    return DefFrameProcA(Handle(), m_childArea.Handle(), message, wParam, lParam);
}

bool CMDIFrameWnd::OnCreate() {
    CLIENTCREATESTRUCT client{nullptr, kFirstChildId};
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | MDIS_ALLCHILDSTYLES;
    m_childArea = CWindow(CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr, style, 0, 0, 0, 0, Handle(),
                                          reinterpret_cast<HMENU>(INT_PTR{kClientId}), ThisModule(), &client));
    if (!m_childArea.HasWindow() || !CDockingFrame::OnCreate())
        return false;
    RecalcLayout();
    return true;
}

bool CMDIFrameWnd::OnCommand(int id, int code, HWND control) {
    CMDIChildWnd* child = MDIGetActive();
    return (child && child->RouteCommand(id, code, control)) || CDockingFrame::OnCommand(id, code, control) ||
           GetApp()->OnCommand(id);
}

void CMDIFrameWnd::OnClose() {
    if (GetApp()->SaveAllModified())
        DestroyWindow();
}

void CMDIFrameWnd::OnHelpFinder() {
    GetApp()->ShowHelp(HELP_FINDER, 0);
}

void CMDIFrameWnd::OnHelp() {
    ShowHelpOn(MDIGetActive());
}

void CMDIFrameWnd::OnContextHelp() {
    SetCapture(Handle());
    SetCursor(LoadCursorA(nullptr, IDC_HELP));
    m_pickingHelpTopic = true;
}

void CMDIFrameWnd::ShowHelpOn(const CMDIChildWnd* child) const {
    GetApp()->ShowHelp(HELP_CONTEXT, kFrameTopics + (child ? child->GetResourceId() : m_resourceId));
}

void CMDIFrameWnd::ShowHelpAt(CPoint screen) {
    ReleaseCapture();
    const HWND hit =
        ChildWindowFromPointEx(m_childArea.Handle(), ToWin(m_childArea.ToClient(screen)), CWP_SKIPINVISIBLE);
    if (GetWindowRect().Contains(screen))
        ShowHelpOn(ObjectOf<CMDIChildWnd>(CWindow(hit)));
}
