#pragma once

#include <span>
#include <vector>

#include "record/RecordBase.h"
#include "record/comtrade/AsciiScanner.h"
#include "record/comtrade/BinaryLayout.h"
#include "record/comtrade/SampleClock.h"

class CFileReader;

/// Decodes the bytes of a .dat file into a record whose signals begin with the channels that its header counts.
/// Time and memory stay proportional to the size of the data, whatever the configuration announces.
class CSampleReader {
public:
    CSampleReader(CRecordBase& record, BlankLines blankLines, SurplusRecords surplus);

    bool Read(Bytes data);
    bool Read(CFileReader& file);

private:
    struct AnalogChannel {
        std::vector<double>* values;
        double factor;
        double offset;
        bool isSigned;
    };

    std::size_t SampleCount() const { return m_header.m_SampleTimes.size(); }
    std::size_t AnnouncedSamples() const;
    void Reserve(std::size_t dataSize);
    std::size_t ReadPiece(Bytes piece, bool isLast);
    void ReadAscii(std::string_view lines);
    static std::optional<std::int32_t> SampleNumber(double field);
    bool ReadAsciiValues(CAsciiScanner scanner);
    void ReadBinary(Bytes records);
    bool ReadBinaryTimes(Bytes block);
    void ReadBinaryValues(Bytes block, std::size_t channel);
    void ReadBinaryStates(Bytes block, std::size_t word);
    bool Finish();

    CRecordBase& m_record;
    CComtradeHeader& m_header;
    BlankLines m_blankLines;
    SurplusRecords m_surplus;
    CSampleClock m_clock;
    BinaryLayout m_layout;
    std::vector<AnalogChannel> m_analog;
    std::span<const std::unique_ptr<CSignalData>> m_digital;

    bool m_hasEnded = false;
    bool m_isSound = false;  ///< Whether the data may end here.
    std::size_t m_bytesSeen = 0;
    // The digital fields of the last sample, which most samples repeat.
    std::vector<std::uint16_t> m_stateWords;
    std::string m_stateText;
};
