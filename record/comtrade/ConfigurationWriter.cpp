/*
 * Builds the text of a COMTRADE configuration from a header and its signals. Small helpers make
 * lists of fields, which Line joins and ends, and FormatConfiguration puts the results in their
 * fixed order: station, counts, channels, line frequency, rates, the two time stamps, file type
 * and, for 1997, the time multiplier. The revision in the header decides which fields a line has
 * and how precise the scaling is. AnalogChannelLine and ScaleAsWritten use the same helpers, so
 * that saving code can learn what the file will state before it writes one.
 */
#include "record/comtrade/ConfigurationWriter.h"

#include <algorithm>
#include <vector>

#include "platform/base/NumberText.h"
#include "platform/base/Text.h"
#include "record/comtrade/TimeStamps.h"

namespace {

using Fields = std::vector<std::string>;

/// The format has no quoting, so what would end a field or the line becomes a blank.
std::string Line(Fields fields) {
    std::string line;
    for (std::string& field : fields) {
        std::ranges::replace_if(
            field, [](char c) { return c == ',' || c == '\r' || c == '\n'; }, ' ');
        line += field + ',';
    }
    // Drops the comma after the last field. The list must not be empty, since pop_back needs a
    // character to remove.
    line.pop_back();
    return line + "\r\n";
}

Fields StationFields(const CComtradeHeader& header) {
    if (header.IsRevision1997())
        return {header.m_StationName, header.m_DeviceID, std::to_string(kRevision1997)};
    return {header.m_StationName, header.m_DeviceID};
}

/// Of a factor or an offset: the 1991 form has room for seven digits, the 1997 form for all.
int ScaleDecimals(bool is1997) {
    return is1997 ? 17 : 6;
}

// A signal number above 0 takes the place of the circuit component. ChannelNumber looks there
// first when the record is loaded again, and so finds the same number.
Fields AnalogFields(int number, const CChannelInfo& info, bool is1997) {
    Fields fields = {std::to_string(number),
                     info.channelId,
                     info.phase,
                     info.signalId.number > 0 ? std::to_string(info.signalId.number) : info.circuitComponent,
                     info.unit,
                     FormatScientific(info.factorA, ScaleDecimals(is1997)),
                     FormatScientific(info.offsetB, ScaleDecimals(is1997)),
                     FormatScientific(info.skew, 6),
                     std::to_string(info.minimum),
                     std::to_string(info.maximum)};
    if (is1997) {
        fields.insert(fields.end(), {FormatScientific(info.primary, 6), FormatScientific(info.secondary, 6),
                                     info.primaryOrSecondary});
    }
    return fields;
}

Fields DigitalFields(int number, const CChannelInfo& info, bool is1997) {
    const std::string normalState = std::to_string(info.normalState);
    if (is1997)
        return {std::to_string(number), info.channelId, info.binaryPhase, info.circuitComponent, normalState};
    return {std::to_string(number), info.channelId, normalState};
}

std::string RateLines(const CComtradeHeader& header) {
    // End samples are indices from 0, while the file counts from 1: index 799 is written as 800.
    // The sum is made in 64 bits, as the largest int would overflow.
    const auto lastNumber = [&](int section) { return std::to_string(std::int64_t{header.m_EndSamples[section]} + 1); };
    // Without fixed rates there is a single section of rate 0, however many the header has, and it
    // ends at the last section's last sample.
    if (header.m_TimestampMode || (header.m_RateCount == 1 && header.m_SampleRates.front() == 0))
        return Line({"0"}) + Line({"0", lastNumber(header.m_RateCount - 1)});
    std::string lines = Line({std::to_string(header.m_RateCount)});
    for (int section = 0; section < header.m_RateCount; ++section)
        lines += Line({FormatFixed(header.m_SampleRates[section], 6), lastNumber(section)});
    return lines;
}

Fields TimeFields(const CComtradeHeader& header, int which) {
    constexpr int kPerSecond = 1000000;
    // The 1991 form puts the month first, the 1997 form the day: 5 March 2024 becomes 03/05/24 or
    // 05/03/2024.
    int first = header.m_Month[which];
    int second = header.m_Day[which];
    if (header.IsRevision1997())
        std::swap(first, second);
    // Seconds and fraction both come from this one integer, so they cannot disagree: 12345678
    // gives 12 and 345678.
    const int microseconds = TruncateTicks(header.m_Second[which] * kPerSecond);
    // A year may be stored with two digits; the revision of 1991 writes two, that of 1997 four.
    const int year = FullYear(header.m_Year[which]);
    const std::string date = header.IsRevision1997() ? Printf("%.2d/%.2d/%.4d", first, second, year)
                                                     : Printf("%.2d/%.2d/%.2d", first, second, year % 100);
    return {date, Printf("%.2d:%.2d:%.2d.%.6d", header.m_Hour[which], header.m_Minute[which], microseconds / kPerSecond,
                         microseconds % kPerSecond)};
}

}  // namespace

std::string AnalogChannelLine(int number, const CChannelInfo& info, bool is1997) {
    return Line(AnalogFields(number, info, is1997));
}

// The detour through text shows the rounding: for 1991, 1.23456789 comes back as 1.234568. It must
// use the precision of AnalogFields, or scaling chosen with it would not match the file.
double ScaleAsWritten(double value, bool is1997) {
    return ParseWholeDouble(FormatScientific(value, ScaleDecimals(is1997))).value_or(value);
}

std::string FormatConfiguration(const CComtradeHeader& header, std::span<CSignalData* const> signals) {
    const bool is1997 = header.IsRevision1997();
    const int analog = header.m_AnalogChannels;
    std::string text = Line(StationFields(header));
    text += Printf("%d,%dA,%dD\r\n", header.m_TotalChannels, analog, header.m_DigitalChannels);
    for (int index = 0; index < CountOf(signals); ++index) {
        const CChannelInfo& info = signals[index]->GetChannelInfo();
        // Digital channels are numbered from 1 again: after three analog ones, index 3 is digital
        // channel 1.
        text += index < analog ? AnalogChannelLine(index + 1, info, is1997)
                               : Line(DigitalFields(index - analog + 1, info, is1997));
    }
    text += Line({FormatFixed(header.m_LineFrequency, 1)});
    text += RateLines(header);
    text += Line(TimeFields(header, kStartStamp));
    text += Line(TimeFields(header, kTriggerStamp));
    text += Line({header.m_FileType == ComtradeFileType::Ascii ? "ASCII" : "BINARY"});
    if (is1997) {
        const double multiplier = SavedTimeMultiplier(header);
        // The general format would drop the decimals of a plain 1.
        text += Line({multiplier == 1 ? "1.0" : FormatGeneral(multiplier, 15)});
    }
    return text;
}
