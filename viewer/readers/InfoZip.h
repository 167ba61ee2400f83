#pragma once

#include <string>
#include <vector>

#include "platform/unzip/UnzDll.h"
#include "platform/win/Handles.h"

/// The unzip library, loaded for as long as this object lives.
class CInfoZip {
public:
    enum class Error { None, LoadFailed, EntryPointMissing, NotLoaded };

    struct Extraction {
        std::vector<std::string> names;   ///< As the library reports them, in their order.
        std::vector<std::string> errors;  ///< Texts for the user.
    };

    bool LoadUnzip(const std::string& path);
    bool IsUnzipLoaded() const { return m_getVersion && m_execute; }
    /// 0 when the library is not loaded.
    std::int32_t GetUnzDllVersion();
    Error GetError() const { return m_error; }

    /// Unpacks the COMTRADE files of the archive into the folder, which is the current directory meanwhile.
    Extraction Extract(const std::string& archive, const std::string& folder);

private:
    Error m_error = Error::None;
    Unique<HMODULE> m_library;
    decltype(&::GetUnzDllVersion) m_getVersion = nullptr;
    decltype(&::UnzDllExec) m_execute = nullptr;
};
