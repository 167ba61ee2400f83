#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/unzip/ZipReader.h"

// The interface of unzdll.dll, which is loaded at run time.

enum class UnzipAction : std::int32_t { FileExtracted = 1, Message = 4 };

/// What the library tells the callback.
struct UnzipReport {
    HWND window;  ///< This and the next field are those of the command.
    void* caller;
    std::int32_t version;
    std::int32_t reserved;
    UnzipAction action;
    ZipError error;
    std::uint32_t fileSize;
    char text[512];  ///< The name of the file, or the message.
};

using UnzipCallback = BOOL(WINAPI*)(UnzipReport* report);

constexpr std::int32_t kUnzipCheckValue = 7;

struct UnzipCommand {
    HWND window = nullptr;
    void* caller = nullptr;
    std::int32_t version = 0;  ///< What GetUnzDllVersion answers.
    UnzipCallback callback = nullptr;
    /// Trace, prompt to overwrite, password, test, comments, convert, quiet, verbose, update, freshen, directories.
    /// The library has none of these modes, and refuses a command that asks for one.
    BOOL modes[11] = {};
    BOOL overwrite = FALSE;
    std::int32_t patternCount = 0;
    const char* archive = nullptr;
    std::int32_t checkValue = kUnzipCheckValue;  ///< Shows that both sides agree on the layout.
    const char* patterns[8] = {};                ///< Each a file name, "*.ext", or "*.*" for all files.
};

extern "C" {

std::int32_t WINAPI GetUnzDllVersion();

/// Unpacks the matching files, without their folders, into the current directory, and returns their number.
std::int32_t WINAPI UnzDllExec(const UnzipCommand* command);
}
