/*
 * Runs an application around a single document, which the first template opens and holds while the
 * templates supply the views of it. GetDocument is the common source: opening, closing, finding a
 * view and checking for an open file all go through it. Templates are found by view class, and a
 * class is registered only once. Menu commands enter through OnCommand, and those that open a file
 * end in OpenDocumentFile or in the base class's handling of recent files.
 */
#include "framework/desktop/MSDIWinApp.h"

#include <commdlg.h>

#include <clocale>

#include "framework/desktop/ClosingPrompt.h"

namespace {

// Templates of other types are passed over, and the first match in list order wins.
CMSDITemplate* FindTemplate(const CWinApp& app, auto matches) {
    for (const auto& entry : app.GetDocTemplates()) {
        auto* docTemplate = dynamic_cast<CMSDITemplate*>(entry.get());
        if (docTemplate && matches(docTemplate->GetViewClass()))
            return docTemplate;
    }
    return nullptr;
}

}  // namespace

CMSDIWinApp::CMSDIWinApp(HINSTANCE resources) : CWinApp(resources) {
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_CTYPE, "");
}

CDocument* CMSDIWinApp::GetDocument() const {
    const CMultiDocTemplate* first = GetFirstDocTemplate();
    const auto documents = first ? first->GetDocuments() : std::vector<CDocument*>();
    return documents.empty() ? nullptr : documents.front();
}

CDocument* CMSDIWinApp::OpenDocumentFile(const std::string& path) {
    // Nothing is opened without a template or when the path is open already; the current document
    // is then returned as it is.
    if (CMultiDocTemplate* first = GetFirstDocTemplate(); first && !IsOpen(path) && !first->OpenDocumentFile(path))
        return nullptr;
    return GetDocument();
}

bool CMSDIWinApp::CloseDocument() {
    if (CDocument* document = GetDocument()) {
        if (!ConfirmClosing(*document))
            return false;
        document->OnCloseDocument();
    }
    // The numbering starts over even when there was no document to close, but not after a refusal.
    if (auto* first = dynamic_cast<CMSDITemplate*>(GetFirstDocTemplate()))
        first->SetUntitleCount(0);
    return true;
}

CMSDITemplate* CMSDIWinApp::AddDocumentTemplate(UINT resourceId, CDocumentClass documentClass, CViewClass viewClass,
                                                CFrameClass frameClass) {
    // A second call for the same view class ignores the other arguments and returns the template
    // that is there.
    if (!GetDocTemplate(viewClass))
        AddDocTemplate(std::make_unique<CMSDITemplate>(resourceId, documentClass, frameClass, viewClass));
    return GetDocTemplate(viewClass);
}

CMSDITemplate* CMSDIWinApp::GetDocTemplate(const CViewClass& viewClass) const {
    return FindTemplate(*this, [&](const CViewClass& other) { return other.Type() == viewClass.Type(); });
}

CMSDITemplate* CMSDIWinApp::GetDocTemplate(const CDocumentView& view) const {
    return FindTemplate(*this, [&](const CViewClass& viewClass) { return viewClass.Includes(&view); });
}

CDocumentView* CMSDIWinApp::GetView(const CViewClass& viewClass) const {
    const CDocument* document = GetDocument();
    return document ? document->FindView(viewClass) : nullptr;
}

CMDIChildWnd* CMSDIWinApp::CreateOrActivateFrame(const CViewClass& viewClass, CDocument* document) {
    // A null document skips the search for an existing view and goes straight to a new frame.
    if (const CDocumentView* view = document ? GetView(viewClass) : nullptr) {
        view->ActivateFrame();
        return nullptr;
    }
    CMSDITemplate* docTemplate = GetDocTemplate(viewClass);
    CMDIChildWnd* frame = docTemplate ? docTemplate->CreateNewFrame(document) : nullptr;
    if (frame) {
        frame->InitialUpdateFrame();
        // Set after the initial update, so that it replaces any title the update has given the
        // frame.
        frame->SetText(docTemplate->GetDocString(DocString::WindowTitle));
    }
    return frame;
}

// New, open and print setup count as handled whatever comes of them, even when the user cancels
// the dialog. A recent file passes on its own result, and any other command returns false.
bool CMSDIWinApp::OnCommand(int id) {
    if (id == ID_FILE_NEW)
        OnFileNew();
    else if (id == ID_FILE_OPEN)
        OnFileOpen();
    else if (id == ID_FILE_PRINT_SETUP)
        OnFilePrintSetup();
    else
        return id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST && OnOpenRecentFile(id);
    return true;
}

void CMSDIWinApp::OnFileOpen() {
    // With this flag the dialog asks whether to create a file that does not exist.
    if (const auto path = PromptOpenFileName(OFN_CREATEPROMPT))
        OpenDocumentFile(*path);
}

bool CMSDIWinApp::OnOpenRecentFile(int id) {
    if (IsOpen(GetRecentFiles().At(id - ID_FILE_MRU_FIRST)))
        return false;
    // Without a template the command counts as handled, though no file is opened.
    return !GetFirstDocTemplate() || CWinApp::OnOpenRecentFile(id);
}

bool CMSDIWinApp::IsOpen(const std::string& path) const {
    const CDocument* document = GetDocument();
    // An empty path never counts as open, so OnFileNew gets through to the template even while the
    // current document has no path itself.
    return document && !path.empty() && document->GetPathName() == path;
}
