#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/control/comtrade/ComtradeConfig.h"
#include "chart/control/comtrade/ComtradeText.h"
#include "platform/base/ByteReader.h"

/// One record of a .DAT file: a sample of every channel.
struct DataRecord {
    /// None where an ASCII record leaves the field empty or gives no whole number within 32 bits.
    std::optional<std::int32_t> number;
    /// Microseconds, before the time multiplier. None where an ASCII record leaves the field empty or gives no number;
    /// a decimal one counts as written, and one beyond 32 bits as well.
    std::optional<double> stamp = 0;
    /// None for a missing sample. An ASCII field may give a fraction of a step, which counts as written.
    std::vector<std::optional<double>> raw;
    /// None where an ASCII record gives no state: the channel keeps the one it had.
    std::vector<std::optional<int>> states;
};

/// Reads the records of a .DAT file in memory. The configuration and the data must outlive it.
class CDataRecordReader {
public:
    CDataRecordReader(const ComtradeConfig& config, std::string_view data);

    /// No more records than this, each with all its fields, fit into the data.
    std::size_t Capacity() const { return m_capacity; }
    /// Valid until the next call; null behind the last record. A binary record that is cut off does not count. An
    /// ASCII field belongs to its channel by its position, so that an empty one moves no other value.
    const DataRecord* Next();

private:
    bool ReadBinary();
    bool ReadAscii();

    const ComtradeConfig& m_config;
    CByteReader m_bytes;
    CLineCursor m_lines;
    std::size_t m_capacity;
    DataRecord m_record;
};

/// Appends the record in the form that the configuration names. Sample numbers count from 1.
void AppendDataRecord(std::string& data, const ComtradeConfig& config, int number, const DataRecord& record);
