/*
 * Exports the entry points by which COM loads and registers the module, forwarding to
 * GetControlModule and returning exceptions as HRESULTs.
 */
#include "platform/ole/control/OleControlModule.h"

STDAPI DllGetClassObject(REFCLSID id, REFIID iid, void** object) {
    return ComBoundary([&] { return GetControlModule().GetClassObject(id, iid, object); });
}

STDAPI DllCanUnloadNow() {
    // S_OK lets COM unload the code, so one remaining reference must prevent it.
    return CModuleReference::AnyExists() ? S_FALSE : S_OK;
}

STDAPI DllRegisterServer() {
    return ComBoundary([] { return GetControlModule().RegisterServer(); });
}

STDAPI DllUnregisterServer() {
    return ComBoundary([] { return GetControlModule().UnregisterServer(); });
}
