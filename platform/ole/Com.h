#pragma once

#include "platform/win/Win32.h"

#include <ole2.h>
#include <olectl.h>
#include <wrl/client.h>

#include <atomic>
#include <concepts>
#include <exception>
#include <utility>

// MinGW's ComPtr has two traps: Attach adds a reference, and == compares only whether both are null.
using Microsoft::WRL::ComPtr;

/// A failure that becomes this HRESULT at the boundary of the module.
class CComError : public std::exception {
public:
    explicit CComError(HRESULT result) : m_result(result) {}

    HRESULT Result() const { return m_result; }
    const char* what() const noexcept override { return "COM call failed"; }

private:
    HRESULT m_result;
};

inline void ThrowIfFailed(HRESULT result) {
    if (FAILED(result))
        throw CComError(result);
}

/// What a pointer argument points to; E_POINTER for null.
template <class T>
T& Required(T* pointer) {
    if (!pointer)
        throw CComError(E_POINTER);
    return *pointer;
}

/// The HRESULT for the exception being handled.
HRESULT ResultFromException() noexcept;

/// Runs the body of a COM method, which returns an HRESULT or nothing, and lets no exception out.
template <class Body>
HRESULT ComBoundary(Body&& body) noexcept {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
            body();
            return S_OK;
        } else {
            return body();
        }
    } catch (...) {
        return ResultFromException();
    }
}

/// Null when the object is null or lacks the interface.
template <class Interface>
ComPtr<Interface> QueryAs(IUnknown* object) {
    ComPtr<Interface> result;
    if (object)
        object->QueryInterface(__uuidof(Interface), reinterpret_cast<void**>(result.GetAddressOf()));
    return result;
}

/// Hands a reference to the caller through an out argument.
template <class Interface, class Source>
void ReturnInterface(ComPtr<Source> source, Interface** out) {
    Interface*& target = Required(out);
    target = source.Detach();
}

/// A copy in memory that the caller frees with CoTaskMemFree.
void* AllocateForCaller(const void* content, std::size_t size);
wchar_t* AllocateForCaller(std::string_view text);

/// Keeps the module loaded: DllCanUnloadNow refuses while one exists.
class CModuleReference {
public:
    CModuleReference() { Add(1); }
    CModuleReference(const CModuleReference&) = delete;
    CModuleReference& operator=(const CModuleReference&) = delete;
    ~CModuleReference() { Add(-1); }

    static void Add(int count) { s_count += count; }
    static bool AnyExists() { return s_count > 0; }

private:
    static inline std::atomic<int> s_count = 0;
};

/// The pointer to hand out for `iid`, when that names `Interface` or one of its bases.
template <class Interface>
void* MatchInterface(Interface* object, REFIID iid) {
    const auto isBase = [&]<class... Bases>(Bases*...) {
        return ((std::derived_from<Interface, Bases> && iid == __uuidof(Bases)) || ...);
    };
    const bool matches = isBase(object, static_cast<IUnknown*>(nullptr), static_cast<IDispatch*>(nullptr),
                                static_cast<IPersist*>(nullptr), static_cast<IOleWindow*>(nullptr),
                                static_cast<IOleInPlaceUIWindow*>(nullptr), static_cast<IViewObject*>(nullptr),
                                static_cast<IProvideClassInfo*>(nullptr));
    return matches ? object : nullptr;
}

/// IUnknown for a class that implements the given interfaces. Made with MakeCom.
template <class First, class... Others>
class CComObject : public First, public Others... {
public:
    CComObject() = default;
    CComObject(const CComObject&) = delete;
    CComObject& operator=(const CComObject&) = delete;

    IUnknown* Unknown() { return static_cast<First*>(this); }
    /// Keeps the object alive across a call to a client, who may release it.
    [[nodiscard]] ComPtr<IUnknown> KeepAlive() { return Unknown(); }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (!object)
            return E_POINTER;
        *object = FindInterface(iid);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }

    STDMETHODIMP_(ULONG) Release() override {
        if (const ULONG left = --m_references)
            return left;
        m_references = kDying;
        ComBoundary([this] { OnFinalRelease(); });
        delete this;
        return 0;
    }

protected:
    virtual ~CComObject() = default;

    virtual void* FindInterface(REFIID iid) {
        void* found = MatchInterface<First>(this, iid);
        ((found = found ? found : MatchInterface<Others>(this, iid)), ...);
        return found;
    }

    /// Runs before the destructor, while the object is whole.
    virtual void OnFinalRelease() {}

private:
    static constexpr ULONG kDying = 1u << 30;  // So that references taken while it ends do not end it again.

    std::atomic<ULONG> m_references = 1;
    CModuleReference m_module;
};

/// Adds an interface to a class that is already a CComObject.
template <class Base, class Interface>
class CComExtension : public Base, public Interface {
public:
    using Base::Base;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override { return Base::QueryInterface(iid, object); }
    STDMETHODIMP_(ULONG) AddRef() override { return Base::AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return Base::Release(); }

protected:
    void* FindInterface(REFIID iid) override {
        void* found = Base::FindInterface(iid);
        return found ? found : MatchInterface<Interface>(this, iid);
    }
};

template <class T, class... Arguments>
ComPtr<T> MakeCom(Arguments&&... arguments) {
    ComPtr<T> object;
    *object.GetAddressOf() = new T(std::forward<Arguments>(arguments)...);
    return object;
}
