/*
 * Titles the frame from its document and the template of its active view, takes missing resources
 * from the first template on creation, and decides on closing whether to ask about saving.
 */
#include "framework/desktop/MSDIViewFrame.h"

#include "framework/desktop/ClosingPrompt.h"
#include "framework/desktop/FrameTitle.h"
#include "framework/desktop/MSDIWinApp.h"

void CMSDIViewFrame::OnUpdateFrameTitle(bool addToTitle) {
    GetMDIFrame().OnUpdateFrameTitle(addToTitle);
    const auto* app = dynamic_cast<CMSDIWinApp*>(GetApp());
    if (const CDocumentView* view = GetActiveView(); addToTitle && app && view)
        SetViewTitle(*this, app->GetDocTemplate(*view));
}

bool CMSDIViewFrame::PreCreateWindow(WindowOptions& options) {
    options.style &= ~(FWS_ADDTOTITLE | FWS_PREFIXTITLE);
    return CMDIChildWnd::PreCreateWindow(options);
}

bool CMSDIViewFrame::OnCreate() {
    if (!CMDIChildWnd::OnCreate())
        return false;
    if (const CMultiDocTemplate* first = GetApp()->GetFirstDocTemplate())
        TakeMissingResources(*first);
    return true;
}

void CMSDIViewFrame::OnSize(CSize client) {
    CMDIChildWnd::OnSize(client);
    OnUpdateFrameTitle(true);
}

void CMSDIViewFrame::OnClose() {
    const auto* app = dynamic_cast<CMSDIWinApp*>(GetApp());
    CDocument* document = app ? app->GetDocument() : nullptr;
    // Only the last view of the application's own document asks here; other frames close the way
    // of the base class. After consent MDIDestroy closes the frame without the base class's
    // OnClose, and a refusal leaves it open.
    if (!document || document != GetActiveDocument() || document->GetViews().size() != 1)
        CMDIChildWnd::OnClose();
    else if (ConfirmClosing(*document))
        MDIDestroy();
}
