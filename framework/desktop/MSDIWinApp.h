#pragma once

#include "framework/desktop/MSDITemplate.h"
#include "platform/desktop/WinApp.h"

/// An application with one document, which each template shows in a view of another kind.
class FRAMEWORK_API CMSDIWinApp : public CWinApp {
public:
    /// Switches the C runtime to the user's locale.
    explicit CMSDIWinApp(HINSTANCE resources = ThisModule());

    /// The first document of the first template.
    CDocument* GetDocument() const;
    /// Has the first template open the file, unless it is open already, and returns the application's document. An open
    /// document stays the application's until it is closed.
    CDocument* OpenDocumentFile(const std::string& path) override;
    /// Offers to save first; false when the user cancels or the save fails.
    virtual bool CloseDocument();

    /// Returns the template that the view class has already, or a new one.
    CMSDITemplate* AddDocumentTemplate(UINT resourceId, CDocumentClass documentClass, CViewClass viewClass,
                                       CFrameClass frameClass);
    /// The template of exactly this class.
    CMSDITemplate* GetDocTemplate(const CViewClass& viewClass) const;
    /// The first template whose view class includes the view.
    CMSDITemplate* GetDocTemplate(const CDocumentView& view) const;

    /// The document's first view of that kind.
    CDocumentView* GetView(const CViewClass& viewClass) const;
    /// Returns a new frame with such a view; null when there is one already, which is activated, and on failure.
    virtual CMDIChildWnd* CreateOrActivateFrame(const CViewClass& viewClass, CDocument* document);

    bool OnCommand(int id) override;

protected:
    void OnFileNew() { OpenDocumentFile({}); }
    void OnFileOpen();
    /// False when the entry is the open document.
    bool OnOpenRecentFile(int id);

private:
    bool IsOpen(const std::string& path) const;
};
