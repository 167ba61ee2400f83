#pragma once

#include <array>

#include "platform/ole/Variant.h"

/// An argument that travels as VT_UNKNOWN and is never called, so that it may be a handle.
struct OpaqueArgument {
    void* value;
};

/// The arguments of an outgoing call: whatever a Variant is made from, a VARIANT (not copied), a CDispatchDriver,
/// an OpaqueArgument, or by reference an int* or a BSTR*.
template <std::size_t Count>
class CArgumentList {
public:
    template <class... Arguments>
    explicit CArgumentList(const Arguments&... arguments) {
        [[maybe_unused]] std::size_t slot = Count;  // The last argument comes first.
        ((--slot, m_passed[slot] = Pass(arguments, m_owned[slot])), ...);
    }

    std::span<VARIANT> Reversed() { return m_passed; }

private:
    template <class T>
    static VARIANT Pass(const T& argument, Variant& owner) {
        if constexpr (std::derived_from<T, VARIANT>)
            return argument;
        else if constexpr (std::same_as<T, OpaqueArgument>)
            return Pointer(VT_UNKNOWN, argument.value);
        else if constexpr (std::same_as<T, int*>)
            return Pointer(VT_BYREF | VT_I4, argument);
        else if constexpr (std::same_as<T, BSTR*>)
            return Pointer(VT_BYREF | VT_BSTR, argument);
        else if constexpr (requires { argument.Dispatch(); })
            return owner = Variant(argument.Dispatch());
        else
            return owner = Variant(argument);
    }

    static VARIANT Pointer(VARTYPE type, void* pointer) {
        VARIANT value{};
        value.vt = type;
        value.byref = pointer;
        return value;
    }

    std::array<Variant, Count> m_owned;
    std::array<VARIANT, Count> m_passed;
};

/// A member by its id or its name.
struct MemberName {
    MemberName(DISPID dispatchId) : id(dispatchId) {}
    MemberName(int dispatchId) : id(dispatchId) {}
    MemberName(const char* text) : name(text) {}

    DISPID id = DISPID_UNKNOWN;
    const char* name = nullptr;
};

/// Calls an automation object. A failed call, or any call without an object, throws CComError.
/// A result is whatever FromVariant gives, a Variant, or a CDispatchDriver or a class derived from it.
class CDispatchDriver {
public:
    CDispatchDriver() = default;
    explicit CDispatchDriver(ComPtr<IDispatch> object) : m_object(std::move(object)) {}

    IDispatch* Dispatch() const { return m_object.Get(); }
    explicit operator bool() const { return m_object.Get() != nullptr; }

    template <class Result = void, class... Arguments>
    Result Call(MemberName member, const Arguments&... arguments) const {
        return Invoke<Result>(member, DISPATCH_METHOD, arguments...);
    }

    template <class Result, class... Indexes>
    Result Get(MemberName member, const Indexes&... indexes) const {
        return Invoke<Result>(member, DISPATCH_PROPERTYGET, indexes...);
    }

    /// The indexes, if any, and then the value.
    template <class... Arguments>
    void Put(MemberName member, const Arguments&... arguments) const {
        Invoke<void>(member, DISPATCH_PROPERTYPUT, arguments...);
    }

private:
    template <class Result, class... Arguments>
    Result Invoke(MemberName member, WORD flags, const Arguments&... arguments) const {
        CArgumentList<sizeof...(Arguments)> list(arguments...);
        Variant result = InvokeWith(member, flags, list.Reversed());
        if constexpr (std::same_as<Result, Variant>)
            return result;
        else if constexpr (std::derived_from<Result, CDispatchDriver>)
            return Result(FromVariant<ComPtr<IDispatch>>(result));
        else if constexpr (!std::is_void_v<Result>)
            return FromVariant<Result>(result);
    }

    Variant InvokeWith(MemberName member, WORD flags, std::span<VARIANT> reversedArguments) const;

    ComPtr<IDispatch> m_object;
};
