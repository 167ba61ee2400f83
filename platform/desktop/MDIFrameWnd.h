#pragma once

#include <memory>
#include <vector>

#include "platform/desktop/MDIChildWnd.h"

/// The main window of a program with several child frames, which it owns. It shows the active child's menu, and offers
/// a command to that child, to its own active view and to the application, in this order.
class DESKTOP_API CMDIFrameWnd : public CDockingFrame {
public:
    ~CMDIFrameWnd() override;

    bool LoadFrame(UINT resourceId);

    /// The MDI client.
    CWindow GetChildArea() const { return m_childArea; }
    CMDIChildWnd* MDIGetActive() const;
    /// Null when the window could not be created.
    CMDIChildWnd* CreateChild(std::unique_ptr<CMDIChildWnd> child, CMultiDocTemplate& docTemplate, CDocument* document);
    void FreeClosedChildren();
    /// Takes over the menu of the child, or the frame's own for none.
    void OnChildActivated(const CMDIChildWnd* child);

    void OnUpdateFrameTitle(bool addToTitle) override;
    /// Whether the message was an accelerator, and so is done with.
    bool PreTranslateMessage(MSG& message);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCreate() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnClose() override;

    void OnHelpFinder();
    /// Shows the topic of the active child, else that of this frame.
    void OnHelp();
    /// Shows the topic of the frame that the user clicks on next.
    void OnContextHelp();

private:
    void ShowHelpOn(const CMDIChildWnd* child) const;
    void ShowHelpAt(CPoint screen);

    UINT m_resourceId = 0;
    std::string m_title;
    Unique<HMENU> m_menu;
    HACCEL m_accelerators = nullptr;
    CWindow m_childArea;
    std::vector<std::unique_ptr<CMDIChildWnd>> m_children;
    bool m_pickingHelpTopic = false;
};
