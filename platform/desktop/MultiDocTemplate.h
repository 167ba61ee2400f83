#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/Document.h"
#include "platform/desktop/RuntimeClass.h"
#include "platform/win/CommonDialogs.h"
#include "platform/win/Handles.h"

/// The lines of a template's string resource.
enum class DocString { WindowTitle, DocumentName, NewFileName, FilterName, FilterExtension };

constexpr char kAllFilesFilter[] = "All Files (*.*)|*.*";

/// Ties a kind of document to the child frame and the view that show it, and owns the open documents of that kind.
class DESKTOP_API CMultiDocTemplate {
public:
    /// The id names the string, the menu, the accelerators and the icon among the application's resources.
    CMultiDocTemplate(UINT resourceId, CDocumentClass documentClass, CFrameClass frameClass, CViewClass viewClass);
    CMultiDocTemplate(const CMultiDocTemplate&) = delete;
    CMultiDocTemplate& operator=(const CMultiDocTemplate&) = delete;
    virtual ~CMultiDocTemplate();

    UINT GetResourceId() const { return m_resourceId; }
    const CDocumentClass& GetDocClass() const { return m_documentClass; }
    const CViewClass& GetViewClass() const { return m_viewClass; }
    std::string GetDocString(DocString which) const;
    HMENU GetSharedMenu() const { return m_menu.get(); }
    HACCEL GetAccelerators() const { return m_accelerators; }
    /// Appends the template's file type, if it has one, with a closing separator. The first becomes the default.
    void AddFileType(FilePrompt& prompt) const;

    /// Loads a document, or makes a new one for an empty path, and shows it in a new frame. Null on failure.
    CDocument* OpenDocumentFile(const std::string& path);
    /// The open ones, the oldest first.
    std::vector<CDocument*> GetDocuments() const;
    void FreeClosedDocuments();

    /// A hidden child of the main frame with a view of the document, which may be null. Null on failure.
    CMDIChildWnd* CreateNewFrame(CDocument* document);

protected:
    void SetUntitledCount(UINT count) { m_untitledCount = count; }

private:
    bool Load(CDocument& document, const std::string& path);

    UINT m_resourceId;
    CDocumentClass m_documentClass;
    CFrameClass m_frameClass;
    CViewClass m_viewClass;
    Unique<HMENU> m_menu;
    HACCEL m_accelerators;
    UINT m_untitledCount = 0;
    std::vector<std::unique_ptr<CDocument>> m_documents;
};
