/*
 * Turns .DAT data into records one at a time, and records back into data, in the binary or the
 * ASCII form that the configuration selects. The reader keeps one record, sizes its channel slots
 * once in the order of the configuration and refills them on each call. The binary path walks
 * blocks of a fixed size, the ASCII path lines and then fields. The order of the reads is the file
 * layout: number, stamp, analog channels, states. Writing must keep to the same order and packing,
 * or values land in the wrong channels.
 */
#include "chart/control/comtrade/DataRecords.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "platform/base/ByteWriter.h"
#include "platform/base/Numeric.h"

namespace {

std::size_t BinaryRecordSize(const ComtradeConfig& config) {
    // Rounds up, since a word that is only partly used still takes its two bytes. Three analog
    // channels and one binary channel give 8 + (3 + 1) * 2 = 16 bytes.
    const std::size_t stateWords = (config.binary.size() + kStatesPerWord - 1) / kStatesPerWord;
    return 2 * sizeof(std::int32_t) + (config.analog.size() + stateWords) * sizeof(std::uint16_t);
}

/// A digit and a separator for the sample number, the time stamp and each channel.
std::size_t ShortestAsciiRecord(const ComtradeConfig& config) {
    return 2 * (2 + config.analog.size() + config.binary.size());
}

// Neither form has a marker for a missing stamp or state, so both become 0; a missing sample gets
// the missing code.
void AppendBinary(std::string& data, const ComtradeConfig& config, int number, const DataRecord& record) {
    CByteWriter writer(data);
    writer.Write<std::int32_t>(number, Saturate<std::int32_t>(record.stamp.value_or(0)));
    for (const std::optional<double>& raw : record.raw)
        writer.Write<std::uint16_t>(raw ? Saturate(*raw) : config.MissingCode());
    // The first channel of a group goes into the lowest bit, which is where ReadBinary looks for
    // it: the states 1, 0, 1 give the word 5. Bits behind the last channel stay 0.
    for (int first = 0; first < CountOf(record.states); first += kStatesPerWord) {
        int word = 0;
        for (int bit = 0; bit < std::min(kStatesPerWord, CountOf(record.states) - first); ++bit)
            word |= (record.states[first + bit].value_or(0) != 0) << bit;
        writer.Write<std::uint16_t>(word);
    }
}

/// With leading zeros up to that many digits.
void AppendNumber(std::string& data, int value, int digits) {
    // Widened to 64 bits first, because the absolute value of the smallest int does not fit into
    // an int. The sign does not count as a digit: -42 with five digits becomes -00042. A longer
    // number is written in full.
    char text[16];
    const char* end = std::to_chars(text, std::end(text), std::abs(std::int64_t{value})).ptr;
    const int length = static_cast<int>(end - text);
    if (value < 0)
        data += '-';
    data.append(std::max(digits - length, 0), '0').append(text, length);
}

void AppendAscii(std::string& data, const ComtradeConfig& config, int number, const DataRecord& record) {
    constexpr int kCounterDigits = 10;
    const int valueDigits = config.Is1997() ? 8 : 5;
    AppendNumber(data, number, kCounterDigits);
    data += ',';
    AppendNumber(data, Saturate<std::int32_t>(record.stamp.value_or(0)), kCounterDigits);
    for (const std::optional<double>& raw : record.raw) {
        const int value = raw ? Saturate(*raw) : config.MissingCode();
        // In the older form a space stands where a negative value has its sign, so that columns
        // line up: 42 gives ", 00042" and -42 gives ",-00042".
        data += !config.Is1997() && value >= 0 ? ", " : ",";
        AppendNumber(data, value, valueDigits);
    }
    for (const std::optional<int>& state : record.states) {
        data += ',';
        AppendNumber(data, state.value_or(0), 1);
    }
    data += "\r\n";
}

/// The marker of the 1991 form is a raw value of its own in a signed channel: -1.
bool IsMissingBinary(const ComtradeConfig& config, int bits, bool isUnsigned) {
    return bits == config.MissingCode() && (config.Is1997() || isUnsigned);
}

/// The number of the field at this position, a decimal one as written; none when it is empty, no number or beyond the
/// range of 32-bit integers, and when the line has ended.
std::optional<double> NextRawValue(CFieldCursor& fields) {
    // The cursor repeats the last field behind the end. Without this check, the line "1,0,5" would
    // give 5 to the second analog channel as well.
    if (!fields.HasNext())
        return std::nullopt;
    return DataNumberOf(fields.Next());
}

std::optional<double> NextStamp(CFieldCursor& fields) {
    if (!fields.HasNext())
        return std::nullopt;
    return StampOf(fields.Next());
}

/// The state of a binary field, a decimal number such as 1.0 cut towards zero.
std::optional<int> NextState(CFieldCursor& fields) {
    const std::optional<double> number = NextRawValue(fields);
    return number ? std::optional(Saturate(*number)) : std::nullopt;
}

}  // namespace

// An end mark cuts off only the text, as the same byte can be part of a binary value. The last
// ASCII line may lack its line end, hence the + 1: "1,0,5,1" has 7 bytes, and (7 + 1) / 8 still
// counts one record.
CDataRecordReader::CDataRecordReader(const ComtradeConfig& config, std::string_view data)
    : m_config(config),
      m_bytes(AsBytes(data)),
      m_lines(UpToEndMark(data)),
      m_capacity(config.binaryData ? data.size() / BinaryRecordSize(config)
                                   : (data.size() + 1) / ShortestAsciiRecord(config)) {
    m_record.raw.resize(config.analog.size());
    m_record.states.resize(config.binary.size());
}

// Both readers change the record only once they know that another one follows, and at the end they
// keep returning false.
const DataRecord* CDataRecordReader::Next() {
    return (m_config.binaryData ? ReadBinary() : ReadAscii()) ? &m_record : nullptr;
}

bool CDataRecordReader::ReadBinary() {
    // This one check covers all reads below, so they need none of their own.
    if (m_bytes.Remaining() < BinaryRecordSize(m_config))
        return false;
    m_record.number = m_bytes.Read<std::int32_t>();
    m_record.stamp = m_bytes.Read<std::int32_t>();

    for (std::size_t i = 0; i < m_record.raw.size(); ++i) {
        // Kept unsigned until it has been compared with the missing code; only then does a signed
        // channel turn 65534 into -2.
        const int bits = m_bytes.Read<std::uint16_t>();
        const bool isUnsigned = m_config.analog[i].min >= 0;
        m_record.raw[i] = IsMissingBinary(m_config, bits, isUnsigned)
                              ? std::nullopt
                              : std::optional(isUnsigned ? bits : static_cast<std::int16_t>(bits));
    }
    int word = 0;
    for (std::size_t i = 0; i < m_record.states.size(); ++i) {
        // A new word is due at the first channel of each group; in between, the next state moves
        // down into the lowest bit.
        word = i % kStatesPerWord == 0 ? m_bytes.Read<std::uint16_t>() : word >> 1;
        m_record.states[i] = word & 1;
    }
    return true;
}

bool CDataRecordReader::ReadAscii() {
    std::string_view line;
    // The line starts out empty, so at least one is taken. Lines without a comma, such as blank
    // ones, are skipped and do not end the data.
    while (line.find(',') == std::string_view::npos) {
        if (m_lines.AtEnd())
            return false;
        line = m_lines.Next();
    }
    CFieldCursor fields(line);
    const std::optional<double> number = NextRawValue(fields);
    m_record.number = number ? std::optional(Saturate<std::int32_t>(*number)) : std::nullopt;
    m_record.stamp = NextStamp(fields);

    // An empty field compares unequal to the code and simply stays missing.
    const int missing = m_config.MissingCode();
    for (std::optional<double>& raw : m_record.raw) {
        raw = NextRawValue(fields);
        if (raw == missing)
            raw.reset();
    }
    for (std::optional<int>& state : m_record.states)
        state = NextState(fields);
    return true;
}

void AppendDataRecord(std::string& data, const ComtradeConfig& config, int number, const DataRecord& record) {
    if (config.binaryData)
        AppendBinary(data, config, number, record);
    else
        AppendAscii(data, config, number, record);
}
