#include "platform/desktop/DocumentView.h"

#include "platform/desktop/Document.h"
#include "platform/desktop/MDIChildWnd.h"

CDocumentView::~CDocumentView() {
    LeaveDocument();
}

bool CDocumentView::Create(HWND parent, int id, CDocument* document) {
    // The view knows its document from its first message on, but only a view that came to be counts for it.
    m_document = document;
    const char* className =
        RegisterWindowClass("VeldaDocumentView", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, GetSysColorBrush(COLOR_WINDOW));
    const bool created = CWnd::Create({.className = className,
                                       .style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS,
                                       .parent = parent,
                                       .id = id});
    m_document = nullptr;
    if (created && document)
        document->AddView(*this);
    return created;
}

CMDIChildWnd* CDocumentView::GetChildFrame() const {
    return FindAncestor<CMDIChildWnd>(*this);
}

void CDocumentView::ActivateFrame() const {
    if (CMDIChildWnd* frame = GetChildFrame())
        frame->ActivateFrame();
}

bool CDocumentView::RouteCommand(int id, int code, HWND control) {
    return OnCommand(id, code, control) || (m_document && m_document->OnCommand(id));
}

LRESULT CDocumentView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        CPaintDC dc(Handle());
        OnDraw(dc);
        return 0;
    }
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_MOUSEACTIVATE) {
        if (auto* frame = FindAncestor<CDockingFrame>(*this))
            frame->SetActiveView(this);
        if (!IsChild(Handle(), GetFocus()))
            Focus();
    } else if (message == WM_DESTROY) {
        LeaveDocument();
    }
    return result;
}

void CDocumentView::LeaveDocument() {
    if (m_document && std::ranges::count(m_document->GetViews(), this) > 0)
        m_document->RemoveView(*this);
}
