/*
 * Runs the message loop of a desktop program and routes files to document templates. The
 * constructor puts the object into g_app, through which the free functions at the end find the
 * resource module and an owner for popups. Run() does idle work when the queue is empty, then
 * takes one message at a time, until the main frame has lost its window. Closed frames and
 * documents are freed in the idle step, between messages.
 */
#include "platform/desktop/WinApp.h"

#include <commdlg.h>

#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/win/CommonDialogs.h"
#include "platform/win/Resources.h"

namespace {

CWinApp* g_app = nullptr;

BOOL CALLBACK SendIdleUpdate(HWND handle, LPARAM) {
    // Windows without a CWnd object are passed over; returning TRUE keeps the enumeration going.
    if (CWnd::FromHandle(handle)) {
        const CWindow window(handle);
        window.Send(WM_IDLEUPDATECMDUI);
        window.SendToDescendants(WM_IDLEUPDATECMDUI);
    }
    return TRUE;
}

}  // namespace

CWinApp::CWinApp(HINSTANCE resources) : m_resources(resources) {
    g_app = this;
}

CWinApp::~CWinApp() {
    // The windows end first, while their handlers can still reach everything.
    if (m_mainFrame)
        m_mainFrame->DestroyWindow();
    g_app = nullptr;
}

bool CWinApp::CreateMainFrame(std::unique_ptr<CMDIFrameWnd> frame, UINT resourceId) {
    m_mainFrame = std::move(frame);
    return m_mainFrame->LoadFrame(resourceId);
}

CMDIFrameWnd* CWinApp::GetMainFrame() const {
    // The object outlives its window, so this turns null when the frame is closed, and that ends
    // Run().
    return m_mainFrame && m_mainFrame->HasWindow() ? m_mainFrame.get() : nullptr;
}

void CWinApp::AddDocTemplate(std::unique_ptr<CMultiDocTemplate> docTemplate) {
    m_templates.push_back(std::move(docTemplate));
}

CMultiDocTemplate* CWinApp::GetFirstDocTemplate() const {
    return m_templates.empty() ? nullptr : m_templates.front().get();
}

CDocument* CWinApp::OpenDocumentFile(const std::string& path) {
    if (m_templates.empty())
        return nullptr;
    if (path.empty())
        return m_templates.front()->OpenDocumentFile(path);

    for (const auto& docTemplate : m_templates) {
        for (CDocument* document : docTemplate->GetDocuments()) {
            if (EqualsNoCase(document->GetPathName(), path)) {
                document->GetViews().front()->ActivateFrame();
                return document;
            }
        }
    }
    // Letter case does not matter. An extension that no template has goes to the first one, which
    // exists because an empty list was ruled out above.
    const auto match = std::ranges::find_if(m_templates, [&](const auto& docTemplate) {
        return EqualsNoCase(docTemplate->GetDocString(DocString::FilterExtension), ExtensionOf(path));
    });
    return (match != m_templates.end() ? *match : m_templates.front())->OpenDocumentFile(path);
}

bool CWinApp::SaveAllModified() {
    // Both loops stop at the first false, so after a cancel no further document is asked about.
    return std::ranges::all_of(m_templates, [](const auto& docTemplate) {
        return std::ranges::all_of(docTemplate->GetDocuments(), &CDocument::SaveModified);
    });
}

void CWinApp::ShowHelp(UINT command, ULONG_PTR data) {
    const std::string file = std::string(WithoutExtension(GetModulePath(m_resources))) + ".hlp";
    if (!WinHelpA(GetSafeOwner(), file.c_str(), command, data))
        ShowAppMessage("Failed to launch help.", MB_ICONEXCLAMATION);
}

void CWinApp::Run() {
    while (GetMainFrame()) {
        MSG message;
        // The message is only looked at here. With none waiting, the idle work runs once and
        // GetMessageA() then blocks until the next one.
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE))
            OnIdle();
        // Idle work may have ended the frame, and waiting for another message could then block for
        // good. GetMessageA() gives 0 for WM_QUIT and -1 for an error.
        if (!GetMainFrame() || GetMessageA(&message, nullptr, 0, 0) <= 0)
            return;
        if (!m_mainFrame->PreTranslateMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

void CWinApp::OnIdle() {
    if (m_mainFrame)
        m_mainFrame->FreeClosedChildren();
    for (const auto& docTemplate : m_templates)
        docTemplate->FreeClosedDocuments();
    EnumThreadWindows(GetCurrentThreadId(), SendIdleUpdate, 0);
}

std::optional<std::string> CWinApp::PromptOpenFileName(DWORD flags) const {
    FilePrompt prompt{.owner = GetSafeOwner(), .title = LoadAppString(IDS_OPEN_FILE_TITLE), .flags = flags};
    for (const auto& docTemplate : m_templates)
        docTemplate->AddFileType(prompt);
    prompt.filter += kAllFilesFilter;
    return AskOpenFileName(prompt);
}

void CWinApp::OnFilePrintSetup() {
    PRINTDLGA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = GetSafeOwner();
    request.Flags = PD_PRINTSETUP;
    // The dialog may replace the blocks.
    request.hDevMode = m_devMode.release();
    request.hDevNames = m_devNames.release();
    PrintDlgA(&request);
    // The fields are taken back whatever the dialog returned, as ownership was given up before the
    // call.
    m_devMode.reset(request.hDevMode);
    m_devNames.reset(request.hDevNames);
}

bool CWinApp::OnOpenRecentFile(int id) {
    // This is a copy, so it can still name the entry to remove after the list has changed.
    const std::string path = m_recentFiles.At(id - ID_FILE_MRU_FIRST);
    if (!path.empty() && !OpenDocumentFile(path))
        m_recentFiles.Remove(path);
    return true;
}

CWinApp* GetApp() {
    return g_app;
}

HINSTANCE GetAppModule() {
    return g_app ? g_app->GetResourceModule() : GetModuleHandleA(nullptr);
}

std::string LoadAppString(UINT id) {
    return LoadResourceString(id, GetAppModule());
}

HWND GetSafeOwner(HWND window) {
    if (!window)
        window = g_app && g_app->GetMainFrame() ? g_app->GetMainFrame()->Handle() : GetActiveWindow();
    // A child window cannot own a popup, so its top-level window is taken.
    return window ? GetAncestor(window, GA_ROOT) : nullptr;
}

int ShowAppMessage(const std::string& text, UINT style) {
    const std::string name(WithoutExtension(FileNameOf(GetModulePath(GetAppModule()))));
    return MessageBoxA(GetSafeOwner(), text.c_str(), name.c_str(), style);
}
