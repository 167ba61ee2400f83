// Reading and saving a record as a COMTRADE set.

#include <algorithm>
#include <tuple>

#include "framework/Units.h"
#include "platform/base/ComtradeFactors.h"
#include "platform/base/ComtradeRules.h"
#include "platform/base/Files.h"
#include "record/RecordBase.h"
#include "record/comtrade/ConfigurationReader.h"
#include "record/comtrade/ConfigurationWriter.h"
#include "record/comtrade/SampleReader.h"
#include "record/comtrade/SampleWriter.h"
#include "record/comtrade/TimeStamps.h"

namespace {

/// Ends every line with CR LF, whatever its end was. As in any text file, Ctrl+Z marks the end.
std::string WithWindowsLineEnds(std::string_view text) {
    text = text.substr(0, text.find('\x1A'));
    std::string result;
    while (!text.empty())
        result.append(TakeLine(text)).append("\r\n");
    return result;
}

/// The factor and offset that the configuration states, for values from `smallest` to `largest`. The raw values are
/// chosen from these, so that each value reloads within half a step of the factor as written. Where the written
/// offset has moved, the factor grows until both extremes still have a raw value; an offset of raw values that
/// cannot go below 0 is rounded down for that.
std::pair<double, double> ScalingAsWritten(double factor, double offset, double smallest, double largest,
                                           const CChannelInfo& limits, bool is1997) {
    constexpr double kSevenDigits = 1e-6;
    double writtenOffset = ScaleAsWritten(offset, is1997);
    if (limits.minimum == 0 && writtenOffset > offset)
        writtenOffset = ScaleAsWritten(offset - std::abs(offset) * kSevenDigits, is1997);
    double needed = std::max(factor, (largest - writtenOffset) / limits.maximum);
    if (limits.minimum < 0)
        needed = std::max(needed, (smallest - writtenOffset) / limits.minimum);
    double writtenFactor = ScaleAsWritten(needed, is1997);
    if (writtenFactor < needed)
        writtenFactor = ScaleAsWritten(needed * (1 + kSevenDigits), is1997);
    return {writtenFactor, writtenOffset};
}

template <class Packet>
double ExtremeOf(const CSignalData& signal, bool max) {
    Packet packet;
    signal.GetMinMaxData(0, 0, signal.GetValueType(), packet, max);
    return packet.value;
}

/// The channel description that a signal is saved with: raw limits and scaling fitted to the form of the file.
CChannelInfo ScaledForFile(const CSignalData& signal, const CComtradeHeader& header) {
    const auto extremeOf =
        signal.GetValueType() == ValueType::Rms ? ExtremeOf<CPacketRMS> : ExtremeOf<CPacketTimeSignal>;
    // Missing samples, and those that the signal lacks, are saved as such: the scaling spans the others.
    const double smallest = extremeOf(signal, false);
    const double largest = extremeOf(signal, true);
    CChannelInfo info = signal.GetChannelInfo();
    const RawRange raws = SavedRawRange(header.IsRevision1997(), header.m_FileType == ComtradeFileType::Binary);
    info.minimum = raws.min;
    info.maximum = raws.max;
    const ChannelScaling scaling = ChooseScaling(smallest, largest, raws);
    std::tie(info.factorA, info.offsetB) =
        ScalingAsWritten(scaling.a, scaling.b, smallest, largest, info, header.IsRevision1997());
    return info;
}

/// Whether a reader takes the scaling of the channel back from its line as written, with the factor of the unit's
/// prefix that it applies.
bool IsReadable(const CChannelInfo& info, bool is1997) {
    const std::string line = AnalogChannelLine(1, info, is1997);
    const double unitFactor = GetMult(GetStringPart(line, 5));
    return IsReadableScaling(GetStringPart(line, 6), GetStringPart(line, 7), unitFactor > 0 ? unitFactor : 1);
}

}  // namespace

void CRecordBase::ResetConfiguration() {
    m_Header.m_StationName.clear();
    m_Header.m_LineFrequency = 50;
    m_Header.m_TotalChannels = m_Header.m_AnalogChannels = m_Header.m_DigitalChannels = 0;
    m_Header.m_RateCount = 0;
    m_Header.m_SampleRates.clear();
    m_Header.m_EndSamples.clear();
    m_Header.m_Year = m_Header.m_Month = m_Header.m_Day = m_Header.m_Hour = m_Header.m_Minute = {};
    m_Header.m_FileType = ComtradeFileType::Binary;
}

bool CRecordBase::HasChannels() const {
    return m_Header.m_AnalogChannels >= 0 && m_Header.m_DigitalChannels >= 0 &&
           std::int64_t{m_Header.m_AnalogChannels} + m_Header.m_DigitalChannels == m_Header.m_TotalChannels &&
           m_Header.m_TotalChannels <= GetSignalDataCount();
}

bool CRecordBase::ReadConfiguration(std::string_view text, BlankLines blankLines) {
    ResetConfiguration();
    return CConfigurationReader(*this, text, blankLines).Read();
}

bool CRecordBase::ReadSamples(Bytes data, BlankLines blankLines, SurplusRecords surplus) {
    return HasChannels() && m_Header.HasRateSections() && CSampleReader(*this, blankLines, surplus).Read(data);
}

bool CRecordBase::OpenComtrade(const std::string& path, std::string_view extension) {
    m_Extension = extension;
    m_Filename = path;
    OpenHDRFile(path + ".HDR");
    if (!OpenCFGFile(path + ".CFG"))
        return false;
    PrepareForLoading();
    return OpenDATFile(path + ".DAT");
}

bool CRecordBase::OpenHDRFile(const std::string& path) {
    const auto text = ReadWholeFile(path);
    m_HDRText = text ? WithWindowsLineEnds(*text) : kMissingHeaderText;
    return text.has_value();
}

bool CRecordBase::OpenCFGFile(const std::string& path) {
    return ReadConfiguration(ReadWholeFile(path).value_or(""), BlankLines::EndText);
}

bool CRecordBase::OpenDATFile(const std::string& path) {
    CFileReader file(path);
    return HasChannels() && m_Header.HasRateSections() &&
           CSampleReader(*this, BlankLines::EndText, SurplusRecords::Read).Read(file);
}

bool CRecordBase::SaveComtrade(const std::string& path) {
    std::vector<CSignalData*> signals;
    for (const auto& signal : m_Signals)
        signals.push_back(signal.get());
    return SaveComtrade(path, signals);
}

bool CRecordBase::SaveComtrade(const std::string& path, std::vector<CSignalData*>& signals) {
    // A set that could not be read back is not written.
    if (!m_Header.HasRateSections() || !CanSaveStamps(m_Header))
        return false;

    std::erase_if(signals, [](const CSignalData* signal) {
        return !IsAnalog(signal->GetValueType()) && signal->GetValueType() != ValueType::Binary;
    });
    const auto firstBinary = std::stable_partition(
        signals.begin(), signals.end(), [](const CSignalData* signal) { return IsAnalog(signal->GetValueType()); });
    m_Header.m_TotalChannels = CountOf(signals);
    m_Header.m_AnalogChannels = Saturate(firstBinary - signals.begin());
    m_Header.m_DigitalChannels = Saturate(signals.end() - firstBinary);
    // The scaling is checked for every channel before any of them changes or any file is written.
    std::vector<CChannelInfo> scaled;
    for (const CSignalData* signal : std::span(signals).first(m_Header.m_AnalogChannels)) {
        scaled.push_back(ScaledForFile(*signal, m_Header));
        if (!IsReadable(scaled.back(), m_Header.IsRevision1997()))
            return false;
    }
    for (std::size_t i = 0; i < scaled.size(); ++i)
        signals[i]->SetChannelInfo(std::move(scaled[i]));

    const std::string base(WithoutExtension(path));
    return SaveHDRFile(base + ".HDR") && SaveCFGFile(base + ".CFG", signals) && SaveDATFile(base + ".DAT", signals);
}

bool CRecordBase::SaveHDRFile(const std::string& path) const {
    return WriteWholeFile(path, m_HDRText);
}

bool CRecordBase::SaveCFGFile(const std::string& path, std::span<CSignalData* const> signals) const {
    return m_Header.HasRateSections() && CountOf(signals) == m_Header.m_TotalChannels &&
           WriteWholeFile(path, FormatConfiguration(m_Header, signals));
}

bool CRecordBase::SaveDATFile(const std::string& path, std::span<CSignalData* const> signals) const {
    CFileWriter file(path);
    if (!file.IsOpen())
        return false;
    CSampleWriter writer(m_Header, signals);
    if (m_Header.m_FileType == ComtradeFileType::Ascii)
        writer.WriteAscii(file);
    else
        writer.WriteBinary(file);
    return file.Close();
}
