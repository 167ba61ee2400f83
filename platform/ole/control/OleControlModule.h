#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "platform/ole/Com.h"

struct TypeLibraryId {
    GUID id;
    WORD major;
    WORD minor;
    LCID locale;
};

/// The status of a control that is active, in its own window, whenever it is visible.
constexpr DWORD kWindowedControlStatus = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT |
                                         OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE;

/// What containers know about a control before they create one.
struct ControlClass {
    CLSID id;
    const char* progId;
    UINT nameId;    ///< String resource.
    UINT bitmapId;  ///< For the toolbox.
    DWORD miscStatus;
    bool insertable;
    IID eventsId;
};

/// A class that the module serves: how it is made and how it is registered.
class COleObjectFactory {
public:
    template <class Control>
    static COleObjectFactory ForControl(const ControlClass& control) {
        return {control.id, control.progId, control.nameId, Make<Control>, control};
    }

    template <class Page>
    static COleObjectFactory ForPropertyPage(const CLSID& id, const char* progId, UINT nameId) {
        return {id, progId, nameId, Make<Page>, std::nullopt};
    }

    const CLSID& ClassId() const { return m_id; }
    ComPtr<IClassFactory> CreateClassObject() const;
    bool UpdateRegistry(bool add, const TypeLibraryId& library) const;

private:
    using Maker = ComPtr<IUnknown> (*)();

    COleObjectFactory(const CLSID& id, const char* progId, UINT nameId, Maker make, std::optional<ControlClass> control)
        : m_id(id), m_progId(progId), m_nameId(nameId), m_make(make), m_control(control) {}

    template <class T>
    static ComPtr<IUnknown> Make() {
        return MakeCom<T>()->Unknown();
    }

    CLSID m_id;
    const char* m_progId;
    UINT m_nameId;
    Maker m_make;
    std::optional<ControlClass> m_control;
};

/// An in-process server of controls. Each such module defines GetControlModule.
class COleControlModule {
public:
    COleControlModule(const TypeLibraryId& library, std::vector<COleObjectFactory> factories)
        : m_library(library), m_factories(std::move(factories)) {}
    virtual ~COleControlModule() = default;

    HRESULT GetClassObject(REFCLSID id, REFIID iid, void** object);
    HRESULT RegisterServer() const;
    HRESULT UnregisterServer() const;

protected:
    /// Runs once, before the first class object is handed out, and not under the loader lock.
    virtual void InitInstance() {}

private:
    HRESULT UpdateRegistryAll(bool add) const;

    TypeLibraryId m_library;
    std::vector<COleObjectFactory> m_factories;
    std::once_flag m_initialized;
};

COleControlModule& GetControlModule();
