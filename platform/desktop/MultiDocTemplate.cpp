#include "platform/desktop/MultiDocTemplate.h"

#include "platform/base/Text.h"
#include "platform/desktop/WinApp.h"
#include "platform/win/Resources.h"

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, CDocumentClass documentClass, CFrameClass frameClass,
                                     CViewClass viewClass)
    : m_resourceId(resourceId),
      m_documentClass(documentClass),
      m_frameClass(frameClass),
      m_viewClass(viewClass),
      m_menu(LoadResourceMenu(resourceId, GetAppModule())),
      m_accelerators(LoadAcceleratorsA(GetAppModule(), MAKEINTRESOURCEA(resourceId))) {}

CMultiDocTemplate::~CMultiDocTemplate() = default;

std::string CMultiDocTemplate::GetDocString(DocString which) const {
    const std::string text = LoadAppString(m_resourceId);
    const auto lines = Split(text, '\n');
    const int index = static_cast<int>(which);
    return IsValidIndex(lines, index) ? std::string(lines[index]) : std::string();
}

void CMultiDocTemplate::AddFileType(FilePrompt& prompt) const {
    const std::string extension = GetDocString(DocString::FilterExtension);
    if (extension.empty())
        return;
    prompt.filter += GetDocString(DocString::FilterName) + "|*" + extension + "|";
    if (prompt.defaultExtension.empty())
        prompt.defaultExtension = extension.substr(1);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const std::string& path) {
    CDocument& document = *m_documents.emplace_back(m_documentClass.CreateObject());
    document.m_template = this;
    CMDIChildWnd* frame = Load(document, path) ? CreateNewFrame(&document) : nullptr;
    if (!frame) {
        document.OnCloseDocument();
        return nullptr;
    }
    frame->InitialUpdateFrame();
    return &document;
}

bool CMultiDocTemplate::Load(CDocument& document, const std::string& path) {
    if (path.empty()) {
        const std::string name = GetDocString(DocString::DocumentName);
        document.SetTitle(name.empty() ? "Untitled" : name + std::to_string(++m_untitledCount));
        return document.OnNewDocument();
    }
    if (!document.OnOpenDocument(path)) {
        ShowAppMessage("Failed to open " + path + ".", MB_ICONEXCLAMATION);
        return false;
    }
    document.SetPathName(path);
    document.SetModifiedFlag(false);
    return true;
}

std::vector<CDocument*> CMultiDocTemplate::GetDocuments() const {
    std::vector<CDocument*> open;
    for (const auto& document : m_documents) {
        if (!document->m_closed)
            open.push_back(document.get());
    }
    return open;
}

void CMultiDocTemplate::FreeClosedDocuments() {
    std::erase_if(m_documents, [](const auto& document) { return document->m_closed; });
}

CMDIChildWnd* CMultiDocTemplate::CreateNewFrame(CDocument* document) {
    CMDIFrameWnd* mainFrame = GetApp() ? GetApp()->GetMainFrame() : nullptr;
    return mainFrame ? mainFrame->CreateChild(m_frameClass.CreateObject(), *this, document) : nullptr;
}
