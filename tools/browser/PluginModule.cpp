/*
 * Loads a plug-in as a browser does and gives it the browser's side of the interface. The
 * constructor finds the module by MIME type, fills m_browser with the functions above it and
 * exchanges tables with the plug-in; the destructor shuts the plug-in down while the library is
 * still loaded. URL requests go to the CPluginInstance that the instance's ndata points to, and
 * memory is counted in one record shared by all modules.
 */
#include "tools/browser/PluginModule.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/base/Text.h"
#include "tools/browser/PluginInstance.h"

namespace {

std::string MimeTypeOf(const std::string& path) {
    std::vector<char> info(GetFileVersionInfoSizeA(path.c_str(), nullptr));
    void* text = nullptr;
    UINT length = 0;
    const bool found = !info.empty() && GetFileVersionInfoA(path.c_str(), 0, CountOf(info), info.data()) &&
                       VerQueryValueA(info.data(), "\\StringFileInfo\\040904E4\\MIMEType", &text, &length);
    return found ? static_cast<const char*>(text) : "";
}

// The first match in directory order, which is unspecified, ends the search, even if it then fails
// to load.
HMODULE LoadPlugin(const std::string& folder, const std::string& mimeType) {
    for (const auto& file : std::filesystem::directory_iterator(Widen(folder))) {
        const std::string name = ToLower(Narrow(file.path().filename().native()));
        if (name.starts_with("np") && name.ends_with(".dll") && MimeTypeOf(Narrow(file.path().native())) == mimeType)
            return LoadLibraryExW(file.path().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
    return nullptr;
}

// A refused or failed allocation returns null and leaves both counts as they were.
void* Allocate(std::uint32_t size) {
    CPluginModule::Memory& memory = CPluginModule::BrowserMemory();
    void* block = size <= memory.largestBlock ? std::malloc(size) : nullptr;
    memory.blocks += block != nullptr;
    memory.allocations += block != nullptr;
    return block;
}

/// Spoils the block, so that a plug-in that goes on using it is found out.
void Free(void* block) {
    if (!block)
        return;
    --CPluginModule::BrowserMemory().blocks;
    // The volatile pointer keeps the compiler from dropping writes to memory that is about to be
    // freed.
    std::fill_n(static_cast<volatile char*>(block), _msize(block), '\xDD');
    std::free(block);
}

NPError GetUrl(NPP instance, const char* url, const char* target) {
    static_cast<CPluginInstance*>(instance->ndata)->Request(url, target);
    return NPERR_NO_ERROR;
}

NPError GetUrlNotify(NPP instance, const char* url, const char* target, void* notifyData) {
    static_cast<CPluginInstance*>(instance->ndata)->Request(url, target, notifyData);
    return NPERR_NO_ERROR;
}

}  // namespace

// m_mimeType must stay declared before m_library, whose initialiser reads it.
CPluginModule::CPluginModule(const std::string& folder, std::string mimeType)
    : m_mimeType(std::move(mimeType)), m_library(LoadPlugin(folder, m_mimeType)) {
    if (!m_library)
        throw std::runtime_error("no plug-in for " + m_mimeType + " could be loaded from " + folder);

    m_plugin.size = sizeof m_plugin;
    m_browser.size = sizeof m_browser;
    // The major version goes above the low byte: major 1 and minor 2 would give 258.
    m_browser.version = NP_VERSION_MAJOR << 8 | NP_VERSION_MINOR;
    m_browser.geturl = GetUrl;
    m_browser.geturlnotify = GetUrlNotify;
    m_browser.memalloc = Allocate;
    m_browser.memfree = Free;
    // If the entry points are refused, NP_Initialize is not called. A throw from here skips the
    // destructor, so NP_Shutdown is not called for a plug-in that did not start.
    if (Export<decltype(NP_GetEntryPoints)>("NP_GetEntryPoints")(&m_plugin) != NPERR_NO_ERROR ||
        Export<decltype(NP_Initialize)>("NP_Initialize")(&m_browser) != NPERR_NO_ERROR)
        throw std::runtime_error("the plug-in refused to start");
}

CPluginModule::~CPluginModule() {
    Export<decltype(NP_Shutdown)>("NP_Shutdown")();
}

CPluginModule::Memory& CPluginModule::BrowserMemory() {
    static Memory memory;
    return memory;
}

void* CPluginModule::FindExport(const char* name) const {
    const FARPROC function = GetProcAddress(m_library.get(), name);
    if (!function)
        throw std::runtime_error(std::string("the plug-in lacks ") + name);
    return reinterpret_cast<void*>(function);
}
