#include "platform/ole/Dispatch.h"

#include <algorithm>

#include "platform/base/Text.h"
#include "platform/win/Resources.h"

/// Tells our objects from foreign ones. No proxy exists for it, so it is only ever called in its own apartment.
struct IExposedObject : IUnknown {
    virtual std::shared_ptr<CExposed> GetExposed() = 0;

protected:
    ~IExposedObject() = default;
};
__CRT_UUID_DECL(IExposedObject, 0x6F1C0B52, 0x93D4, 0x4E0A, 0x8B, 0x57, 0x2D, 0xA1, 0xC4, 0x70, 0x19, 0xE3)

/// The COM identity of an exposed object. It does not keep the object alive.
class CExposedDispatch final : public CComObject<CDispatchBase, IExposedObject> {
public:
    static ComPtr<IDispatch> For(CExposed& object, void* self, const CDispatchMembers& members) {
        if (object.m_dispatch)
            return static_cast<IDispatch*>(object.m_dispatch);
        return MakeCom<CExposedDispatch>(object, self, members).Get();
    }

    CExposedDispatch(CExposed& object, void* self, const CDispatchMembers& members)
        : m_object(object.shared_from_this()), m_self(self), m_members(members) {
        object.m_dispatch = this;
    }

    ~CExposedDispatch() override {
        if (const auto object = m_object.lock())
            object->m_dispatch = nullptr;
    }

    std::shared_ptr<CExposed> GetExposed() override {
        auto object = m_object.lock();
        return object && !object->IsDetached() ? object : nullptr;
    }

private:
    void* FindInterface(REFIID iid) override {
        return CComObject::FindInterface(iid == m_members.InterfaceId() ? IID_IDispatch : iid);
    }

    const CDispatchMembers& GetDispatchMembers() const override { return m_members; }

    std::shared_ptr<void> GetDispatchTarget() override {
        const auto object = GetExposed();
        return object ? std::shared_ptr<void>(object, m_self) : nullptr;
    }

    std::weak_ptr<CExposed> m_object;
    void* m_self;
    const CDispatchMembers& m_members;
};

namespace {

/// The function that a call asks for; throws when the member has none or the arguments do not fit it.
const DispatchMember::Handler& ChooseHandler(const DispatchMember& member, WORD flags, const DISPPARAMS& parameters) {
    const bool isPut = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    // Scripts read an indexed property as they call a method; but reading a method's name must not call it.
    const bool isGet = flags & (member.isMethod ? DISPATCH_METHOD : DISPATCH_METHOD | DISPATCH_PROPERTYGET);
    if (isPut ? !member.put : !isGet)
        throw CComError(DISP_E_MEMBERNOTFOUND);

    const bool namesValue = isPut && parameters.cNamedArgs == 1 && parameters.rgdispidNamedArgs &&
                            parameters.rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
    if (parameters.cNamedArgs > 0 && !namesValue)
        throw CComError(DISP_E_NONAMEDARGS);
    if (parameters.cArgs != member.parameters.size() + isPut || (parameters.cArgs > 0 && !parameters.rgvarg))
        throw CComError(DISP_E_BADPARAMCOUNT);
    return isPut ? member.put : member.get;
}

}  // namespace

std::shared_ptr<void> CDispatchCall::Target() const {
    std::shared_ptr<void> target = m_object.GetDispatchTarget();
    if (!target)
        throw CComError(RPC_E_DISCONNECTED);
    return target;
}

void DispatchArgument<int&>::WriteBack() const {
    switch (m_source->vt) {
    case VT_BYREF | VT_I4:
    case VT_BYREF | VT_INT:
        *m_source->plVal = m_value;
        break;
    case VT_BYREF | VT_VARIANT:
        VariantClear(m_source->pvarVal);
        *m_source->pvarVal = Variant(m_value).Detach();
        break;
    }
}

CDispatchMembers::CDispatchMembers(const IID& interfaceId, std::vector<DispatchMember> members)
    : m_interfaceId(interfaceId), m_members(std::move(members)) {
    std::ranges::sort(m_members, {}, &DispatchMember::id);
}

const DispatchMember* CDispatchMembers::Find(DISPID id) const {
    const auto member = std::ranges::lower_bound(m_members, id, {}, &DispatchMember::id);
    return member != m_members.end() && member->id == id ? &*member : nullptr;
}

const DispatchMember* CDispatchMembers::Find(std::string_view name) const {
    const auto member = std::ranges::find_if(m_members, [&](const auto& m) { return EqualsNoCase(m.name, name); });
    return member != m_members.end() ? &*member : nullptr;
}

STDMETHODIMP CDispatchBase::GetTypeInfoCount(UINT* count) {
    return ComBoundary([&] { Required(count) = 1; });
}

STDMETHODIMP CDispatchBase::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    return ComBoundary([&] {
        Required(info) = nullptr;
        if (index != 0)
            throw CComError(DISP_E_BADINDEX);
        ReturnInterface(LoadOwnTypeInfo(GetDispatchMembers().InterfaceId()), info);
    });
}

STDMETHODIMP CDispatchBase::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    return ComBoundary([&] {
        if (count == 0)
            return E_INVALIDARG;
        std::fill_n(&Required(ids), count, DISPID_UNKNOWN);
        const DispatchMember* member = GetDispatchMembers().Find(Narrow(&Required(Required(names))));
        if (member)
            ids[0] = member->id;
        return member && count == 1 ? S_OK : DISP_E_UNKNOWNNAME;  // Further names would be those of arguments.
    });
}

STDMETHODIMP CDispatchBase::Invoke(DISPID id, REFIID, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                                   EXCEPINFO*, UINT* badArgument) {
    if (!parameters)
        return E_POINTER;
    const ComPtr<IDispatch> alive(this);
    CDispatchCall call(*this, *parameters, locale);
    const HRESULT status = ComBoundary([&] {
        const DispatchMember* member = GetDispatchMembers().Find(id);
        if (!member)
            throw CComError(DISP_E_MEMBERNOTFOUND);
        const DispatchMember::Handler& handler = ChooseHandler(*member, flags, *parameters);
        Variant value = handler(call);
        if (result && &handler == &member->get)
            *result = value.Detach();
    });
    if (badArgument && status == DISP_E_TYPEMISMATCH)
        *badArgument = call.LastArgument();
    return status;
}

ComPtr<ITypeInfo> LoadOwnTypeInfo(const GUID& id) {
    ComPtr<ITypeLib> library;
    ThrowIfFailed(LoadTypeLibEx(GetWideModulePath().c_str(), REGKIND_NONE, &library));
    ComPtr<ITypeInfo> info;
    ThrowIfFailed(library->GetTypeInfoOfGuid(id, &info));
    return info;
}

ComPtr<IDispatch> Expose(CExposed& object, void* self, const CDispatchMembers& members) {
    return CExposedDispatch::For(object, self, members);
}

std::shared_ptr<CExposed> FindExposed(IUnknown* object) {
    const auto exposed = QueryAs<IExposedObject>(object);
    return exposed ? exposed->GetExposed() : nullptr;
}
