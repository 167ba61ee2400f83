#pragma once

#include <optional>
#include <string>

#include "platform/win/Win32.h"

// An empty value name is the key's default value.

std::optional<std::string> ReadRegistryText(HKEY root, const std::string& key, const std::string& name = {});
/// Creates the key when it is missing.
bool WriteRegistryText(HKEY root, const std::string& key, const std::string& name, const std::string& text);
/// With all its subkeys. True also when the key did not exist.
bool DeleteRegistryKey(HKEY root, const std::string& key);
