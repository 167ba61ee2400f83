// The viewer's toolbar and the commands that the recorder does not have.

#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/win/CommonDialogs.h"
#include "platform/win/Registry.h"
#include "platform/win/Resources.h"
#include "viewer/MainFrame.h"
#include "viewer/ViewerResources.h"
#include "viewer/frame/PlugInToolBar.h"
#include "viewer/views/SignalView.h"

namespace {

FilePrompt ComtradePrompt(HWND owner, std::string path) {
    return {.owner = owner,
            .filter = LoadResourceString(IDS_COMTRADE_FILTER),
            .defaultExtension = "cfg",
            .path = std::move(path)};
}

/// For the toolbar's poll, which would otherwise read the registry twenty times a second.
bool IsVeldaInstalled() {
    constexpr ULONGLONG kValidMilliseconds = 1000;
    static ULONGLONG validUntil = 0;
    static bool installed = false;
    if (const ULONGLONG now = GetTickCount64(); now >= validUntil) {
        installed = !CMainFrame::GetVeldaPath().empty();
        validUntil = now + kValidMilliseconds;
    }
    return installed;
}

}  // namespace

ToolBarLayout CMainFrame::GetToolBarLayout() const {
    constexpr TextId kSeparator = ToolBarLayout::kSeparator;
    return {"Velda PlugIn - Toolbar",
            {TEXT_ID(ID_OPEN_COMTRADE), TEXT_ID(ID_SAVE_COMTRADE), TEXT_ID(ID_FILE_PRINT), kSeparator,
             TEXT_ID(ID_START_VELDA), kSeparator, TEXT_ID(ID_COPY_TO_CLIPBOARD), kSeparator,
             TEXT_ID(ID_ZOOM_MODE_CHANGED), TEXT_ID(ID_OPTIMIZE), kSeparator, TEXT_ID(ID_SHOW_PRIMARY_VALUES),
             TEXT_ID(ID_SHOW_SECONDARY_VALUES), kSeparator, TEXT_ID(ID_DIAGRAM_SORTING)}};
}

ButtonState CMainFrame::GetButtonState(int command) const {
    if (m_record.GetSignalCount() == 0)
        return {.enabled = command == ID_OPEN_COMTRADE || command == ID_FILE_PRINT};
    switch (command) {
    case ID_SHOW_PRIMARY_VALUES:
        return {.checked = CSignalView::GetShowPrimary()};
    case ID_SHOW_SECONDARY_VALUES:
        return {.checked = !CSignalView::GetShowPrimary()};
    case ID_START_VELDA:
        return {.enabled = IsVeldaInstalled()};
    }
    return CPlugInFrame::GetButtonState(command);
}

int CMainFrame::GetSortCommand() const {
    const bool physical = m_record.GetSignalViewData().GetSortMode() == SortMode::Physical;
    return physical ? ID_PHYSICAL_SORT : ID_ONE_SIGNAL_PER_DIAGRAM;
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_UPDATE_TOOLBAR)
        FollowDisplayType();
    return CPlugInFrame::WindowProc(message, wParam, lParam);
}

bool CMainFrame::OnCommand(int id, int code, HWND control) {
    switch (id) {
    case ID_OPEN_COMTRADE:
        OnOpenComtrade();
        return true;
    case ID_SAVE_COMTRADE:
        OnSaveComtrade();
        return true;
    case ID_START_VELDA:
        OnStartVelda();
        return true;
    case ID_SHOW_PRIMARY_VALUES:
    case ID_SHOW_SECONDARY_VALUES:
        OnShowValues(id == ID_SHOW_PRIMARY_VALUES);
        return true;
    case ID_ONE_SIGNAL_PER_DIAGRAM:
    case ID_PHYSICAL_SORT:
        OnSortMode(id == ID_PHYSICAL_SORT ? SortMode::Physical : SortMode::OneSignalPerDiagram);
        return true;
    }
    return CPlugInFrame::OnCommand(id, code, control);
}

void CMainFrame::OnOpenComtrade() {
    const CWndWatch watch(*this);
    const auto path = AskOpenFileName(ComtradePrompt(nullptr, m_lastPath));
    if (!path || !watch.IsAlive())
        return;
    if (!LoadRecord([&](CRecordBase& fresh) { return fresh.OpenComtrade(std::string(WithoutExtension(*path)), ""); })) {
        TellRecordNotLoaded();
        return;
    }
    m_lastPath = *path;
}

/// The configuration file that was written; none when the user cancelled or the saving failed.
std::optional<std::string> CMainFrame::OnSaveComtrade() {
    const CWndWatch watch(*this);
    auto path = AskSaveFileName(ComtradePrompt(Handle(), ""));
    if (!path || !watch.IsAlive())
        return std::nullopt;
    if (!m_record.SaveComtrade(*path)) {
        ShowError(TEXT_ID(IDS_ERR_REC_NOT_SAVED));
        return std::nullopt;
    }
    return EqualsNoCase(ExtensionOf(*path), ".cfg") ? *path : std::string(WithoutExtension(*path)) + ".CFG";
}

void CMainFrame::OnStartVelda() {
    const std::string program = GetVeldaPath();
    if (program.empty())
        return;
    if (const auto path = OnSaveComtrade())
        WinExec((program + " \"" + *path + '"').c_str(), SW_SHOW);
}

std::string CMainFrame::GetVeldaPath() {
    auto command = ReadRegistryText(HKEY_CLASSES_ROOT, "VELDA4.Document\\shell\\open\\command");
    if (!command)
        command = ReadRegistryText(HKEY_CLASSES_ROOT, "PELKO4.Document\\shell\\open\\command");
    const std::size_t file = command ? command->find("%1") : std::string::npos;
    // A blank or a quotation mark stands before the placeholder.
    return file == std::string::npos || file == 0 ? "" : command->substr(0, file - 1);
}

void CMainFrame::OnSortMode(SortMode mode) {
    m_record.GetSignalViewData().SetSortMode(mode);
    m_record.BuildViewData();
    if (CSignalView* view = GetSignalView())
        view->BuildChart();
}

void CMainFrame::OnShowValues(bool primary) {
    if (CSignalView* view = GetSignalView()) {
        CSignalView::SetShowPrimary(primary);
        view->ReloadSignalValues();
    }
    Invalidate(false);
}

/// The choice holds for the whole process, so another viewer may have changed it.
void CMainFrame::FollowDisplayType() {
    if (const CSignalView* view = GetSignalView(); view && !view->ShowsChosenValues())
        OnShowValues(CSignalView::GetShowPrimary());
}

void CMainFrame::ShowError(TextId text) const {
    const std::string caption = GetApplicationTitle() + LoadText(TEXT_ID(IDS_ERR_MESSAGE_TITLE));
    MessageBoxA(Handle(), LoadText(text).c_str(), caption.c_str(), MB_OK);
}
