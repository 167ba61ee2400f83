#pragma once

#include <span>
#include <vector>

#include "record/RecordBase.h"
#include "record/comtrade/BinaryLayout.h"
#include "record/comtrade/SampleClock.h"

class CAsciiScanner;

/// Decodes the bytes of a .dat file into a record whose signals begin with the channels that its header counts.
/// Time and memory stay proportional to the size of the data, whatever the configuration announces.
class CSampleReader {
public:
    explicit CSampleReader(CRecordBase& record);

    bool ReadAscii(std::string_view text, BlankLines blankLines);
    bool ReadBinary(Bytes data, SurplusRecords surplus);

private:
    struct AnalogChannel {
        std::vector<double>* values;
        double factor;
        double offset;
        bool isSigned;
    };

    std::size_t SampleCount() const { return m_header.m_SampleTimes.size(); }
    std::size_t AnnouncedSamples() const;
    void Reserve(std::size_t samples);
    bool ReadAsciiValues(CAsciiScanner& scanner);
    bool ReadBinaryTimes(Bytes block);
    void ReadBinaryValues(Bytes block, std::size_t channel);
    void ReadBinaryStates(Bytes block, std::size_t word);
    bool Finish();

    CRecordBase& m_record;
    CComtradeHeader& m_header;
    CSampleClock m_clock;
    BinaryLayout m_layout;
    std::vector<AnalogChannel> m_analog;
    std::span<const std::unique_ptr<CSignalData>> m_digital;
    std::vector<std::uint16_t> m_stateWords;  ///< Of the last BINARY record.
};
