#include "platform/win/Registry.h"

#include <cstring>

std::optional<std::string> ReadRegistryText(HKEY root, const std::string& key, const std::string& name) {
    DWORD size = 0;
    if (RegGetValueA(root, key.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::string text(++size, '\0');  // The stored text may lack its terminator.
    if (RegGetValueA(root, key.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    text.resize(std::strlen(text.c_str()));
    return text;
}

bool WriteRegistryText(HKEY root, const std::string& key, const std::string& name, const std::string& text) {
    return RegSetKeyValueA(root, key.c_str(), name.c_str(), REG_SZ, text.c_str(), CountOf(text) + 1) == ERROR_SUCCESS;
}

bool DeleteRegistryKey(HKEY root, const std::string& key) {
    const LSTATUS status = RegDeleteTreeA(root, key.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}
