/*
 * Keeps the page's attributes under lower-case names and lowers each name asked for, so that the
 * page's spelling does not matter.
 */
#include "hosts/npapi/PluginArguments.h"

#include "platform/base/NumberText.h"
#include "platform/base/Text.h"

CPluginArguments::CPluginArguments(int count, const char* const names[], const char* const values[]) {
    for (int i = 0; names && values && i < count; ++i) {
        // emplace leaves an existing entry alone, so the first of equal names stays.
        if (names[i] && values[i])
            m_valuesByLowerName.emplace(ToLower(names[i]).c_str(), values[i]);
    }
}

std::optional<std::string_view> CPluginArguments::Find(std::string_view name) const {
    const auto entry = m_valuesByLowerName.find(std::string_view(ToLower(name)));
    return entry != m_valuesByLowerName.end() ? std::optional<std::string_view>(entry->second) : std::nullopt;
}

int CPluginArguments::GetLong(std::string_view name, int defaultValue) const {
    const auto value = Find(name);
    // The default stands in only for an absent attribute; an empty one still goes to ParseInt.
    return value ? ParseInt(*value) : defaultValue;
}

bool CPluginArguments::GetBool(std::string_view name, bool defaultValue) const {
    const auto value = Find(name);
    // A value such as "TRUE" or "1" gives false, even where the default is true.
    return value ? value == "true" : defaultValue;
}
