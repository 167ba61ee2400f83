#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/base/NumberText.h"
#include "platform/base/Text.h"
#include "record/comtrade/BlankLines.h"

/// Walks the lines of an ASCII data file and their comma-separated integers, passing over empty fields.
class CAsciiScanner {
public:
    CAsciiScanner(std::string_view text, BlankLines blankLines)
        : m_rest(text), m_skipsBlankLines(blankLines == BlankLines::Skip) {}

    /// Goes to the next line. False when the text has ended.
    bool NextLine() {
        while (m_skipsBlankLines && (m_rest.starts_with('\r') || m_rest.starts_with('\n')))
            m_rest.remove_prefix(1);
        if (m_rest.empty())
            return false;
        const std::size_t length = LineLength();
        m_position = m_rest.data();
        m_lineEnd = m_position + length;
        m_rest.remove_prefix(length);
        m_rest.remove_prefix(m_rest.starts_with('\0') || m_rest.empty() ? m_rest.size() : 1);
        return true;
    }

    std::string_view RestOfLine() const { return {m_position, m_lineEnd}; }

    bool HasField() {
        while (m_position != m_lineEnd && *m_position == ',')
            ++m_position;
        return m_position != m_lineEnd;
    }

    /// Whether the next field is an integer followed by nothing or by a blank.
    bool IsAtInteger() const {
        std::string_view rest = Field();
        return ScanInt(rest) && (rest.empty() || rest.front() == ' ');
    }

    /// Takes the field that HasField found, and gives its leading integer or else 0.
    std::int32_t TakeInteger() {
        // Nearly every field is blanks, a sign and a few digits, which need no check for overflow.
        constexpr int kSafeDigits = 9;
        while (*m_position == ' ' && m_position + 1 != m_lineEnd)
            ++m_position;
        const bool negative = *m_position == '-';
        const char* const digits = m_position + (negative || *m_position == '+');
        const char* end = digits;
        std::uint32_t magnitude = 0;
        for (; end != m_lineEnd && IsDigit(*end); ++end)
            magnitude = magnitude * 10 + (*end - '0');
        if (end - digits > kSafeDigits || (end != m_lineEnd && *end != ',')) {
            const std::string_view field = Field();
            m_position += field.size();
            return ParseInt(field);
        }
        m_position = end + (end != m_lineEnd);
        return negative ? -static_cast<std::int32_t>(magnitude) : static_cast<std::int32_t>(magnitude);
    }

private:
    /// Whether one of eight bytes is below a blank.
    static bool HasControlCharacter(const char* bytes) {
        constexpr std::uint64_t kEachByte = 0x0101010101010101;
        std::uint64_t word;
        std::memcpy(&word, bytes, sizeof word);
        return ((word - kEachByte * ' ') & ~word & kEachByte * 0x80) != 0;
    }

    bool IsLineEnd(char c) const { return c == '\n' || (m_skipsBlankLines && (c == '\r' || c == '\0')); }

    std::size_t LineLength() const {
        std::size_t length = 0;
        while (length + 8 <= m_rest.size() && !HasControlCharacter(m_rest.data() + length))
            length += 8;
        while (length < m_rest.size() && !IsLineEnd(m_rest[length]))
            ++length;
        return length;
    }

    std::string_view Field() const { return {m_position, std::find(m_position, m_lineEnd, ',')}; }

    std::string_view m_rest;
    bool m_skipsBlankLines;
    const char* m_position = nullptr;
    const char* m_lineEnd = nullptr;
};
