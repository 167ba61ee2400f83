#pragma once

#include <memory>
#include <new>
#include <string>

#include "platform/npapi/Npapi.h"

/// The table that the services below call, from NP_Initialize until NP_Shutdown. Without one they throw.
void SetBrowserTable(const NPNetscapeFuncs* table);

struct NPVersions {
    int pluginMajor;
    int pluginMinor;
    int browserMajor;
    int browserMinor;
};

// A service that the browser is too old for answers NPERR_INCOMPATIBLE_VERSION_ERROR, or -1.
NPVersions NPN_Version();
NPError NPN_GetURL(NPP instance, const char* url, const char* target);
NPError NPN_GetURLNotify(NPP instance, const char* url, const char* target, void* notifyData);
NPError NPN_PostURL(NPP instance, const char* url, const char* target, std::string_view content, bool isFile);
NPError NPN_PostURLNotify(NPP instance, const char* url, const char* target, std::string_view content, bool isFile,
                          void* notifyData);
NPError NPN_RequestRead(NPStream* stream, NPByteRange* ranges);
NPError NPN_NewStream(NPP instance, NPMIMEType type, const char* target, NPStream** stream);
std::int32_t NPN_Write(NPP instance, NPStream* stream, std::int32_t length, void* buffer);
NPError NPN_DestroyStream(NPP instance, NPStream* stream, NPReason reason);
void NPN_Status(NPP instance, const char* message);
const char* NPN_UserAgent(NPP instance);
void NPN_ReloadPlugins(bool reloadPages);
void* NPN_GetJavaEnv();
void* NPN_GetJavaPeer(NPP instance);
/// Throws std::bad_alloc when the browser has no memory.
void* NPN_MemAlloc(std::size_t size);
void NPN_MemFree(void* block) noexcept;

/// Base of the objects that live in the browser's memory.
class CNetscapeMemObject {
public:
    static void* operator new(std::size_t size) { return NPN_MemAlloc(size); }
    static void operator delete(void* block) { NPN_MemFree(block); }
};

/// Puts the content of a container into the browser's memory.
template <class T>
struct BrowserAllocator {
    using value_type = T;

    BrowserAllocator() = default;
    template <class Other>
    BrowserAllocator(const BrowserAllocator<Other>&) {}

    T* allocate(std::size_t count) { return static_cast<T*>(NPN_MemAlloc(count * sizeof(T))); }
    void deallocate(T* block, std::size_t) { NPN_MemFree(block); }
    bool operator==(const BrowserAllocator&) const = default;
};

using BrowserString = std::basic_string<char, std::char_traits<char>, BrowserAllocator<char>>;

/// The browser's services for one instance.
class CNavigator : public CNetscapeMemObject {
public:
    explicit CNavigator(NPP instance) : m_instance(instance), m_minorVersion(NPN_Version().browserMinor) {}

    /// Without a target the URL arrives as a new stream of this instance. An old browser sends no notification.
    /// A URL longer than the system's parsers take is not asked for, but answered NPERR_INVALID_URL.
    NPError GetURL(const char* url, const char* target = nullptr, void* notifyData = nullptr) const;
    NPError PostURL(const char* url, const char* target, std::string_view content, bool isFile,
                    void* notifyData = nullptr) const;

    NPError NewStream(NPMIMEType type, const char* target, NPStream** stream) const {
        return NPN_NewStream(m_instance, type, target, stream);
    }
    std::int32_t Write(NPStream* stream, std::int32_t length, void* buffer) const {
        return NPN_Write(m_instance, stream, length, buffer);
    }
    NPError DestroyStream(NPStream* stream, NPReason reason) const {
        return NPN_DestroyStream(m_instance, stream, reason);
    }
    void Status(const char* message) const { NPN_Status(m_instance, message); }
    const char* UserAgent() const { return NPN_UserAgent(m_instance); }
    void* GetJavaPeer() const { return NPN_GetJavaPeer(m_instance); }

private:
    bool Notifies(const void* notifyData) const { return notifyData && m_minorVersion >= NPVERS_HAS_NOTIFICATION; }

    NPP m_instance;
    int m_minorVersion;
};
