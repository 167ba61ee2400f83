#pragma once

#include <string_view>

#include "platform/base/ComtradeRules.h"
#include "platform/base/NumberText.h"

/// The text before an end-of-file mark, which ends a text also where it follows the last field of a line with no line
/// end before it.
inline std::string_view UpToEndMark(std::string_view text) {
    constexpr char kEndOfFileMark = '\x1A';
    return text.substr(0, text.find(kEndOfFileMark));
}

/// Delivers the lines of a text without their ends, which are those of the record library: CR LF, LF CR, LF or a lone
/// CR, mixed in one text too. Behind the end, lines are empty.
class CLineCursor {
public:
    explicit CLineCursor(std::string_view text) : m_rest(text) {}

    bool AtEnd() const { return m_rest.empty(); }

    std::string_view Next() { return TakeLine(m_rest); }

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
