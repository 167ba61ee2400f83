#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/DesktopResource.h"
#include "platform/desktop/MDIFrameWnd.h"
#include "platform/desktop/MultiDocTemplate.h"
#include "platform/desktop/RecentFileList.h"

/// The one application object of a desktop program. It owns the main frame and the document templates.
class DESKTOP_API CWinApp {
public:
    /// The default is evaluated by the caller, so it names the program's own module.
    explicit CWinApp(HINSTANCE resources = ThisModule());
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    HINSTANCE GetResourceModule() const { return m_resources; }

    /// The frame gets its title, menu, accelerators and icon from the resources of that id, and is not shown yet.
    bool CreateMainFrame(std::unique_ptr<CMDIFrameWnd> frame, UINT resourceId);
    /// Null while there is no such window.
    CMDIFrameWnd* GetMainFrame() const;

    void AddDocTemplate(std::unique_ptr<CMultiDocTemplate> docTemplate);
    const std::vector<std::unique_ptr<CMultiDocTemplate>>& GetDocTemplates() const { return m_templates; }
    CMultiDocTemplate* GetFirstDocTemplate() const;

    /// Opens the file with the template of its extension, else with the first. No path gives a new document.
    virtual CDocument* OpenDocumentFile(const std::string& path);
    /// Offers to save each changed document; false when the user cancels or a save fails.
    bool SaveAllModified();
    CRecentFileList& GetRecentFiles() { return m_recentFiles; }

    /// The DEVMODE and DEVNAMES blocks of the printer setup; null before the user has chosen.
    HGLOBAL GetDevMode() const { return m_devMode.get(); }
    HGLOBAL GetDevNames() const { return m_devNames.get(); }

    /// Opens the help file beside the program, with a HELP_ command.
    virtual void ShowHelp(UINT command, ULONG_PTR data);

    /// Dispatches messages until the main frame is gone or WM_QUIT comes.
    void Run();
    /// Updates the windows, and frees the frames and documents that were closed. No handler may be running.
    virtual void OnIdle();
    /// Gets the commands that the frames left; whether it was handled.
    virtual bool OnCommand(int /*id*/) { return false; }

protected:
    /// Asks for a file of any template's type.
    std::optional<std::string> PromptOpenFileName(DWORD flags) const;
    void OnFilePrintSetup();
    /// Opens the entry of that command, and forgets it when that fails.
    bool OnOpenRecentFile(int id);

private:
    HINSTANCE m_resources;
    CRecentFileList m_recentFiles;
    UniqueGlobal m_devMode;
    UniqueGlobal m_devNames;
    std::vector<std::unique_ptr<CMultiDocTemplate>> m_templates;
    std::unique_ptr<CMDIFrameWnd> m_mainFrame;
};

/// Null when the process has no application object.
DESKTOP_API CWinApp* GetApp();
/// The module of the application's resources; that of the program when there is no application object.
DESKTOP_API HINSTANCE GetAppModule();
DESKTOP_API std::string LoadAppString(UINT id);
/// The top-level window that should own a popup for `window`; for none, that of the main frame or the active window.
DESKTOP_API HWND GetSafeOwner(HWND window = nullptr);
/// A message box with the program's name as its caption; the id of the button chosen.
DESKTOP_API int ShowAppMessage(const std::string& text, UINT style);
