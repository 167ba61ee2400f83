/*
 * Changes case, trims, splits, fills in and formats byte strings. The case functions map ASCII
 * letters only and leave other bytes alone. Trimming and splitting copy no characters: their views
 * point into the caller's text, which has to outlive them.
 */
#include "platform/base/Text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Upper);
    return result;
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Lower);
    return result;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Texts of different lengths are never equal; otherwise both sides are lowered byte by byte,
    // without a copy.
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

std::string_view TrimLeft(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view Trim(std::string_view text) {
    return TrimRight(TrimLeft(text));
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // "a,,b" gives "a", "" and "b"; the rest after the last separator is added below, even when it
    // is empty.
    for (auto end = text.find(separator); end != text.npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::string ReplaceFirst(std::string_view text, std::string_view placeholder, std::string_view replacement) {
    std::string result(text);
    if (const auto at = result.find(placeholder); at != result.npos)
        result.replace(at, placeholder.size(), replacement);
    return result;
}

std::string Printf(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    // This pass only measures. It uses up the argument list, which is why the list is started
    // again for the pass that writes.
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);

    std::string text(std::max(length, 0), '\0');
    va_start(arguments, format);
    // The extra byte is the string's own terminator, which vsnprintf overwrites with the same
    // zero.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}
