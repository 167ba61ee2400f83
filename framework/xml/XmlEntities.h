#pragma once

#include <string>
#include <string_view>

/// Replaces the known entities, and the UTF-8 forms of U+0080 to U+00FF, by their ANSI bytes.
std::string DecodeEntities(std::string_view text);

/// Replaces markup and the known special characters by their entities.
std::string EncodeEntities(std::string_view text);
