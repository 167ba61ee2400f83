/*
 * Decides what counts as a line, a field, a number and a valid order of records in a COMTRADE
 * text. TakeLine cuts lines off the front with LineEndLength, and WholeLinesLength tells how much
 * of a piece can be cut that way before more text arrives. The number functions return none for
 * text they refuse, and CRecordOrder carries the last accepted number and time from record to
 * record.
 */
#include "platform/base/ComtradeRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/NumberText.h"
#include "platform/base/Numeric.h"

std::size_t LineEndLength(std::string_view text) {
    const std::size_t returns = std::min(text.find_first_not_of('\r'), text.size());
    // CR CR LF counts 3 and LF CR counts 2. After CR LF a further CR is not taken, since it may
    // begin the next line end.
    if (returns < text.size() && text[returns] == '\n')
        return returns + 1 + (returns == 0 && text.substr(1).starts_with('\r'));
    // Without a line feed behind them, several carriage returns are one line end each.
    return std::min<std::size_t>(returns, 1);
}

std::string_view TakeLine(std::string_view& text) {
    const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    text.remove_prefix(line.size());
    text.remove_prefix(LineEndLength(text));
    return line;
}

std::size_t WholeLinesLength(std::string_view text) {
    const std::size_t lastByte = text.find_last_not_of("\r\n");
    if (lastByte == std::string_view::npos)
        return 0;
    // In "ab", CR LF, "cd", CR LF the last byte of text is the d, and the line end before it
    // closes at 4. The line "cd" waits for the next piece.
    const std::size_t lineEnd = text.find_last_of("\r\n", lastByte);
    return lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
}

std::string_view TrimField(std::string_view field) {
    // Taken as unsigned, since a byte above 0x7F could otherwise be negative and pass for a blank.
    const auto isBlank = [](unsigned char c) { return c <= ' '; };
    while (!field.empty() && isBlank(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && isBlank(field.back()))
        field.remove_suffix(1);
    return field;
}

std::optional<double> ScaleFactorOf(std::string_view field) {
    return ParseWholeDouble(TrimField(field));
}

std::optional<double> ScaleOffsetOf(std::string_view field) {
    return TrimField(field).empty() ? 0.0 : ScaleFactorOf(field);
}

bool ReadableScale(double a, double b) {
    return std::isfinite(std::abs(a) * kLargestRawMagnitude + std::abs(b));
}

std::optional<double> StampOf(std::string_view field) {
    return ParseWholeDouble(field);
}

std::optional<double> DataNumberOf(std::string_view field) {
    return ParseWholeDoubleWithinInt32(field);
}

std::optional<double> TimeMultiplierOf(std::string_view field) {
    const std::string_view number = TrimField(field);
    if (number.empty())
        return 1.0;
    const std::optional<double> value = ParseWholeDouble(number);
    return value && *value > 0 ? value : std::nullopt;
}

bool CRecordOrder::AcceptNumber(std::optional<std::int32_t> number) {
    // Saturates, so that a record without a number after the largest one repeats that number
    // instead of overflowing. Equal numbers are accepted.
    const std::int32_t given = number.value_or(Saturate<std::int32_t>(std::int64_t{m_lastNumber} + 1));
    if (given < m_lastNumber)
        return false;
    m_lastNumber = given;
    return true;
}

bool CRecordOrder::AcceptStampTime(double seconds) {
    // Written as a negation so that NaN is refused. A refused time leaves the last one unchanged.
    if (!(seconds > m_lastTime))
        return false;
    m_lastTime = seconds;
    return true;
}
