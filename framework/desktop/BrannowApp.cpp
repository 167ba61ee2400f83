/*
 * An existing view is activated in preference to opening a second frame; otherwise the template
 * for the view class creates the frame, which gets its initial update once its class has been
 * checked.
 */
#include "framework/desktop/BrannowApp.h"

#include "framework/desktop/BrannowChildFrame.h"

CDocumentView* CBrannowApp::GetView(const CViewClass& viewClass, const CDocument* document) const {
    return document ? document->FindView(viewClass) : nullptr;
}

CMDIChildWnd* CBrannowApp::CreateOrActivateFrame(const CViewClass& viewClass, CDocument* document) {
    if (const CDocumentView* view = GetView(viewClass, document)) {
        view->ActivateFrame();
        return nullptr;
    }
    CMultiDocTemplate* docTemplate = GetDocTemplate(viewClass.Type());
    CMDIChildWnd* frame = docTemplate ? docTemplate->CreateNewFrame(document) : nullptr;
    if (!frame)
        return nullptr;
    // Destroying a frame of another class here keeps a window that the caller never hears of from
    // staying open.
    if (!dynamic_cast<CBrannowChildFrame*>(frame)) {
        frame->MDIDestroy();
        return nullptr;
    }
    frame->InitialUpdateFrame();
    return frame;
}
