#pragma once

// An automation interface is a table with one line a member; the types come from the C++ signatures.
//
//     const DispatchTable<CLamp>& CLamp::Members() {
//         static const DispatchTable<CLamp> members(kLampInterfaceId, {
//             Stored(1, "Width", &CLamp::m_width, &CLamp::OnWidthChanged),
//             Property(2, "Name", &CLamp::GetName, &CLamp::SetName),
//             Method(3, "Flash", [](CLamp& lamp, short times) { return lamp.Flash(times, kLong); }),
//         });
//         return members;
//     }
//
// A function is a member function, or a free function or lambda that takes the object first. A getter may also be a
// data member. Parameters and results may be:
//  - bool, short, int, long, unsigned, double, OleColor, an enumeration of one of these, std::string;
//  - ComPtr of a dispatch interface;
//  - a pointer to a CExposed class. A null, foreign or detached object arrives as null;
//  - as parameters: std::string_view; int& (passed by reference); const VARIANT&; IUnknown*, which is passed on
//    untouched, so that it may carry a handle;
//  - as a result: Variant.

#include <functional>
#include <tuple>
#include <vector>

#include "platform/base/Exposed.h"
#include "platform/ole/Variant.h"

class CDispatchBase;

/// One call of a member. Arguments are counted from the left; the value of a put is the last.
class CDispatchCall {
public:
    CDispatchCall(CDispatchBase& object, const DISPPARAMS& parameters, LCID locale)
        : m_object(object), m_parameters(parameters), m_locale(locale) {}

    /// The object as the class of its table. Throws when it is gone.
    std::shared_ptr<void> Target() const;

    LCID Locale() const { return m_locale; }
    VARIANT& Argument(std::size_t index) {
        m_lastArgument = m_parameters.cArgs - 1 - static_cast<UINT>(index);
        return m_parameters.rgvarg[m_lastArgument];
    }
    /// The position in DISPPARAMS of the argument that was asked for last.
    UINT LastArgument() const { return m_lastArgument; }

private:
    CDispatchBase& m_object;
    const DISPPARAMS& m_parameters;
    LCID m_locale;
    UINT m_lastArgument = 0;
};

struct DispatchMember {
    using Handler = std::function<Variant(CDispatchCall& call)>;

    DISPID id;
    const char* name;
    bool isMethod;
    VARTYPE type;                     ///< Of the result or the property; VT_VOID for none.
    std::vector<VARTYPE> parameters;  ///< Of a property: its indexes.
    Handler get;                      ///< Of a method: the call.
    Handler put;                      ///< Empty when read-only.
};

/// The members of an interface, for objects of any class.
class CDispatchMembers {
public:
    const IID& InterfaceId() const { return m_interfaceId; }
    std::span<const DispatchMember> All() const { return m_members; }
    const DispatchMember* Find(DISPID id) const;
    /// Without regard to case.
    const DispatchMember* Find(std::string_view name) const;

protected:
    CDispatchMembers(const IID& interfaceId, std::vector<DispatchMember> members);

private:
    IID m_interfaceId;
    std::vector<DispatchMember> m_members;  // Sorted by id.
};

/// IDispatch over a table. The type information comes from the module's own type library.
class CDispatchBase : public IDispatch {
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArgument) override;

protected:
    friend class CDispatchCall;

    ~CDispatchBase() = default;

    virtual const CDispatchMembers& GetDispatchMembers() const = 0;
    /// The object that the table's functions are called on, of exactly the table's class; held until the call
    /// returns. Null when it is gone.
    virtual std::shared_ptr<void> GetDispatchTarget() = 0;
};
__CRT_UUID_DECL(CDispatchBase, 0x00020400, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46)

/// The description of an interface or class in the type library of this module.
ComPtr<ITypeInfo> LoadOwnTypeInfo(const GUID& id);

/// The dispatch interface of an exposed object; the same one as long as any client holds it.
/// `self` is the object as the table's class.
ComPtr<IDispatch> Expose(CExposed& object, void* self, const CDispatchMembers& members);

/// Null for a null or detached object.
template <std::derived_from<CExposed> T>
ComPtr<IDispatch> DispatchOf(T* object) {
    return object && !object->IsDetached() ? Expose(*object, object, T::Members()) : nullptr;
}

/// The object behind a dispatch interface of ours. Null when it is null, foreign or detached.
std::shared_ptr<CExposed> FindExposed(IUnknown* object);

#include "platform/ole/DispatchBinding.h"

template <class T>
class DispatchTable : public CDispatchMembers {
public:
    struct Entry : DispatchMember {
        template <class Line>
        Entry(const Line& line) : DispatchMember(line.template BindTo<T>()) {}
    };

    DispatchTable(const IID& interfaceId, std::initializer_list<Entry> entries)
        : CDispatchMembers(interfaceId, {entries.begin(), entries.end()}) {}
};

template <class Function>
MethodLine<Function> Method(DISPID id, const char* name, Function function) {
    return {id, name, function};
}

/// The setter takes the getter's indexes, if any, and then the value. Without a setter the property is read-only.
template <class Getter, class Setter = std::nullptr_t>
PropertyLine<Getter, Setter> Property(DISPID id, const char* name, Getter getter, Setter setter = nullptr) {
    return {id, name, getter, setter};
}

/// A put stores the value in the field and then reports the change: `change` is either a function of the object, or
/// a value that goes to the object's `OnChanged`.
template <class Class, class Field, class Change = std::nullptr_t>
StoredLine<Class, Field, Change> Stored(DISPID id, const char* name, Field Class::*field, Change change = nullptr) {
    return {id, name, field, change};
}
