#pragma once

#include <memory>

#include "platform/desktop/DockingFrame.h"

class CMDIFrameWnd;
class CMultiDocTemplate;

/// A child frame with the view of its template. The object outlives its window until the next idle time.
class DESKTOP_API CMDIChildWnd : public CDockingFrame {
public:
    /// Creates the window, hidden, and its view. For CMDIFrameWnd::CreateChild.
    virtual bool Create(CMDIFrameWnd& parent, CMultiDocTemplate& docTemplate, CDocument* document);
    /// Updates the view for the first time and shows the frame.
    void InitialUpdateFrame();
    /// Shows the frame, restores it when it is minimised, and makes it the active one.
    void ActivateFrame();
    void MDIDestroy();

    CMDIFrameWnd& GetMDIFrame() const { return *m_mdiFrame; }
    UINT GetResourceId() const { return m_resourceId; }
    HMENU GetSharedMenu() const { return m_menu; }
    HACCEL GetAccelerators() const { return m_accelerators; }

    /// Whether the frame, its view or its document handled the command.
    bool RouteCommand(int id, int code, HWND control) { return OnCommand(id, code, control); }
    void OnUpdateFrameTitle(bool addToTitle) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCreate() override;
    /// Offers to save a document that no other window shows.
    void OnClose() override;

    /// Takes the menu and the accelerators from the template where the frame has none yet.
    void TakeMissingResources(const CMultiDocTemplate& docTemplate);

private:
    CMDIFrameWnd* m_mdiFrame = nullptr;
    UINT m_resourceId = 0;
    HMENU m_menu = nullptr;
    HACCEL m_accelerators = nullptr;
    CDocument* m_firstDocument = nullptr;  ///< During the creation.
    std::unique_ptr<CDocumentView> m_view;
};
