#include "platform/ole/control/OleControlModule.h"

#include <comcat.h>

#include <algorithm>
#include <array>

#include "platform/base/Text.h"
#include "platform/win/Registry.h"
#include "platform/win/Resources.h"

namespace {

constexpr SYSKIND kSystemKind = sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32;

class CClassFactory final : public CComObject<IClassFactory> {
public:
    explicit CClassFactory(ComPtr<IUnknown> (*make)()) : m_make(make) {}

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        return ComBoundary([&] {
            Required(object) = nullptr;
            return outer ? CLASS_E_NOAGGREGATION : m_make()->QueryInterface(iid, object);
        });
    }

    STDMETHODIMP LockServer(BOOL lock) override {
        CModuleReference::Add(lock ? 1 : -1);
        return S_OK;
    }

private:
    ComPtr<IUnknown> (*m_make)();
};

struct RegistryEntry {
    std::string key;
    std::string text;
    std::string valueName = {};
};

std::string GuidText(const GUID& id) {
    std::array<wchar_t, 40> text{};
    StringFromGUID2(id, text.data(), CountOf(text));
    return Narrow(text.data());
}

std::vector<RegistryEntry> ControlEntries(const std::string& classKey, const ControlClass& control,
                                          const TypeLibraryId& library) {
    std::vector<RegistryEntry> entries = {
        {classKey + "\\Control", ""},
        {classKey + "\\Implemented Categories\\" + GuidText(CATID_Control), ""},
        {classKey + "\\MiscStatus", "0"},
        {classKey + "\\MiscStatus\\1", std::to_string(control.miscStatus)},
        {classKey + "\\ToolboxBitmap32", GetModulePath() + ", " + std::to_string(control.bitmapId)},
        {classKey + "\\TypeLib", GuidText(library.id)},
        {classKey + "\\Version", Printf("%x.%x", library.major, library.minor)},  // As type libraries are keyed.
    };
    if (control.insertable) {
        entries.push_back({classKey + "\\Insertable", ""});
        entries.push_back({std::string(control.progId) + "\\Insertable", ""});
    }
    return entries;
}

}  // namespace

ComPtr<IClassFactory> COleObjectFactory::CreateClassObject() const {
    return MakeCom<CClassFactory>(m_make).Get();
}

bool COleObjectFactory::UpdateRegistry(bool add, const TypeLibraryId& library) const {
    const std::string classKey = "CLSID\\" + GuidText(m_id);
    const std::string progId = m_progId;
    if (!add)
        return DeleteRegistryKey(HKEY_CLASSES_ROOT, classKey) && DeleteRegistryKey(HKEY_CLASSES_ROOT, progId);

    const std::string name = LoadResourceString(m_nameId);
    const auto write = [](const std::vector<RegistryEntry>& entries) {
        return std::ranges::all_of(entries, [](const RegistryEntry& entry) {
            return WriteRegistryText(HKEY_CLASSES_ROOT, entry.key, entry.valueName, entry.text);
        });
    };
    return write({{classKey, name},
                  {classKey + "\\ProgID", progId},
                  {classKey + "\\InprocServer32", GetModulePath()},
                  {classKey + "\\InprocServer32", "Apartment", "ThreadingModel"},
                  {progId, name},
                  {progId + "\\CLSID", GuidText(m_id)}}) &&
           (!m_control || write(ControlEntries(classKey, *m_control, library)));
}

HRESULT COleControlModule::GetClassObject(REFCLSID id, REFIID iid, void** object) {
    Required(object) = nullptr;
    const auto factory = std::ranges::find_if(m_factories, [&](const auto& f) { return f.ClassId() == id; });
    if (factory == m_factories.end())
        return CLASS_E_CLASSNOTAVAILABLE;
    std::call_once(m_initialized, [this] { InitInstance(); });
    return factory->CreateClassObject()->QueryInterface(iid, object);
}

HRESULT COleControlModule::RegisterServer() const {
    std::wstring path = GetWideModulePath();
    ComPtr<ITypeLib> library;
    if (FAILED(LoadTypeLibEx(path.c_str(), REGKIND_NONE, &library)) ||
        FAILED(RegisterTypeLib(library.Get(), path.data(), nullptr)))
        return SELFREG_E_TYPELIB;
    return UpdateRegistryAll(true);
}

HRESULT COleControlModule::UnregisterServer() const {
    const auto& [id, major, minor, locale] = m_library;
    const std::string key = "TypeLib\\" + GuidText(id) + Printf("\\%x.%x", major, minor);
    const bool isRegistered = ReadRegistryText(HKEY_CLASSES_ROOT, key).has_value();
    if (isRegistered && FAILED(UnRegisterTypeLib(id, major, minor, locale, kSystemKind)))
        return SELFREG_E_TYPELIB;
    return UpdateRegistryAll(false);
}

HRESULT COleControlModule::UpdateRegistryAll(bool add) const {
    const bool done = std::ranges::all_of(m_factories, [&](const auto& f) { return f.UpdateRegistry(add, m_library); });
    return done ? S_OK : SELFREG_E_CLASS;
}
