#include "platform/ole/DispatchDriver.h"

Variant CDispatchDriver::InvokeWith(MemberName member, WORD flags, std::span<VARIANT> reversedArguments) const {
    const ComPtr<IDispatch> object = m_object;  // An event fired by the call may end this driver.
    IDispatch& target = Required(object.Get());
    if (member.name) {
        std::wstring name = Widen(member.name);
        LPOLESTR names = name.data();
        ThrowIfFailed(target.GetIDsOfNames(IID_NULL, &names, 1, LOCALE_INVARIANT, &member.id));
    }

    const bool isPut = flags == DISPATCH_PROPERTYPUT;
    DISPID valueName = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{reversedArguments.data(), isPut ? &valueName : nullptr,
                          static_cast<UINT>(reversedArguments.size()), isPut ? 1u : 0u};
    Variant result;
    ThrowIfFailed(target.Invoke(member.id, IID_NULL, LOCALE_INVARIANT, flags, &parameters, isPut ? nullptr : &result,
                                nullptr, nullptr));
    return result;
}
