#include "platform/ole/container/PropertyBag.h"

#include "platform/base/Text.h"

CPropertyBag::CPropertyBag(const std::map<std::string, std::string>& properties) {
    for (const auto& [name, text] : properties)
        m_textsByLowerName[ToLower(name)] = text;
}

STDMETHODIMP CPropertyBag::Read(LPCOLESTR name, VARIANT* value, IErrorLog*) {
    return ComBoundary([&] {
        const auto entry = m_textsByLowerName.find(ToLower(Narrow(&Required(name))));
        if (entry == m_textsByLowerName.end())
            return E_INVALIDARG;
        const VARTYPE wanted = Required(value).vt;
        *value =
            Coerce(Variant(entry->second), wanted == VT_EMPTY ? VARTYPE{VT_BSTR} : wanted, LOCALE_INVARIANT).Detach();
        return S_OK;
    });
}

STDMETHODIMP CPropertyBag::Write(LPCOLESTR name, VARIANT* value) {
    return ComBoundary(
        [&] { m_textsByLowerName[ToLower(Narrow(&Required(name)))] = FromVariant<std::string>(Required(value)); });
}
