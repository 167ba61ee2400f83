/*
 * Shows the Windows dialogs for files and colours and returns the choice, or nothing when the
 * dialog answers false. Opening and saving share AskFileName and differ only in the system
 * function passed to it.
 */
#include "platform/win/CommonDialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <array>

namespace {

std::optional<std::string> AskFileName(const FilePrompt& prompt, decltype(&GetOpenFileNameA) show) {
    // Windows expects zero-terminated strings with an empty one at the end. "Records
    // (*.cfg)|*.cfg||" becomes the text, the pattern and that empty string.
    std::string filter = prompt.filter + "||";
    std::ranges::replace(filter, '|', '\0');
    std::array<char, 4096> path{};
    // Copies at most 4095 characters, so the zeroed buffer stays terminated. The dialog writes its
    // answer into the same buffer.
    prompt.path.copy(path.data(), path.size() - 1);

    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = prompt.owner;
    request.lpstrFilter = filter.c_str();
    request.lpstrFile = path.data();
    request.nMaxFile = CountOf(path);
    request.lpstrTitle = prompt.title.empty() ? nullptr : prompt.title.c_str();
    request.lpstrDefExt = prompt.defaultExtension.empty() ? nullptr : prompt.defaultExtension.c_str();
    // The current directory is the browser's.
    request.Flags = prompt.flags | OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR;
    return show(&request) ? std::optional<std::string>(path.data()) : std::nullopt;
}

}  // namespace

std::optional<std::string> AskOpenFileName(const FilePrompt& prompt) {
    return AskFileName(prompt, GetOpenFileNameA);
}

std::optional<std::string> AskSaveFileName(const FilePrompt& prompt) {
    return AskFileName(prompt, GetSaveFileNameA);
}

std::optional<Color> AskColor(HWND owner, Color initial) {
    // Static, so the custom colours a user mixes are still there the next time the dialog opens.
    static std::array<COLORREF, 16> customColors{};
    CHOOSECOLORA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.rgbResult = initial;
    request.lpCustColors = customColors.data();
    request.Flags = CC_RGBINIT | CC_ANYCOLOR;
    return ChooseColorA(&request) ? std::optional<Color>(request.rgbResult) : std::nullopt;
}
