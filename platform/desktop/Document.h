#pragma once

#include <string>
#include <vector>

#include "platform/desktop/Export.h"
#include "platform/desktop/RuntimeClass.h"

class CArchive;
class CMultiDocTemplate;

/// The data behind one or more views. It closes with its last view; its template frees it at the next idle time.
class DESKTOP_API CDocument {
public:
    CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;
    virtual ~CDocument();

    const std::string& GetTitle() const { return m_title; }
    void SetTitle(std::string title);
    /// Empty until the document has a file.
    const std::string& GetPathName() const { return m_path; }
    /// Also sets the title, and adds the path to the recent files.
    void SetPathName(const std::string& path);
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    const std::vector<CDocumentView*>& GetViews() const { return m_views; }
    /// The first of that class or of one derived from it.
    CDocumentView* FindView(const CViewClass& viewClass) const;

    /// Saves to the document's file, or asks for one. False when the user cancels or writing fails.
    bool DoFileSave();
    /// Offers to save changes; whether the document may close.
    bool SaveModified();

    virtual bool OnNewDocument() { return true; }
    virtual bool OnOpenDocument(const std::string& path);
    virtual bool OnSaveDocument(const std::string& path);
    /// Closes the document and its child frames without asking.
    virtual void OnCloseDocument();
    /// Gets the commands that the active view left; whether it was handled.
    virtual bool OnCommand(int /*id*/) { return false; }

protected:
    /// The content of the file.
    virtual void Serialize(CArchive& /*archive*/) {}

private:
    friend class CDocumentView;
    friend class CMultiDocTemplate;

    void AddView(CDocumentView& view);
    void RemoveView(CDocumentView& view);
    void DetachViews();

    CMultiDocTemplate* m_template = nullptr;
    std::string m_title;
    std::string m_path;
    bool m_modified = false;
    bool m_closed = false;
    std::vector<CDocumentView*> m_views;
};
