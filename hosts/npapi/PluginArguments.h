#pragma once

#include <map>
#include <optional>

#include "hosts/npapi/BrowserServices.h"

/// The attributes of the page's EMBED element. Names ignore case, and the first of equal names counts.
class CPluginArguments : public CNetscapeMemObject {
public:
    CPluginArguments(int count, const char* const names[], const char* const values[]);

    /// Empty when absent.
    std::string GetString(std::string_view name) const { return std::string(Find(name).value_or("")); }
    int GetLong(std::string_view name, int defaultValue) const;
    /// Only "true", in lower case, is true.
    bool GetBool(std::string_view name, bool defaultValue) const;

private:
    using Entry = std::pair<const BrowserString, BrowserString>;

    std::optional<std::string_view> Find(std::string_view name) const;

    std::map<BrowserString, BrowserString, std::less<>, BrowserAllocator<Entry>> m_valuesByLowerName;
};
