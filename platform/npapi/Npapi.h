/*
 * Declares the data and the two function tables that a browser and a plug-in exchange. The browser
 * calls the plug-in through NPPluginFuncs, and the plug-in calls back through NPNetscapeFuncs.
 * Most calls name the plug-in instance by its NPP. The order and width of the members are the
 * contract with separately built programs, so existing members must not be moved, resized or
 * removed; the assertions at the end check some of the offsets.
 */
#pragma once

// The binary interface between a browser and a plug-in on Windows, as far as version 0.9 goes. Later browsers have
// longer tables that begin the same. The three exports are stdcall; every function in a table is cdecl.

#include <cstddef>
#include <cstdint>

using NPBool = unsigned char;
using NPMIMEType = char*;

// These numbers cross the boundary in 16 bits. The gaps, such as 4, are not free for new meanings.
enum NPError : std::int16_t {
    NPERR_NO_ERROR = 0,
    NPERR_GENERIC_ERROR = 1,
    NPERR_INVALID_INSTANCE_ERROR = 2,
    NPERR_INVALID_FUNCTABLE_ERROR = 3,
    NPERR_OUT_OF_MEMORY_ERROR = 5,
    NPERR_INVALID_PLUGIN_ERROR = 6,
    NPERR_INCOMPATIBLE_VERSION_ERROR = 8,
    NPERR_INVALID_URL = 10,
};

enum NPReason : std::int16_t { NPRES_DONE = 0, NPRES_NETWORK_ERR = 1, NPRES_USER_BREAK = 2 };

// How an instance is shown: embedded in a page, or filling the window by itself. The same values
// serve as the mode in NPPrint.
constexpr std::uint16_t NP_EMBED = 1;
constexpr std::uint16_t NP_FULL = 2;
/// The type of a stream that arrives through NPP_Write.
constexpr std::uint16_t NP_NORMAL = 1;

// A version is its major number in the high byte and its minor number in the low one.
constexpr int NP_VERSION_MAJOR = 0;
constexpr int NP_VERSION_MINOR = 9;
// The minor versions from which a feature can be used. Version 8 brings streams from the plug-in
// to the browser (newstream, write and destroystream in NPNetscapeFuncs); version 9 brings
// geturlnotify, posturlnotify and urlnotify.
constexpr int NPVERS_HAS_STREAMOUTPUT = 8;
constexpr int NPVERS_HAS_NOTIFICATION = 9;

struct NPP_t {
    void* pdata;  ///< The plug-in's.
    void* ndata;  ///< The browser's.
};
using NPP = NPP_t*;

struct NPStream {
    void* pdata;
    void* ndata;
    const char* url;
    std::uint32_t end;  ///< The length; 0 when unknown.
    std::uint32_t lastmodified;
    // The value given to geturlnotify or posturlnotify when the stream answers such a request.
    void* notifyData;
};

// A linked list of the parts wanted from a seekable stream. A negative offset counts from the end.
struct NPByteRange {
    std::int32_t offset;
    std::uint32_t length;
    NPByteRange* next;
};

struct NPSavedData {
    std::int32_t len;
    // The plug-in allocates this with the browser's memalloc, because the browser frees it.
    void* buf;
};

// The top comes before the left, unlike in a Windows RECT, and the members have 16 bits, so the
// two cannot be cast to each other.
struct NPRect {
    std::uint16_t top;
    std::uint16_t left;
    std::uint16_t bottom;
    std::uint16_t right;
};

enum NPWindowType : std::int32_t { NPWindowTypeWindow = 1 };

struct NPWindow {
    void* window;  ///< An HWND.
    std::int32_t x;
    std::int32_t y;
    std::uint32_t width;
    std::uint32_t height;
    NPRect clipRect;
    NPWindowType type;
};

struct NPFullPrint {
    NPBool pluginPrinted;
    NPBool printOne;
    void* platformPrint;
};

struct NPEmbedPrint {
    NPWindow window;
    void* platformPrint;
};

struct NPPrint {
    std::uint16_t mode;
    // The mode selects the member: NP_FULL means fullPrint, NP_EMBED means embedPrint.
    union {
        NPFullPrint fullPrint;
        NPEmbedPrint embedPrint;
    } print;
};

struct NPPluginFuncs {
    std::uint16_t size;
    std::uint16_t version;
    // argn and argv are parallel arrays of argc names and values. saved is what an earlier
    // instance left through destroy, if anything.
    NPError (*newp)(NPMIMEType type, NPP instance, std::uint16_t mode, std::int16_t argc, char* argn[], char* argv[],
                    NPSavedData* saved);
    NPError (*destroy)(NPP instance, NPSavedData** save);
    NPError (*setwindow)(NPP instance, NPWindow* window);
    NPError (*newstream)(NPP instance, NPMIMEType type, NPStream* stream, NPBool seekable, std::uint16_t* stype);
    NPError (*destroystream)(NPP instance, NPStream* stream, NPReason reason);
    void (*asfile)(NPP instance, NPStream* stream, const char* fileName);
    // Tells how many bytes the plug-in can take in the next write.
    std::int32_t (*writeready)(NPP instance, NPStream* stream);
    // Returns the number of bytes taken; a negative result makes the browser end the stream.
    std::int32_t (*write)(NPP instance, NPStream* stream, std::int32_t offset, std::int32_t length, void* buffer);
    void (*print)(NPP instance, NPPrint* print);
    std::int16_t (*event)(NPP instance, void* event);
    void (*urlnotify)(NPP instance, const char* url, NPReason reason, void* notifyData);
    void* javaClass;
};

struct NPNetscapeFuncs {
    std::uint16_t size;
    std::uint16_t version;
    NPError (*geturl)(NPP instance, const char* url, const char* target);
    NPError (*posturl)(NPP instance, const char* url, const char* target, std::uint32_t length, const char* buffer,
                       NPBool isFile);
    NPError (*requestread)(NPStream* stream, NPByteRange* ranges);
    NPError (*newstream)(NPP instance, NPMIMEType type, const char* target, NPStream** stream);
    std::int32_t (*write)(NPP instance, NPStream* stream, std::int32_t length, void* buffer);
    NPError (*destroystream)(NPP instance, NPStream* stream, NPReason reason);
    void (*status)(NPP instance, const char* message);
    const char* (*uagent)(NPP instance);
    // A block from here goes back through memfree, not through the plug-in's own heap.
    void* (*memalloc)(std::uint32_t size);
    void (*memfree)(void* block);
    std::uint32_t (*memflush)(std::uint32_t size);
    void (*reloadplugins)(NPBool reloadPages);
    void* (*getJavaEnv)();
    void* (*getJavaPeer)(NPP instance);
    NPError (*geturlnotify)(NPP instance, const char* url, const char* target, void* notifyData);
    NPError (*posturlnotify)(NPP instance, const char* url, const char* target, std::uint32_t length,
                             const char* buffer, NPBool isFile, void* notifyData);
};

// The two 16-bit members fill one pointer-sized slot, with padding on 64 bits. Ten functions
// follow, so urlnotify is at slot 11.
static_assert(offsetof(NPPluginFuncs, urlnotify) == 11 * sizeof(void*));
static_assert(offsetof(NPNetscapeFuncs, memalloc) == 9 * sizeof(void*));
static_assert(offsetof(NPNetscapeFuncs, geturlnotify) == 15 * sizeof(void*));
static_assert(offsetof(NPStream, end) == 3 * sizeof(void*));
static_assert(offsetof(NPWindow, type) == sizeof(void*) + 24);

extern "C" {
NPError __stdcall NP_GetEntryPoints(NPPluginFuncs* table);
NPError __stdcall NP_Initialize(NPNetscapeFuncs* table);
NPError __stdcall NP_Shutdown();
}
