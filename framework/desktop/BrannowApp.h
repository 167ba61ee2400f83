#pragma once

#include "framework/Export.h"
#include "platform/desktop/WinApp.h"

/// An application that opens each kind of view of a document once, in a CBrannowChildFrame.
class FRAMEWORK_API CBrannowApp : public CWinApp {
public:
    explicit CBrannowApp(HINSTANCE resources = ThisModule()) : CWinApp(resources) {}

    /// The template that shows views of that class. This class knows none.
    virtual CMultiDocTemplate* GetDocTemplate(const std::type_info& /*viewClass*/) { return nullptr; }

    /// The document's first view of that kind.
    CDocumentView* GetView(const CViewClass& viewClass, const CDocument* document) const;
    /// Returns a new frame with such a view; null when there is one already, which is activated, and on failure.
    CMDIChildWnd* CreateOrActivateFrame(const CViewClass& viewClass, CDocument* document);
};
