#pragma once

#include <string>
#include <string_view>
#include <vector>

// Texts are bytes in the ANSI code page. Letter case is that of ASCII, whatever the locale.

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Blank, tab, line feed, vertical tab, form feed or carriage return.
constexpr bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);

std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);
std::string_view Trim(std::string_view text);

/// The pieces between the separators, empty ones included; at least one.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// Fills a template such as "Channel %s" without treating it as a printf format.
std::string ReplaceFirst(std::string_view text, std::string_view placeholder, std::string_view replacement);

/// printf into a string. Floating-point conversions follow the locale; numbers for files come from NumberText.h.
#ifdef __clang__
[[gnu::format(printf, 1, 2)]]
#else
[[gnu::format(gnu_printf, 1, 2)]]
#endif
std::string
Printf(const char* format, ...);
