#include "record/comtrade/ConfigurationReader.h"

#include <algorithm>

#include "framework/Units.h"
#include "platform/base/ComtradeRules.h"
#include "platform/base/NumberText.h"
#include "platform/base/Text.h"

namespace {

/// A line of two bytes becomes a signal of several hundred, and a small zip archive can hold millions of such lines.
constexpr int kMaxChannels = 100'000;

void Require(bool condition) {
    if (!condition)
        throw CFormatError("invalid COMTRADE configuration");
}

void SkipAny(std::string_view& text, std::string_view characters) {
    text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
}

/// Takes the text up to the next separator, and that separator, off the front.
std::string_view TakeUntil(std::string_view& text, std::string_view separators) {
    const std::string_view piece = text.substr(0, text.find_first_of(separators));
    text.remove_prefix(std::min(piece.size() + 1, text.size()));
    return piece;
}

/// As TakeUntil, but a run of separators counts as one.
std::string_view TakeToken(std::string_view& text, std::string_view separators) {
    SkipAny(text, separators);
    return TakeUntil(text, separators);
}

std::string AnalogName(const std::string& channelId, const std::string& phase) {
    if (phase.empty() || phase == channelId)
        return channelId;
    return channelId.empty() ? phase : channelId + " " + phase;
}

/// Moves the prefix of the unit into the scaling.
void UseBaseUnit(CChannelInfo& info) {
    std::string baseUnit;
    if (const double factor = GetMult(info.unit, &baseUnit); factor > 0) {
        info.factorA *= factor;
        info.offsetB *= factor;
        info.unit = baseUnit;
    }
}

/// A number of the scaling. Anything but one whole finite number, such as "nan", "0x10", "2x", "1.5\tabc" or "1e400",
/// would show the channel with wrong values, so it makes the configuration unreadable.
double RequireNumber(std::optional<double> value) {
    Require(value.has_value());
    return *value;
}

/// The text before an end-of-file mark, and for a download before a zero byte.
std::string_view TextOfConfiguration(std::string_view text, BlankLines blankLines) {
    constexpr std::string_view kEnds("\x1A\0", 2);
    return text.substr(0, text.find_first_of(blankLines == BlankLines::Skip ? kEnds : kEnds.substr(0, 1)));
}

/// The revision of 1991 has no fields for ratings. A number in parentheses in the phase is the primary one.
void TakeRatingsFromPhase(CChannelInfo& info) {
    const std::size_t open = info.phase.find('(');
    const bool isRated = info.phase.find(')', open) != std::string::npos;
    info.primary = isRated ? ParseDouble(info.phase.substr(open + 1)) : 1;
    info.secondary = 1;
    info.primaryOrSecondary = isRated ? "P" : "S";
}

}  // namespace

std::string_view GetStringPart(std::string_view line, int number) {
    if (number < 0)
        return {};
    for (; number > 1 && !line.empty(); --number)
        TakeUntil(line, ",");
    return TrimField(TakeUntil(line, ","));
}

int GetStringPartInt(std::string_view line, int number) {
    return ParseInt(GetStringPart(line, number));
}

double GetStringPartDouble(std::string_view line, int number) {
    return ParseDouble(GetStringPart(line, number));
}

CConfigurationReader::CConfigurationReader(CRecordBase& record, std::string_view text, BlankLines blankLines)
    : m_record(record),
      m_header(record.GetHeader()),
      m_text(TextOfConfiguration(text, blankLines)),
      m_blankLines(blankLines) {}

bool CConfigurationReader::Read() {
    try {
        ReadStation();
        ReadChannelCounts();
        for (int channel = 0; channel < m_header.m_AnalogChannels; ++channel)
            ReadAnalogChannel();
        for (int channel = 0; channel < m_header.m_DigitalChannels; ++channel)
            ReadDigitalChannel();
        m_header.m_LineFrequency = GetStringPartDouble(RequireLine(), 1);
        ReadRates();
        ConvertTimeStamp(RequireLine(), kStartStamp);
        ConvertTimeStamp(RequireLine(), kTriggerStamp);
        m_header.ClampTimeStamps();
        ReadDataFormat();
        return true;
    } catch (const CFormatError&) {
        return false;
    }
}

std::string_view CConfigurationReader::NextLine() {
    return m_blankLines == BlankLines::Skip ? TakeToken(m_text, "\r\n") : TakeLine(m_text);
}

/// In a file a blank line is a line of empty fields, as it always was where lines end with CR LF.
std::string_view CConfigurationReader::RequireLine() {
    const bool hasLine = !m_text.empty();
    const std::string_view line = NextLine();
    Require(m_blankLines == BlankLines::EndText ? hasLine : !line.empty());
    return line;
}

void CConfigurationReader::ReadStation() {
    const std::string_view line = RequireLine();
    m_header.m_StationName = GetStringPart(line, 1);
    m_header.m_DeviceID = GetStringPart(line, 2);
    m_header.m_DeviceNumber = GetStringPartInt(line, 2);
    m_header.m_Revision = GetStringPartInt(line, 3);
}

void CConfigurationReader::ReadChannelCounts() {
    const std::string_view line = RequireLine();
    m_header.m_TotalChannels = GetStringPartInt(line, 1);
    Require(m_header.m_TotalChannels >= 0 && m_header.m_TotalChannels <= kMaxChannels);
    m_record.RemoveAllSignals();
    for (const int number : {2, 3}) {
        const std::string count = ToUpper(GetStringPart(line, number));
        (count.ends_with('A') ? m_header.m_AnalogChannels : m_header.m_DigitalChannels) = ParseInt(count);
    }
    Require(m_header.m_TotalChannels > 0 && m_header.m_AnalogChannels >= 0 && m_header.m_DigitalChannels >= 0 &&
            m_header.m_TotalChannels - m_header.m_AnalogChannels == m_header.m_DigitalChannels);
}

void CConfigurationReader::ReadAnalogChannel() {
    const std::string_view line = RequireLine();
    CChannelInfo info;
    info.channelIndex = GetStringPartInt(line, 1);
    info.channelId = GetStringPart(line, 2);
    info.phase = GetStringPart(line, 3);
    info.name = AnalogName(info.channelId, info.phase);
    info.circuitComponent = GetStringPart(line, 4);
    info.unit = GetStringPart(line, 5);
    info.factorA = RequireNumber(ScaleFactorOf(GetStringPart(line, 6)));
    info.offsetB = RequireNumber(ScaleOffsetOf(GetStringPart(line, 7)));
    info.skew = GetStringPartDouble(line, 8);
    info.minimum = GetStringPartInt(line, 9);
    info.maximum = GetStringPartInt(line, 10);
    UseBaseUnit(info);
    Require(ReadableScale(info.factorA, info.offsetB));
    if (m_header.IsRevision1997()) {
        info.primary = GetStringPartDouble(line, 11);
        info.secondary = GetStringPartDouble(line, 12);
        info.primaryOrSecondary = ToUpper(GetStringPart(line, 13).substr(0, 1));
    } else {
        TakeRatingsFromPhase(info);
    }
    AddChannel(std::move(info), DrawingType::Equidistant);
}

void CConfigurationReader::ReadDigitalChannel() {
    const std::string_view line = RequireLine();
    CChannelInfo info;
    info.channelIndex = GetStringPartInt(line, 1);
    info.channelId = GetStringPart(line, 2);
    info.name = info.channelId;
    if (m_header.IsRevision1997()) {
        info.binaryPhase = GetStringPart(line, 3);
        info.circuitComponent = GetStringPart(line, 4);
        info.normalState = GetStringPartInt(line, 5);
    } else {
        info.normalState = GetStringPartInt(line, 3);
    }
    AddChannel(std::move(info), DrawingType::Binary);
}

void CConfigurationReader::AddChannel(CChannelInfo info, DrawingType drawingType) {
    CSignalData& signal = m_record.AddSignal(std::make_unique<CSignalData>(m_record));
    info.timeUnit = "s";
    info.nameExtension = m_record.GetExtension();
    info.signalId = signal.GetSignalID();
    signal.SetChannelInfo(std::move(info));
    signal.SetGraphicInfo({.drawingType = drawingType});
    signal.SetValid(true);
}

void CConfigurationReader::ReadRates() {
    const int count = GetStringPartInt(RequireLine(), 1);
    Require(count >= 0);
    m_header.m_TimestampMode = count == 0;
    if (m_header.m_TimestampMode)
        ReadSampleCount();
    for (int section = 0; section < count; ++section)
        ReadRateSection();
    m_header.m_RateCount = CountOf(m_header.m_SampleRates);
    m_header.m_SectionEndTimes.assign(m_header.m_SampleRates.size(), 0);
}

void CConfigurationReader::ReadRateSection() {
    const std::string_view line = RequireLine();
    const double rate = GetStringPartDouble(line, 1);
    const int lastNumber = GetStringPartInt(line, 2);
    const int previousNumber = m_header.m_EndSamples.empty() ? 1 : m_header.m_EndSamples.back() + 1;
    Require(rate > 0 && lastNumber > previousNumber);
    m_header.m_SampleRates.push_back(rate);
    m_header.m_EndSamples.push_back(lastNumber - 1);
}

/// The one line that stands for the rate sections when the times come from the data.
void CConfigurationReader::ReadSampleCount() {
    for (const auto& signal : m_record.Signals().first(m_header.m_AnalogChannels))
        signal->SetGraphicInfo({.drawingType = DrawingType::Points});
    const std::string_view line = RequireLine();
    m_header.m_SampleRates.push_back(GetStringPartInt(line, 1));
    m_header.m_EndSamples.push_back(GetStringPartInt(line, 2));
    Require(m_header.m_EndSamples.back() > 0);
}

void CConfigurationReader::ConvertTimeStamp(std::string_view text, int which) {
    const auto nextNumber = [&] { return ParseInt(TakeToken(text, ":/,.\\;")); };
    m_header.m_Month[which] = nextNumber();
    m_header.m_Day[which] = nextNumber();
    if (m_header.IsRevision1997())
        std::swap(m_header.m_Month[which], m_header.m_Day[which]);
    m_header.m_Year[which] = nextNumber();
    m_header.m_Hour[which] = nextNumber();
    m_header.m_Minute[which] = nextNumber();
    m_header.m_Second[which] = ParseDouble(TakeToken(text, ":/,\\;"));
}

void CConfigurationReader::ReadDataFormat() {
    const bool isAscii = ToUpper(RequireLine()).starts_with("ASCII");
    m_header.m_FileType = isAscii ? ComtradeFileType::Ascii : ComtradeFileType::Binary;
    // A line that is left out or blank, as before an end-of-file mark, states none. A multiplier that is given must be
    // one whole positive number: "2x" taken as 2 would put every sample timed by its stamp at twice its time.
    m_header.m_TimeMultiplier =
        RequireNumber(m_header.IsRevision1997() ? TimeMultiplierOf(GetStringPart(NextLine(), 1)) : 1.0);
}
