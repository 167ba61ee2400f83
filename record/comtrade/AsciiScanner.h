#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/base/NumberText.h"
#include "platform/base/Text.h"
#include "record/comtrade/BlankLines.h"

/// Walks the lines of an ASCII data file and their comma-separated integers, passing over empty fields.
class CAsciiScanner {
public:
    CAsciiScanner(std::string_view text, BlankLines blankLines)
        : m_rest(blankLines == BlankLines::Skip ? text.substr(0, text.find('\0')) : text), m_blankLines(blankLines) {}

    /// Goes to the next line. False when the text has ended or that line has no field.
    bool NextLine() {
        if (m_blankLines == BlankLines::Skip)
            m_rest.remove_prefix(std::min(m_rest.find_first_not_of("\r\n"), m_rest.size()));
        m_position = m_rest.data();
        const std::size_t length = LineLength();
        m_lineEnd = m_position + length;
        m_rest.remove_prefix(std::min(length + 1, m_rest.size()));
        return HasField();
    }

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
        // Nearly every field is a sign and a few digits, which need neither trimming nor a check for overflow.
        constexpr int kSafeDigits = 9;
        const bool negative = *m_position == '-';
        const char* const digits = m_position + (negative || *m_position == '+' || *m_position == ' ');
        const char* end = digits;
        std::uint32_t magnitude = 0;
        for (; end != m_lineEnd && IsDigit(*end); ++end)
            magnitude = magnitude * 10 + (*end - '0');
        if (end - digits > kSafeDigits || (end != m_lineEnd && *end != ','))
            return TakeUnusualInteger();
        m_position = end + (end != m_lineEnd);
        return negative ? -static_cast<std::int32_t>(magnitude) : static_cast<std::int32_t>(magnitude);
    }

private:
    std::size_t LineLength() {
        if (m_blankLines == BlankLines::EndText)
            return std::min(m_rest.find('\n'), m_rest.size());
        // The line feed is remembered, or text with CR alone would be searched to its end for every line.
        if (!m_lineFeed || m_lineFeed < m_rest.data())
            m_lineFeed = m_rest.data() + std::min(m_rest.find('\n'), m_rest.size());
        const std::string_view line(m_rest.data(), m_lineFeed);
        return std::min(line.find('\r'), line.size());
    }

    std::string_view Field() const { return {m_position, std::find(m_position, m_lineEnd, ',')}; }

    std::int32_t TakeUnusualInteger() {
        const std::string_view field = Field();
        m_position += field.size();
        return ParseInt(field);
    }

    std::string_view m_rest;
    BlankLines m_blankLines;
    const char* m_position = nullptr;
    const char* m_lineEnd = nullptr;
    const char* m_lineFeed = nullptr;
};
