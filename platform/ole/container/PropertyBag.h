#pragma once

#include <map>

#include "platform/ole/Variant.h"

/// Properties as texts by name, as the parameters of a web page are. Names are compared without regard to case.
class CPropertyBag final : public CComObject<IPropertyBag> {
public:
    CPropertyBag() = default;
    explicit CPropertyBag(const std::map<std::string, std::string>& properties);

    STDMETHODIMP Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override;
    STDMETHODIMP Write(LPCOLESTR name, VARIANT* value) override;

private:
    std::map<std::string, std::string> m_textsByLowerName;
};
