#pragma once

#include "platform/desktop/Export.h"
#include "platform/desktop/RuntimeClass.h"
#include "platform/win/DC.h"
#include "platform/win/Wnd.h"

/// A window that shows a document. The active view of a frame gets the frame's focus and its commands.
class DESKTOP_API CDocumentView : public CWnd {
public:
    ~CDocumentView() override;

    /// A visible child with a border. The document may be null.
    bool Create(HWND parent, int id, CDocument* document);

    /// Null without one, and after it has closed.
    CDocument* GetDocument() const { return m_document; }
    /// The MDI child that holds the view, if any.
    CMDIChildWnd* GetChildFrame() const;
    /// Activates that frame.
    void ActivateFrame() const;

    /// Comes once, when the document is ready and the frame is about to show.
    virtual void OnInitialUpdate() { Invalidate(); }
    /// Offers a command to the view and then to its document; whether it was handled.
    bool RouteCommand(int id, int code, HWND control);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void OnDraw(CDC& /*dc*/) {}

private:
    friend class CDocument;

    void LeaveDocument();

    CDocument* m_document = nullptr;
};
