#include "platform/desktop/Document.h"

#include "platform/base/Archive.h"
#include "platform/base/Files.h"
#include "platform/desktop/WinApp.h"

CDocument::~CDocument() {
    DetachViews();
}

void CDocument::SetTitle(std::string title) {
    m_title = std::move(title);
    for (const CDocumentView* view : m_views) {
        if (CMDIChildWnd* frame = view->GetChildFrame())
            frame->OnUpdateFrameTitle(true);
    }
}

void CDocument::SetPathName(const std::string& path) {
    m_path = path;
    SetTitle(std::string(FileNameOf(m_path)));
    if (CWinApp* app = GetApp())
        app->GetRecentFiles().Add(m_path);
}

CDocumentView* CDocument::FindView(const CViewClass& viewClass) const {
    const auto found = std::ranges::find_if(m_views, [&](const auto* view) { return viewClass.Includes(view); });
    return found != m_views.end() ? *found : nullptr;
}

bool CDocument::DoFileSave() {
    std::optional<std::string> path = m_path;
    if (m_path.empty()) {
        FilePrompt prompt{.owner = GetSafeOwner(), .path = m_title};
        if (m_template)
            m_template->AddFileType(prompt);
        prompt.filter += kAllFilesFilter;
        path = AskSaveFileName(prompt);
    }
    if (!path)
        return false;
    if (!OnSaveDocument(*path)) {
        ShowAppMessage("Failed to save " + *path + ".", MB_ICONEXCLAMATION);
        return false;
    }
    SetPathName(*path);
    m_modified = false;
    return true;
}

bool CDocument::SaveModified() {
    if (!m_modified)
        return true;
    const int answer = ShowAppMessage("Save changes to " + m_title + "?", MB_YESNOCANCEL | MB_ICONQUESTION);
    return answer == IDNO || (answer == IDYES && DoFileSave());
}

bool CDocument::OnOpenDocument(const std::string& path) {
    const auto content = ReadWholeFile(path);
    if (!content)
        return false;
    try {
        CArchive archive(AsBytes(*content));
        Serialize(archive);
        return true;
    } catch (const CFormatError&) {
        return false;
    }
}

bool CDocument::OnSaveDocument(const std::string& path) {
    CArchive archive;
    Serialize(archive);
    return WriteWholeFile(path, AsText(archive.Stored()));
}

void CDocument::OnCloseDocument() {
    m_closed = true;
    // A frame takes all its views with it.
    for (const CDocumentView* view : std::vector(m_views)) {
        if (CMDIChildWnd* frame = view->GetChildFrame())
            frame->MDIDestroy();
    }
    DetachViews();
}

void CDocument::AddView(CDocumentView& view) {
    m_views.push_back(&view);
    view.m_document = this;
}

void CDocument::RemoveView(CDocumentView& view) {
    std::erase(m_views, &view);
    view.m_document = nullptr;
    if (m_views.empty() && !m_closed)
        OnCloseDocument();
}

void CDocument::DetachViews() {
    for (CDocumentView* view : m_views)
        view->m_document = nullptr;
    m_views.clear();
}
