#include "chart/control/comtrade/ComtradeImport.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/base/ComtradeRules.h"
#include "platform/base/Text.h"

namespace {

constexpr int kDottedLine = 2;
constexpr int kFaultMarker = 4;
constexpr int kCurveMarkerKinds = 4;
constexpr short kAnalogMinimumHeight = 150;
constexpr ValueRange kAnalogRange = {-100, 100};
constexpr Color kBinaryFill = MakeColor(255, 192, 128);

/// With one Y axis, and without title, legend and shadow.
void SetUpPlainDiagram(CQZDiagram& diagram, DiagramType type, const std::string& name, int signalCount) {
    diagram.SetType(type);
    diagram.SetNumSignals(signalCount);
    diagram.SetNameQuiet(name);
    diagram.SetNumYAxis(1);
    diagram.SetShowName(false);
    diagram.SetStyle(DiagramStyle::Legend, false);
    diagram.SetStyle(DiagramStyle::Shadow, false);
}

/// New signals come with sample data.
CQZSignal& EmptySignal(const CQZDiagram& diagram, int index, const std::string& name) {
    CQZSignal& signal = *diagram.GetSignal(index);
    signal.ClearAll();
    signal.SetName(name);
    return signal;
}

/// A missing sample has no value: a gap in the curve, left out of ranges, and missing again when it is saved.
double ValueOf(std::optional<double> raw, const ComtradeConfig::AnalogChannel& channel) {
    return raw ? *raw * channel.a + channel.b : kInvalidValue;
}

/// How many records lie between two steps of the progress bar.
int StepInterval(const ComtradeConfig& config) {
    constexpr int kSteps = 8;
    constexpr int kIntervalWithoutRates = 1000;
    return config.rates.empty() ? kIntervalWithoutRates : std::max(config.sampleCount / kSteps, 1);
}

/// The most samples that a signal gets: well above what the data can hold, so that gaps load, but in proportion to
/// it, whatever its time stamps say and however short its lines are.
std::int64_t SampleLimit(const ComtradeConfig& config, std::size_t capacity) {
    constexpr int kSpareSamples = 1 << 16;
    constexpr int kSpareSamplesOfAllChannels = 1 << 22;
    const int channels = std::max(CountOf(config.analog) + CountOf(config.binary), 1);
    return 4 * static_cast<std::int64_t>(capacity) + std::min(kSpareSamples, kSpareSamplesOfAllChannels / channels);
}

}  // namespace

void CComtradeImport::BuildChart(const ImportNames& names) {
    const int analogCount = CountOf(m_config.analog);
    const auto diagrams = m_chart.ReplaceDiagrams(Saturate<short>(analogCount + 2));
    BuildFaultDiagram(*diagrams.front(), names.fault);
    for (int channel = 0; channel < analogCount; ++channel)
        BuildAnalogDiagram(*diagrams[channel + 1], channel);
    BuildBinaryDiagram(*diagrams.back(), names.binary);

    m_chart.ShowRecord(m_config.station, m_begin);
    if (!m_grid.Sections().empty())
        m_chart.SetRecordRange(m_begin, m_grid.Sections().back().end);
}

void CComtradeImport::BuildFaultDiagram(CQZDiagram& diagram, const std::string& name) const {
    SetUpPlainDiagram(diagram, DiagramType::State, name, 1);
    diagram.YAxis(0)->SetEnabled(false);

    CQZSignal& signal = EmptySignal(diagram, 0, name);
    signal.SetStickCursor(true);
    signal.SetLineStyle(kDottedLine);
    signal.SetStateValue(0, kFaultMarker, ReplaceFirst(m_config.triggerTime, ",", "\r\n"));
}

void CComtradeImport::BuildAnalogDiagram(CQZDiagram& diagram, int channel) {
    const ComtradeConfig::AnalogChannel& info = m_config.analog[channel];
    const std::string name = info.id + ' ' + info.phase;
    SetUpPlainDiagram(diagram, DiagramType::Time, name, 1);
    diagram.XAxis().SetEnabled(true);
    diagram.SetMinimumHeight(kAnalogMinimumHeight);

    CQZAxis& axis = *diagram.YAxis(0);
    axis.SetUnit(info.unit);
    axis.SetName(name);
    axis.SetBegin(kAnalogRange.min);
    axis.SetEnd(kAnalogRange.max);
    axis.SetShowGridLines(true);
    axis.SetEnabled(true);

    CQZSignal& signal = EmptySignal(diagram, 0, name);
    signal.SetXUnit("ms");
    signal.SetYUnit(info.unit);
    signal.SetMarker((channel + 1) % kCurveMarkerKinds);
    LayOutParts(signal);
    m_analog.push_back({KeepAlive(signal)});
}

void CComtradeImport::LayOutParts(CQZSignal& signal) const {
    signal.SetXBegin(m_begin);
    const auto sections = m_grid.Sections();
    if (sections.empty()) {
        signal.SetSigPartType(0, PartType::Sampled);
        return;
    }
    signal.SetXEnd(sections.back().end);
    signal.SetNumSignalParts(Saturate<short>(sections.size()));
    for (int part = 0; part < CountOf(sections); ++part) {
        signal.SetSigPartType(part, PartType::Equidistant);
        signal.SetSigPartXEnd(part, sections[part].end);
        signal.SetSigPartDeltaX(part, sections[part].step);
    }
}

void CComtradeImport::BuildBinaryDiagram(CQZDiagram& diagram, const std::string& name) {
    SetUpPlainDiagram(diagram, DiagramType::Binary, name, CountOf(m_config.binary));
    diagram.YAxis(0)->SetShowGridLines(false);

    for (int channel = 0; channel < CountOf(m_config.binary); ++channel) {
        const ComtradeConfig::BinaryChannel& info = m_config.binary[channel];
        CQZSignal& signal = EmptySignal(diagram, channel, info.id);
        signal.SetStickCursor(true);
        signal.SetFillColor(kBinaryFill);
        m_binary.push_back({KeepAlive(signal), info.normalState});
    }
}

bool CComtradeImport::AcceptsData(std::string_view data) const {
    CDataRecordReader reader(m_config, data);
    CRecordOrder order;
    const bool byStamps = m_grid.Sections().empty();
    // Records that are not read are not judged either.
    const std::int64_t count = EndsWithAnnouncedSamples() ? m_config.sampleCount : INT64_MAX;
    std::int64_t index = 0;
    for (const DataRecord* record = reader.Next(); record && index < count; record = reader.Next(), ++index) {
        if (!order.AcceptNumber(record->number))
            return false;
        if (byStamps &&
            !order.AcceptStampTime(StampSeconds(record->stamp.value_or(kInvalidValue), m_config.timeMultiplier)))
            return false;
    }
    return true;
}

void CComtradeImport::ReadDAT(std::string_view data, const std::function<void()>& step) {
    CDataRecordReader reader(m_config, data);
    std::int64_t limit = SampleLimit(m_config, reader.Capacity());
    if (EndsWithAnnouncedSamples())
        limit = std::min<std::int64_t>(limit, m_config.sampleCount);
    const int interval = StepInterval(m_config);

    const DataRecord* record = reader.Next();
    const double origin = record ? XOfStampZero(*record) : m_begin;
    // Stamps rise, so the first record lies first.
    const double first = record && limit > 0 ? XOf(*record, 0, origin) : kInvalidValue;
    const double begin = std::isfinite(first) ? std::min(first, m_begin) : m_begin;
    SetInitialPoints(begin);
    std::int64_t count = 0;
    for (; record && count < limit; ++count, record = reader.Next()) {
        if (const double x = XOf(*record, count, origin); std::isfinite(x))
            Store(x, *record);
        if (count % interval == interval / 2)
            step();
    }
    if (m_grid.Sections().empty()) {
        m_chart.SetRecordRange(begin, std::max(begin, m_lastX.value_or(0)));
    } else {
        LeaveGaps(count, limit);
        // Records behind the last end sample lie behind the end that the rates give.
        m_chart.SetRecordRange(begin, std::max(m_grid.Sections().back().end, m_lastX.value_or(m_begin)));
    }
}

/// A sampled curve and a binary signal begin at a point of the import's own, which lies before every sample of the
/// file. The rates' grid needs none: its curves begin at their first sample.
void CComtradeImport::SetInitialPoints(double begin) {
    const double x = begin - 1;
    if (m_grid.Sections().empty()) {
        for (const AnalogTrack& track : m_analog)
            track.signal->SetValueAt(x, 0);
    }
    for (std::size_t i = 0; i < m_binary.size(); ++i)
        m_binary[i].signal->SetBinaryValue(x, Saturate<short>(m_config.binary[i].normalState), kValuePart);
}

/// The points of the rates' grid that no record fills are gaps, as missing samples are, and not zeros, which an
/// empty point of a signal reads as.
void CComtradeImport::LeaveGaps(std::int64_t firstPoint, std::int64_t limit) {
    const std::int64_t end = std::min(m_grid.LastPoint() + 1, limit);
    for (std::int64_t point = firstPoint; point < end; ++point) {
        const double x = m_grid.XOfPoint(point);
        for (const AnalogTrack& track : m_analog)
            track.signal->SetValueAt(x, kInvalidValue);
    }
}

double CComtradeImport::StampToMilliseconds(double stamp) const {
    return stamp / 1000.0 * m_config.timeMultiplier;
}

/// With rates, a record lies at the point of their grid that its position in the file gives, whatever its time stamp
/// says: the rates state the times of the samples, as they do for the record library. Without rates, the stamp gives
/// the time, and a record without one has no place and is left out.
double CComtradeImport::XOf(const DataRecord& record, std::int64_t position, double origin) const {
    if (!m_grid.Sections().empty())
        return m_grid.XOfPoint(position);
    return record.stamp ? StampToMilliseconds(*record.stamp) + origin : kInvalidValue;
}

/// Time stamps count from the first sample, but some recorders count them from the trigger.
double CComtradeImport::XOfStampZero(const DataRecord& first) const {
    constexpr double kToleranceMilliseconds = 1;
    if (!first.stamp)
        return m_begin;
    const double time = StampToMilliseconds(*first.stamp);
    return time < 0 && std::abs(time - m_begin) < kToleranceMilliseconds ? m_begin - time : m_begin;
}

void CComtradeImport::Store(double x, const DataRecord& record) {
    for (std::size_t i = 0; i < m_analog.size(); ++i)
        m_analog[i].signal->SetValueAt(x, ValueOf(record.raw[i], m_config.analog[i]));
    m_lastX = x;
    for (std::size_t i = 0; i < m_binary.size(); ++i) {
        const int state = record.states[i].value_or(m_binary[i].state);
        if (std::exchange(m_binary[i].state, state) != state)
            m_binary[i].signal->SetBinaryValue(x, Saturate<short>(state), kValuePart);
    }
}
