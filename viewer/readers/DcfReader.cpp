#include "viewer/readers/DcfReader.h"

#include <cmath>
#include <map>

#include "platform/base/Calendar.h"
#include "viewer/readers/DcfDecoder.h"
#include "viewer/readers/DcfNames.h"

namespace {

constexpr std::uint16_t kDescriptionsTag = 1;
constexpr std::uint16_t kEndOfDescriptionsTag = 2;
constexpr std::uint16_t kHeaderTag = 3;
constexpr std::uint16_t kTriggerTag = 8;
constexpr std::uint16_t kCompressedCoding = 9;
constexpr std::uint16_t kLastDescription = 0xFFFF;
constexpr std::uint8_t kStateSet = 2;
constexpr int kTimeChannelCode = 108;

constexpr std::size_t kMaxBlockSize = 65535;
constexpr std::size_t kMaxBlockSamples = 65536;
constexpr double kFullScale = 32768;
constexpr double kLineFrequency = 50;
constexpr int kFirstYearOf20thCentury = 90;

/// A time as the device stores it, with the century added to its two-digit year.
struct DeviceTime {
    CivilTime civil;
    std::int64_t microsecond = 0;
};

void SetStamp(CComtradeHeader& header, int which, const DeviceTime& time) {
    header.SetTimeStamp(which, time.civil, static_cast<double>(time.microsecond) / kMicrosecondsPerSecond);
}

/// The device's years run from 1990 to 2089.
int FullDeviceYear(int twoDigits) {
    return twoDigits + (twoDigits < kFirstYearOf20thCentury ? 2000 : 1900);
}

/// None when the result lies outside the calendar.
std::optional<DeviceTime> SubtractMicroseconds(DeviceTime time, std::uint64_t span) {
    auto seconds = static_cast<std::int64_t>(span / kMicrosecondsPerSecond);
    time.microsecond -= static_cast<std::int64_t>(span % kMicrosecondsPerSecond);
    if (time.microsecond < 0) {
        time.microsecond += kMicrosecondsPerSecond;
        ++seconds;
    }
    const std::optional<std::int64_t> point = FromLocalTime(time.civil);
    const std::optional<CivilTime> earlier = point ? ToLocalTime(*point - seconds) : std::nullopt;
    if (!earlier)
        return std::nullopt;
    return DeviceTime{*earlier, time.microsecond};
}

CChannelInfo DescribeChannel(int index, const std::string& name) {
    CChannelInfo channel;
    channel.channelIndex = index;
    channel.timeUnit = "s";
    channel.SetChannelName(name);
    channel.channelId = name;
    return channel;
}

/// Reads the sections of one file in their order. Whatever is wrong with it throws CFormatError.
class CDcfReader {
public:
    CDcfReader(CRecordBase& record, Bytes file)
        : m_record(record), m_header(record.GetHeader()), m_file(file), m_reader(file) {}

    void Read() {
        ReadDescriptions();
        ReadHeader();
        for (int event = 0; event < m_eventCount; ++event)
            ReadEvent(event);
        for (int channel = 0; channel < m_analogCount; ++channel)
            ReadAnalogChannel(channel);
        SetTimeBase();
        ReadTrigger();
        PlaceEvents();
        // Times count from the trigger, as in a COMTRADE record.
        m_record.SetOffset(m_header.GetStartOffset());
        m_header.m_TotalChannels = m_header.m_AnalogChannels + m_header.m_DigitalChannels;
        m_record.ResetSignalProperties();
    }

private:
    bool TakeTag(std::uint16_t tag);
    std::string ReadName();
    DeviceTime ReadTime(int extraMicroseconds);
    double ReadRating();

    void ReadDescriptions();
    void ReadHeader();
    void ReadEvent(int index);
    CSignalData& AddBinarySignal(int eventIndex, int channelNumber);
    void ReadAnalogChannel(int index);
    std::span<const std::int16_t> ReadSamples();
    static std::vector<double> ToValues(std::span<const std::int16_t> samples, double scale);
    Bytes ReadDcfBlock();
    void AddAnalogSignal(CChannelInfo channel, int typeCode, std::vector<double> values);
    void ReadTrigger();
    void SetTimeBase();
    void ApplyTimeChannel(const std::vector<double>& milliseconds);
    void PlaceEvents();

    double TimeOf(int sample) const { return sample * static_cast<double>(m_interval) / kMicrosecondsPerSecond; }
    double SampleTime(int sample) const;

    /// A change of a binary channel, which gets its time once the times of the samples are known.
    struct Event {
        int sample;
        CSignalData* signal;
        bool set;
    };

    CRecordBase& m_record;
    CComtradeHeader& m_header;
    Bytes m_file;
    CByteReader m_reader;
    std::endian m_order = std::endian::little;

    int m_analogCount = 0;
    int m_eventCount = 0;
    int m_sampleCount = 0;
    std::uint64_t m_interval = 0;  ///< Microseconds from one sample to the next

    std::map<int, std::string> m_binaryNames;
    std::map<int, CSignalData*> m_binarySignals;
    std::map<int, std::int16_t> m_nextNodes;  ///< By type code
    std::optional<std::vector<double>> m_timeChannel;
    std::vector<Event> m_events;
    std::vector<std::int16_t> m_samples = std::vector<std::int16_t>(kMaxBlockSamples);
};

/// Takes the next word when it is the tag in either byte order, and goes on in that order.
bool CDcfReader::TakeTag(std::uint16_t tag) {
    for (const std::endian order : {std::endian::little, std::endian::big}) {
        CByteReader ahead = m_reader;
        ahead.SetByteOrder(order);
        if (ahead.Read<std::uint16_t>() == tag) {
            m_reader = ahead;
            m_order = order;
            return true;
        }
    }
    return false;
}

std::string CDcfReader::ReadName() {
    std::string name;
    while (const char c = m_reader.Read<char>())
        name += c;
    return ConvertDcfName(name);
}

DeviceTime CDcfReader::ReadTime(int extraMicroseconds) {
    const std::int64_t ofMinute = m_reader.Read<std::uint16_t>() * 1000 + extraMicroseconds;
    DeviceTime time;
    time.microsecond = ofMinute % kMicrosecondsPerSecond;
    time.civil.second = static_cast<int>(ofMinute / kMicrosecondsPerSecond);
    for (int* field : {&time.civil.minute, &time.civil.hour, &time.civil.day, &time.civil.month, &time.civil.year})
        *field = m_reader.Read<std::uint8_t>();
    // Once, here, so that the start, the trigger and a saved copy share one century.
    time.civil.year = FullDeviceYear(time.civil.year);
    return time;
}

/// A rating that is no number counts as not given.
double CDcfReader::ReadRating() {
    const float rating = m_reader.Read<float>();
    return std::isfinite(rating) ? rating : 0;
}

void CDcfReader::ReadDescriptions() {
    if (!TakeTag(kDescriptionsTag)) {
        TakeTag(kEndOfDescriptionsTag);
        return;
    }
    std::uint16_t tag = kDescriptionsTag;
    while (tag == kDescriptionsTag) {
        for (std::uint16_t id; (id = m_reader.Read<std::uint16_t>()) != kLastDescription;)
            m_binaryNames.try_emplace(id, ReadName());
        tag = m_reader.Read<std::uint16_t>();
    }
    if (tag != kEndOfDescriptionsTag)
        throw CFormatError("unknown section");
}

void CDcfReader::ReadHeader() {
    if (!TakeTag(kHeaderTag))
        throw CFormatError("no header");
    m_reader.Skip(4);
    const DeviceTime start = ReadTime(0);
    m_analogCount = m_reader.Read<std::uint8_t>();
    m_reader.Skip(4);
    m_eventCount = m_reader.Read<std::uint16_t>();
    m_sampleCount = m_reader.Read<std::uint16_t>();
    const auto multiplier = m_reader.Read<std::uint32_t>();
    m_interval = std::uint64_t{multiplier} * m_reader.Read<std::uint16_t>();
    m_reader.Skip(4);
    if (m_sampleCount == 0)
        throw CFormatError("no samples");

    m_header = {};
    m_header.m_Revision = kRevision1997;
    m_header.m_LineFrequency = kLineFrequency;
    m_header.m_TimeMultiplier = multiplier;
    SetStamp(m_header, kStartStamp, start);
    SetStamp(m_header, kTriggerStamp, start);
}

void CDcfReader::ReadEvent(int index) {
    const int sample = m_reader.Read<std::uint16_t>();
    const int channelNumber = m_reader.Read<std::uint16_t>();
    const bool set = m_reader.Read<std::uint8_t>() == kStateSet;
    m_reader.Skip(m_order == std::endian::little ? 3 : 1);

    CSignalData*& signal = m_binarySignals[channelNumber];
    if (!signal)
        signal = &AddBinarySignal(index, channelNumber);
    m_events.push_back({sample, signal, set});
}

CSignalData& CDcfReader::AddBinarySignal(int eventIndex, int channelNumber) {
    const auto described = m_binaryNames.find(channelNumber);
    CChannelInfo channel = DescribeChannel(
        eventIndex, described != m_binaryNames.end() ? described->second : "Bin" + std::to_string(channelNumber));
    const int number = kFirstBinaryNumber + m_header.m_DigitalChannels++;
    channel.signalId = CSignalID::Make(m_record.GetRecordID(), number, ValueType::Binary, 0);

    CSignalData& signal = m_record.AddSignal(std::make_unique<CSignalData>(m_record));
    signal.SetChannelInfo(std::move(channel));
    signal.SetUseInternalXArray(true);
    signal.SetValid(true);
    return signal;
}

void CDcfReader::ReadAnalogChannel(int index) {
    m_reader.Skip(5);
    const int typeCode = m_reader.Read<std::uint8_t>();
    const DcfChannelType type = GetDcfChannelType(typeCode);
    CChannelInfo channel = DescribeChannel(index, type.name);
    channel.unit = type.unit;
    channel.primaryOrSecondary = "S";
    channel.primary = ReadRating();
    channel.secondary = ReadRating();
    channel.factorA = m_reader.Read<float>();

    const std::span<const std::int16_t> samples = ReadSamples();
    const bool isTimeChannel = typeCode == kTimeChannelCode;
    if (channel.factorA == 0 || !std::isfinite(channel.factorA)) {
        // Without a scale the samples have no values. Such a channel is left out, but without its times no channel
        // can be shown.
        if (isTimeChannel)
            throw CFormatError("no scale");
        return;
    }
    std::vector<double> values = ToValues(samples, channel.factorA);
    if (!isTimeChannel)
        AddAnalogSignal(std::move(channel), typeCode, std::move(values));
    else if (!m_timeChannel)
        m_timeChannel = std::move(values);
}

/// A compressed channel may have another number of samples than the header says.
std::span<const std::int16_t> CDcfReader::ReadSamples() {
    const bool compressed = m_reader.Read<std::uint16_t>() == kCompressedCoding;
    m_reader.Skip(2);

    std::size_t count = m_sampleCount;
    if (!compressed)
        std::generate_n(m_samples.begin(), count, [&] { return m_reader.Read<std::int16_t>(); });
    else if (CDcfDecoder().Decode(ReadDcfBlock(), m_samples, count) != CDcfDecoder::Result::Ok)
        throw CFormatError("damaged samples");
    return std::span(m_samples).first(count);
}

std::vector<double> CDcfReader::ToValues(std::span<const std::int16_t> samples, double scale) {
    std::vector<double> values(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        values[i] = samples[i] / (scale * kFullScale);
    return values;
}

/// A compressed block, with its end mark.
Bytes CDcfReader::ReadDcfBlock() {
    const std::size_t start = m_reader.Position();
    while (m_reader.Position() - start + 2 <= kMaxBlockSize) {
        if (m_reader.Read<std::uint8_t>() != CDcfDecoder::kEscape)
            continue;
        const auto escaped = m_reader.Read<std::uint8_t>();
        if (escaped == CDcfDecoder::kEnd)
            return m_file.subspan(start, m_reader.Position() - start);
        if (escaped != CDcfDecoder::kEscape)
            break;
    }
    throw CFormatError("block without end");
}

/// Analog signals stand before the binary ones. Further channels of one type go to further nodes.
void CDcfReader::AddAnalogSignal(CChannelInfo channel, int typeCode, std::vector<double> values) {
    channel.signalId =
        CSignalID::Make(m_record.GetRecordID(), typeCode, ValueType::Instantaneous, m_nextNodes[typeCode]++);
    CSignalData& signal = m_record.InsertSignal(m_header.m_AnalogChannels++, std::make_unique<CSignalData>(m_record));
    signal.SetChannelInfo(std::move(channel));
    signal.SetValid(true);

    // A channel that holds fewer samples than the others ends where they end: no stand-in values follow, which
    // would read as a current or voltage that falls to 0.
    CPacketPointer arrays;
    signal.GetDataPointer(arrays);
    *arrays.values = std::move(values);
}

void CDcfReader::ReadTrigger() {
    if (m_reader.AtEnd())
        return;
    const auto tag = m_reader.Read<std::uint16_t>();
    m_reader.Skip(2);
    if (tag != kTriggerTag)
        return;

    const auto samplesBefore = m_reader.Read<std::uint16_t>();
    const DeviceTime trigger = ReadTime(m_reader.Read<std::uint16_t>());
    SetStamp(m_header, kTriggerStamp, trigger);
    // The trigger comes at that sample, which a time channel may place elsewhere than the sample interval says.
    const std::uint64_t span =
        m_timeChannel ? Saturate<std::uint64_t>(std::round(SampleTime(samplesBefore) * kMicrosecondsPerSecond))
                      : samplesBefore * m_interval;
    if (const std::optional<DeviceTime> start = SubtractMicroseconds(trigger, span))
        SetStamp(m_header, kStartStamp, *start);
}

/// The time of a sample, also of one beyond the last, which lies as far beyond it as the sample interval says.
double CDcfReader::SampleTime(int sample) const {
    const std::vector<double>& times = m_header.m_SampleTimes;
    if (!m_timeChannel)
        return TimeOf(sample);
    const int last = CountOf(times) - 1;
    return sample <= last ? times[sample] : times.back() + TimeOf(sample - last);
}

/// At the times of their samples, which a time channel may space unevenly.
void CDcfReader::PlaceEvents() {
    for (const Event& event : m_events)
        event.signal->SetData(SampleTime(event.sample), ValueType::Binary, CPacketBinary(event.set ? 1 : 0));
}

void CDcfReader::SetTimeBase() {
    m_header.m_SampleTimes.resize(m_sampleCount);
    if (m_timeChannel) {
        ApplyTimeChannel(*m_timeChannel);
    } else if (m_interval > 0) {
        m_header.m_SampleRates = {kMicrosecondsPerSecond / static_cast<double>(m_interval)};
        for (int sample = 0; sample < m_sampleCount; ++sample)
            m_header.m_SampleTimes[sample] = TimeOf(sample);
    } else {
        throw CFormatError("no sample interval");
    }
    m_header.m_RateCount = 1;
    m_header.m_EndSamples = {m_sampleCount - 1};
    m_header.m_SectionEndTimes = {m_header.m_SampleTimes.back()};
}

/// Each value is the distance to the next sample.
void CDcfReader::ApplyTimeChannel(const std::vector<double>& milliseconds) {
    std::vector<double>& times = m_header.m_SampleTimes;
    for (std::size_t i = 0; i + 1 < times.size(); ++i) {
        if (i == milliseconds.size() || milliseconds[i] < 0)
            throw CFormatError("damaged time channel");
        times[i + 1] = times[i] + milliseconds[i] * 0.001;
    }
    m_header.m_TimestampMode = true;
    m_header.m_SampleRates = {0};

    for (const auto& signal : m_record.Signals().first(m_header.m_AnalogChannels)) {
        CGraphicInfo graphic = signal->GetGraphicInfo();
        graphic.drawingType = DrawingType::Points;
        signal->SetGraphicInfo(graphic);
    }
}

}  // namespace

bool ParseDcf(CRecordBase& record, Bytes file) {
    try {
        CDcfReader(record, file).Read();
        return true;
    } catch (const CFormatError&) {
        return false;
    }
}
