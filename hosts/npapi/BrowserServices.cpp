/*
 * Passes the plug-in's calls to the browser through the one function table that SetBrowserTable
 * stores for all instances. Browser() throws std::logic_error while none is set. Services that
 * came with a later minor version compare the browser's version first and answer an error, so that
 * an entry which an older table lacks is never read. CNavigator adds its instance to these calls,
 * and checks the address of a request before the browser sees it.
 */
#include "hosts/npapi/BrowserServices.h"

#include <stdexcept>
#include <utility>

#include "platform/base/Numeric.h"
#include "platform/ole/UrlLimit.h"
#include "platform/ole/UrlScheme.h"

namespace {

// Borrowed, not copied: the browser's table has to stay valid until SetBrowserTable(nullptr).
const NPNetscapeFuncs* g_browser = nullptr;

const NPNetscapeFuncs& Browser() {
    if (!g_browser)
        throw std::logic_error("the plug-in is not initialised");
    return *g_browser;
}

// Compares the minor version alone; NP_Initialize turns down a browser with a higher major
// version.
bool IsOlderThan(int minorVersion) {
    return NPN_Version().browserMinor < minorVersion;
}

/// A URL that the plug-in never passes to its browser: one that would overrun the browser's parser (also one built
/// from the page's), and one of a scheme that a record does not come by, such as one nested in a local file.
bool IsRefused(const char* url) {
    // A null URL is not refused here and goes on to the browser. A URL of exactly kLongestUrl
    // characters is still within the limit.
    return url && (std::string_view(url).size() > kLongestUrl || !IsRequestedUrl(url));
}

}  // namespace

void SetBrowserTable(const NPNetscapeFuncs* table) {
    g_browser = table;
}

NPVersions NPN_Version() {
    // The table packs the major version above the low byte and the minor into it: 0x0013 gives 0
    // and 19.
    return {NP_VERSION_MAJOR, NP_VERSION_MINOR, Browser().version >> 8, Browser().version & 0xFF};
}

NPError NPN_GetURL(NPP instance, const char* url, const char* target) {
    return Browser().geturl(instance, url, target);
}

NPError NPN_GetURLNotify(NPP instance, const char* url, const char* target, void* notifyData) {
    if (IsOlderThan(NPVERS_HAS_NOTIFICATION))
        return NPERR_INCOMPATIBLE_VERSION_ERROR;
    return Browser().geturlnotify(instance, url, target, notifyData);
}

NPError NPN_PostURL(NPP instance, const char* url, const char* target, std::string_view content, bool isFile) {
    return Browser().posturl(instance, url, target, CountOf(content), content.data(), isFile);
}

NPError NPN_PostURLNotify(NPP instance, const char* url, const char* target, std::string_view content, bool isFile,
                          void* notifyData) {
    if (IsOlderThan(NPVERS_HAS_NOTIFICATION))
        return NPERR_INCOMPATIBLE_VERSION_ERROR;
    return Browser().posturlnotify(instance, url, target, CountOf(content), content.data(), isFile, notifyData);
}

NPError NPN_RequestRead(NPStream* stream, NPByteRange* ranges) {
    return Browser().requestread(stream, ranges);
}

NPError NPN_NewStream(NPP instance, NPMIMEType type, const char* target, NPStream** stream) {
    if (IsOlderThan(NPVERS_HAS_STREAMOUTPUT))
        return NPERR_INCOMPATIBLE_VERSION_ERROR;
    return Browser().newstream(instance, type, target, stream);
}

std::int32_t NPN_Write(NPP instance, NPStream* stream, std::int32_t length, void* buffer) {
    // This service answers a byte count, not an NPError, so a browser that is too old shows as -1.
    return IsOlderThan(NPVERS_HAS_STREAMOUTPUT) ? -1 : Browser().write(instance, stream, length, buffer);
}

NPError NPN_DestroyStream(NPP instance, NPStream* stream, NPReason reason) {
    if (IsOlderThan(NPVERS_HAS_STREAMOUTPUT))
        return NPERR_INCOMPATIBLE_VERSION_ERROR;
    return Browser().destroystream(instance, stream, reason);
}

void NPN_Status(NPP instance, const char* message) {
    Browser().status(instance, message);
}

const char* NPN_UserAgent(NPP instance) {
    return Browser().uagent(instance);
}

void NPN_ReloadPlugins(bool reloadPages) {
    Browser().reloadplugins(reloadPages);
}

void* NPN_GetJavaEnv() {
    return Browser().getJavaEnv();
}

void* NPN_GetJavaPeer(NPP instance) {
    return Browser().getJavaPeer(instance);
}

void* NPN_MemAlloc(std::size_t size) {
    // The browser takes a 32-bit size. A larger one counts as lack of memory and is not cut:
    // 0x100000010 would otherwise ask for 16 bytes, and the caller would write past them.
    void* block = std::in_range<std::uint32_t>(size) ? Browser().memalloc(static_cast<std::uint32_t>(size)) : nullptr;
    if (!block)
        throw std::bad_alloc();
    return block;
}

void NPN_MemFree(void* block) noexcept {
    // Blocks may be released after NP_Shutdown has taken the table away. Browser() would throw
    // then, and an exception leaving this noexcept function ends the process, so the block is left
    // alone.
    if (block && g_browser)
        g_browser->memfree(block);
}

NPError CNavigator::GetURL(const char* url, const char* target, void* notifyData) const {
    if (IsRefused(url))
        return NPERR_INVALID_URL;
    // With no notify data, or a browser too old to notify, the plain request goes out and the
    // notify data is dropped; no NPP_URLNotify follows for it.
    return Notifies(notifyData) ? NPN_GetURLNotify(m_instance, url, target, notifyData)
                                : NPN_GetURL(m_instance, url, target);
}

NPError CNavigator::PostURL(const char* url, const char* target, std::string_view content, bool isFile,
                            void* notifyData) const {
    if (IsRefused(url))
        return NPERR_INVALID_URL;
    return Notifies(notifyData) ? NPN_PostURLNotify(m_instance, url, target, content, isFile, notifyData)
                                : NPN_PostURL(m_instance, url, target, content, isFile);
}
