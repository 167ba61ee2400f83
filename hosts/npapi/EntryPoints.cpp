// The module's boundary to the browser. An instance's pdata is its object, and so is a stream's.

#include "hosts/npapi/VeldaPlugIn.h"

namespace {

// Kept between two calls of the browser: NP_GetEntryPoints fills the table, and NP_Initialize adds
// urlnotify once the browser's version is known.
NPPluginFuncs* g_pluginTable = nullptr;

/// Runs the body of an entry that answers an NPError, and lets no exception out.
template <class Body>
NPError NpapiBoundary(Body body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        // NPN_MemAlloc throws this as well, so a browser without memory is told apart from other
        // failures.
        return NPERR_OUT_OF_MEMORY_ERROR;
    } catch (...) {
        return NPERR_GENERIC_ERROR;
    }
}

// Runs the body on the instance's object. After NPP_Destroy has cleared pdata, a late call ends
// here with an error and does not reach a deleted object.
template <class Body>
NPError WithPlugin(NPP instance, Body body) noexcept {
    if (!instance)
        return NPERR_INVALID_INSTANCE_ERROR;
    if (!instance->pdata)
        return NPERR_INVALID_PLUGIN_ERROR;
    // A void pointer keeps no type, so the cast must name the type that NPP_New stored,
    // CNetscapePlugin, and not the derived class.
    return NpapiBoundary([&] { return body(*static_cast<CNetscapePlugin*>(instance->pdata)); });
}

/// The count that the body answers; -1 when there is no stream object or the body throws.
template <class Body>
std::int32_t WithStream(NPP instance, NPStream* stream, Body body) noexcept {
    std::int32_t count = -1;
    if (instance && stream && stream->pdata) {
        // The NPError is dropped, as the callers answer a count or nothing; a body that throws
        // never assigns the count.
        NpapiBoundary([&] {
            count = body(*static_cast<CNetscapeStream*>(stream->pdata));
            return NPERR_NO_ERROR;
        });
    }
    return count;
}

NPError NPP_New(NPMIMEType, NPP instance, std::uint16_t, std::int16_t argc, char* argn[], char* argv[], NPSavedData*) {
    if (!instance)
        return NPERR_INVALID_INSTANCE_ERROR;
    return NpapiBoundary([&] {
        // Ownership leaves the unique_ptr only when both objects are built, so a constructor that
        // throws leaks nothing and leaves pdata as it was. From then on pdata owns the object
        // until NPP_Destroy.
        CVeldaPlugIn* plugin =
            std::make_unique<CVeldaPlugIn>(instance, std::make_unique<CPluginArguments>(argc, argn, argv)).release();
        // The instance is complete before the prompt, under which the browser goes on calling it.
        instance->pdata = static_cast<CNetscapePlugin*>(plugin);
        // Has a boundary of its own, and its result is dropped, so that a failed offer does not
        // fail an instance that already stands. The browser may have destroyed the plug-in during
        // the prompt, so it must not be touched afterwards.
        NpapiBoundary([&] { return plugin->OfferUpdate(); });
        return NPERR_NO_ERROR;
    });
}

NPError NPP_Destroy(NPP instance, NPSavedData** save) {
    return WithPlugin(instance, [&](CNetscapePlugin& plugin) {
        // Cleared first, so that calls arriving during the destruction find no plug-in. The
        // unique_ptr below deletes the object after Destroy, also when that throws.
        instance->pdata = nullptr;
        return std::unique_ptr<CNetscapePlugin>(&plugin)->Destroy(save);
    });
}

NPError NPP_SetWindow(NPP instance, NPWindow* window) {
    return WithPlugin(instance, [&](CNetscapePlugin& plugin) { return plugin.SetWindow(window); });
}

/// The stream keeps the type that the browser offers.
NPError NPP_NewStream(NPP instance, NPMIMEType, NPStream* stream, NPBool, std::uint16_t*) {
    return WithPlugin(instance, [&](CNetscapePlugin& plugin) {
        if (!stream)
            return NPERR_GENERIC_ERROR;
        // The stream's pdata owns the object from here until NPP_DestroyStream takes it back.
        stream->pdata = plugin.NewStream(*stream).release();
        return NPERR_NO_ERROR;
    });
}

NPError NPP_DestroyStream(NPP instance, NPStream* stream, NPReason reason) {
    if (!instance)
        return NPERR_INVALID_INSTANCE_ERROR;
    if (!stream || !stream->pdata)
        return NPERR_GENERIC_ERROR;
    // Does not ask for the plug-in object, as a stream may end after it and must still be freed.
    // Since pdata is emptied before the call, a second end of the same stream answers
    // NPERR_GENERIC_ERROR instead of deleting twice.
    const std::unique_ptr<CNetscapeStream> object(static_cast<CNetscapeStream*>(std::exchange(stream->pdata, nullptr)));
    return NpapiBoundary([&] { return object->DestroyStream(reason); });
}

void NPP_StreamAsFile(NPP instance, NPStream* stream, const char* fileName) {
    WithStream(instance, stream, [&](CNetscapeStream& object) {
        object.StreamAsFile(fileName);
        return 0;
    });
}

std::int32_t NPP_WriteReady(NPP instance, NPStream* stream) {
    return WithStream(instance, stream, [](CNetscapeStream& object) { return object.WriteReady(); });
}

std::int32_t NPP_Write(NPP instance, NPStream* stream, std::int32_t offset, std::int32_t length, void* buffer) {
    return WithStream(instance, stream, [&](CNetscapeStream& object) {
        // When storing the bytes throws for lack of memory, the browser gets -1 and ends the
        // stream.
        return object.Write(offset, length, static_cast<const char*>(buffer));
    });
}

void NPP_Print(NPP instance, NPPrint* job) {
    WithPlugin(instance, [&](CNetscapePlugin& plugin) {
        if (job)
            plugin.Print(*job);
        return NPERR_NO_ERROR;
    });
}

void NPP_URLNotify(NPP instance, const char* url, NPReason reason, void* notifyData) {
    WithPlugin(instance, [&](CNetscapePlugin& plugin) {
        plugin.URLNotify(url, reason, notifyData);
        return NPERR_NO_ERROR;
    });
}

}  // namespace

NPError __stdcall NP_GetEntryPoints(NPPluginFuncs* table) {
    if (!table)
        return NPERR_INVALID_FUNCTABLE_ERROR;
    // The same packing that NPN_Version takes apart for the browser's version.
    table->version = NP_VERSION_MAJOR << 8 | NP_VERSION_MINOR;
    table->newp = NPP_New;
    table->destroy = NPP_Destroy;
    table->setwindow = NPP_SetWindow;
    table->newstream = NPP_NewStream;
    table->destroystream = NPP_DestroyStream;
    table->asfile = NPP_StreamAsFile;
    table->writeready = NPP_WriteReady;
    table->write = NPP_Write;
    table->print = NPP_Print;
    table->event = nullptr;
    g_pluginTable = table;
    return NPERR_NO_ERROR;
}

NPError __stdcall NP_Initialize(NPNetscapeFuncs* table) {
    // NP_GetEntryPoints has to come first, as urlnotify is written into its table below.
    if (!table || !g_pluginTable)
        return NPERR_INVALID_FUNCTABLE_ERROR;
    // Must precede NPN_Version, which reads the browser's version from this table.
    SetBrowserTable(table);
    const NPVersions versions = NPN_Version();
    if (versions.browserMajor > versions.pluginMajor)
        return NPERR_INCOMPATIBLE_VERSION_ERROR;
    // An older browser's table has no room for this entry.
    if (versions.browserMinor >= NPVERS_HAS_NOTIFICATION)
        g_pluginTable->urlnotify = NPP_URLNotify;
    return NPERR_NO_ERROR;
}

NPError __stdcall NP_Shutdown() {
    // From here on NPN_MemFree does nothing, and the other NPN_ services throw.
    SetBrowserTable(nullptr);
    g_pluginTable = nullptr;
    return NPERR_NO_ERROR;
}
