#pragma once

#include <string_view>

#include "record/RecordBase.h"

/// Field `number` of a comma-separated line, counted from 1, without the blanks and control characters around it;
/// empty when absent. Those inside it stay, so that a number followed by a tab and more text is not taken in part.
std::string_view GetStringPart(std::string_view line, int number);
int GetStringPartInt(std::string_view line, int number);
double GetStringPartDouble(std::string_view line, int number);

/// Reads the text of a .cfg file into a record. Nothing is allocated for a count before its lines have been seen.
class CConfigurationReader {
public:
    CConfigurationReader(CRecordBase& record, std::string_view text, BlankLines blankLines);

    bool Read();

private:
    std::string_view NextLine();
    std::string_view RequireLine();

    void ReadStation();
    void ReadChannelCounts();
    void ReadAnalogChannel();
    void ReadDigitalChannel();
    void AddChannel(CChannelInfo info, DrawingType drawingType);
    void ReadRates();
    void ReadRateSection();
    void ReadSampleCount();
    void ConvertTimeStamp(std::string_view text, int which);
    void ReadDataFormat();

    CRecordBase& m_record;
    CComtradeHeader& m_header;
    std::string_view m_text;
    BlankLines m_blankLines;
};
