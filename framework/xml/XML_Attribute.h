#pragma once

#include <string>
#include <string_view>

#include "framework/Export.h"

/// A name and its value, with the entities decoded.
class FRAMEWORK_API CXML_Attribute {
public:
    CXML_Attribute(std::string_view name, std::string_view value) : m_name(name), m_value(value) {}

    const std::string& GetName() const { return m_name; }
    const std::string& GetValue() const { return m_value; }
    void SetValue(std::string_view value) { m_value = value; }

private:
    std::string m_name;
    std::string m_value;
};
