#pragma once

#include <optional>
#include <string>

#include "platform/base/Color.h"
#include "platform/win/Win32.h"

// Each answers none when the user cancels.

struct FilePrompt {
    HWND owner = nullptr;
    std::string filter = {};            ///< Pairs of text and pattern: "Records (*.cfg)|*.cfg".
    std::string defaultExtension = {};  ///< Without the dot.
    std::string path = {};
    std::string title = {};
    DWORD flags = 0;  ///< Beyond OFN_HIDEREADONLY and OFN_OVERWRITEPROMPT.
};

std::optional<std::string> AskOpenFileName(const FilePrompt& prompt);
std::optional<std::string> AskSaveFileName(const FilePrompt& prompt);
std::optional<Color> AskColor(HWND owner, Color initial);
