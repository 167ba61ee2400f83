#pragma once

#include <string_view>

#include "platform/base/NumberText.h"

/// The text before an end-of-file mark, which ends a text also where it follows the last field of a line with no line
/// end before it.
inline std::string_view UpToEndMark(std::string_view text) {
    constexpr char kEndOfFileMark = '\x1A';
    return text.substr(0, text.find(kEndOfFileMark));
}

/// Delivers the lines of a text without their LF or CR LF. Behind the end, lines are empty.
class CLineCursor {
public:
    explicit CLineCursor(std::string_view text) : m_rest(text) {}

    bool AtEnd() const { return m_rest.empty(); }

    std::string_view Next() {
        const std::size_t end = m_rest.find('\n');
        std::string_view line = m_rest.substr(0, end);
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        return line;
    }

private:
    std::string_view m_rest;
};

/// Delivers the comma-separated fields of a line, untrimmed. Behind the end, the last field comes again.
class CFieldCursor {
public:
    explicit CFieldCursor(std::string_view line) : m_rest(line) {}

    std::string_view Next() {
        const std::size_t comma = m_rest.find(',');
        const std::string_view field = m_rest.substr(0, comma);
        if (comma != std::string_view::npos)
            m_rest.remove_prefix(comma + 1);
        else
            m_isPastEnd = true;
        return field;
    }
    /// Whether Next gives a field of the line's own, and not the last one again.
    bool HasNext() const { return !m_isPastEnd; }

    int NextInt() { return ParseInt(Next()); }
    double NextDouble() { return ParseDouble(Next()); }

private:
    std::string_view m_rest;
    bool m_isPastEnd = false;
};
