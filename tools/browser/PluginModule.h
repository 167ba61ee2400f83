#pragma once

#include <cstdint>
#include <string>

#include "platform/npapi/Npapi.h"
#include "platform/win/Handles.h"

/// A plug-in module, loaded and initialised as a browser does it.
class CPluginModule {
public:
    /// The memory that plug-ins have taken from the browser.
    struct Memory {
        int blocks = 0;                           ///< Not given back yet.
        int allocations = 0;                      ///< So far.
        std::uint32_t largestBlock = UINT32_MAX;  ///< Larger ones are refused.
    };

    /// Looks through the NP*.dll files of the folder for one whose version resource names the MIME type.
    /// Throws std::runtime_error when there is none, or it cannot be started.
    CPluginModule(const std::string& folder, std::string mimeType);
    ~CPluginModule();

    const std::string& MimeType() const { return m_mimeType; }
    const NPPluginFuncs& Functions() const { return m_plugin; }
    static Memory& BrowserMemory();

    /// Throws when the module lacks it.
    template <class Function>
    Function* Export(const char* name) const {
        return reinterpret_cast<Function*>(FindExport(name));
    }

private:
    void* FindExport(const char* name) const;

    std::string m_mimeType;
    Unique<HMODULE> m_library;
    NPPluginFuncs m_plugin{};
    NPNetscapeFuncs m_browser{};
};
