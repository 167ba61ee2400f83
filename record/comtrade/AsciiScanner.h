#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "platform/base/ComtradeRules.h"
#include "platform/base/NumberText.h"
#include "platform/base/Text.h"
#include "record/comtrade/BlankLines.h"

/// Walks the lines of an ASCII data file and their comma-separated numbers. A field belongs to its channel by its
/// position: two commas in a row enclose an empty field, which stands for a value left out.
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
        m_hasField = length > 0;
        m_rest.remove_prefix(length);
        m_hasMetEndMark = m_rest.starts_with(kEndOfFileMark);
        m_rest.remove_prefix(m_rest.starts_with('\0') || m_hasMetEndMark ? m_rest.size() : LineEndLength(m_rest));
        return true;
    }

    /// Whether an end-of-file mark ended the last line, and with it the text: nothing behind it is data.
    bool HasMetEndMark() const { return m_hasMetEndMark; }

    std::string_view RestOfLine() const { return {m_position, m_lineEnd}; }

    /// Whether the line has another field, be it empty.
    bool HasField() const { return m_hasField; }

    /// Whether the next field is an integer followed by nothing or by a blank.
    bool IsAtInteger() const {
        std::string_view rest = Field();
        return ScanInt(rest) && (rest.empty() || rest.front() == ' ');
    }

    /// Whether the next field is empty, or blanks only, and further fields follow it on the line.
    bool IsAtLeftOutField() const {
        const std::string_view field = Field();
        return field.end() != m_lineEnd && Trim(field).empty();
    }

    /// Takes the next field as a time stamp, by StampOf: NaN when it is empty or no number.
    double TakeStamp() { return TakeNumber(StampOf); }
    /// Takes the next field as a number, by DataNumberOf. NaN when it is empty, no number, or beyond the range of
    /// 32-bit integers.
    double TakeNumber(std::optional<double> (*parse)(std::string_view) = DataNumberOf) {
        // Nearly every field is blanks, a sign and a few digits, which need no check for overflow.
        constexpr int kSafeDigits = 9;
        const char* start = m_position;
        while (start != m_lineEnd && *start == ' ')
            ++start;
        const bool negative = start != m_lineEnd && *start == '-';
        const char* const digits = start + (start != m_lineEnd && (*start == '-' || *start == '+'));
        const char* end = digits;
        std::uint32_t magnitude = 0;
        for (; end != m_lineEnd && IsDigit(*end); ++end)
            magnitude = magnitude * 10 + static_cast<std::uint32_t>(*end - '0');
        if (end == digits || end - digits > kSafeDigits || !IsFieldEnd(end))
            return TakeOtherNumber(parse);
        MovePast(end);
        const auto value = static_cast<double>(magnitude);
        return negative ? -value : value;
    }

private:
    /// Whether one of eight bytes is below a blank.
    static bool HasControlCharacter(const char* bytes) {
        constexpr std::uint64_t kEachByte = 0x0101010101010101;
        std::uint64_t word;
        std::memcpy(&word, bytes, sizeof word);
        return ((word - kEachByte * ' ') & ~word & kEachByte * 0x80) != 0;
    }

    /// An end-of-file mark that follows the last field, with no line end before it, ends that line. One that begins a
    /// line is other text, which ends the data.
    static constexpr char kEndOfFileMark = '\x1A';

    bool IsLineEnd(char c) const { return c == '\n' || c == '\r' || (m_skipsBlankLines && c == '\0'); }

    bool IsFieldEnd(const char* at) const { return at == m_lineEnd || *at == ','; }

    std::size_t LineLength() const {
        std::size_t length = 0;
        while (length + 8 <= m_rest.size() && !HasControlCharacter(m_rest.data() + length))
            length += 8;
        while (length < m_rest.size() && !IsLineEnd(m_rest[length]) &&
               !(length > 0 && m_rest[length] == kEndOfFileMark))
            ++length;
        return length;
    }

    std::string_view Field() const { return {m_position, std::find(m_position, m_lineEnd, ',')}; }

    /// Goes past the field that ends at `end`, a comma or the line's end.
    void MovePast(const char* end) {
        m_hasField = end != m_lineEnd;
        m_position = end + m_hasField;
    }

    /// A field that the fast way does not take: long digits, a fraction or an exponent, a word, or nothing.
    double TakeOtherNumber(std::optional<double> (*parse)(std::string_view)) {
        constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();
        const std::string_view field = Field();
        MovePast(field.data() + field.size());
        return parse(field).value_or(kNoNumber);
    }

    std::string_view m_rest;
    bool m_skipsBlankLines;
    const char* m_position = nullptr;
    const char* m_lineEnd = nullptr;
    bool m_hasField = false;
    bool m_hasMetEndMark = false;
};
