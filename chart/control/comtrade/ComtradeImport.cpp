#include "chart/control/comtrade/ComtradeImport.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

/// How many records lie between two steps of the progress bar.
int StepInterval(const ComtradeConfig& config) {
    constexpr int kSteps = 8;
    constexpr int kIntervalWithoutRates = 1000;
    return config.rates.empty() ? kIntervalWithoutRates : std::max(config.sampleCount / kSteps, 1);
}

/// The most samples that a signal gets: well above what the data can hold, so that gaps load, but in proportion to
/// it, whatever its time stamps say and however short its lines are.
std::int64_t SampleLimit(const ComtradeConfig& config, std::size_t capacity) {
    constexpr int kSpareSamples = 1 << 18;
    const int channels = CountOf(config.analog) + CountOf(config.binary);
    return 4 * static_cast<std::int64_t>(capacity) + kSpareSamples / std::max(channels, 1);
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
    if (!m_sectionEnds.empty())
        m_chart.SetRecordEnd(m_sectionEnds.back());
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
    signal.SetValueAt(InitialX(), 0);
    m_analog.push_back(KeepAlive(signal));
}

void CComtradeImport::LayOutParts(CQZSignal& signal) const {
    signal.SetXBegin(m_begin);
    if (m_sectionEnds.empty()) {
        signal.SetSigPartType(0, PartType::Sampled);
        return;
    }
    signal.SetXEnd(m_sectionEnds.back());
    signal.SetNumSignalParts(Saturate<short>(m_sectionEnds.size()));
    for (int part = 0; part < CountOf(m_sectionEnds); ++part) {
        signal.SetSigPartType(part, PartType::Equidistant);
        signal.SetSigPartXEnd(part, m_sectionEnds[part]);
        signal.SetSigPartDeltaX(part, 1000 / m_config.rates[part].hertz);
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
        signal.SetBinaryValue(InitialX(), Saturate<short>(info.normalState), kValuePart);
        m_binary.push_back({KeepAlive(signal), info.normalState});
    }
}

void CComtradeImport::ReadDAT(std::string_view data, const std::function<void()>& step) {
    CDataRecordReader reader(m_config, data);
    const std::int64_t limit = SampleLimit(m_config, reader.Capacity());
    const double lastUsableX = XOfGridPoint(static_cast<double>(limit));
    const int interval = StepInterval(m_config);

    const DataRecord* record = reader.Next();
    const double origin = record ? XOfStampZero(*record) : m_begin;
    double lastX = 0;
    for (std::int64_t count = 0; record && count < limit; ++count, record = reader.Next()) {
        if (const double x = StampToMilliseconds(*record) + origin; std::isfinite(x) && x <= lastUsableX) {
            Store(x, *record);
            lastX = x;
        }
        if (count % interval == interval / 2)
            step();
    }
    if (m_sectionEnds.empty())
        m_chart.SetRecordEnd(lastX);
}

double CComtradeImport::StampToMilliseconds(const DataRecord& record) const {
    return record.stamp / 1000.0 * m_config.timeMultiplier;
}

/// Time stamps count from the first sample, but some recorders count them from the trigger.
double CComtradeImport::XOfStampZero(const DataRecord& first) const {
    constexpr double kToleranceMilliseconds = 1;
    const double time = StampToMilliseconds(first);
    return time < 0 && std::abs(time - m_begin) < kToleranceMilliseconds ? m_begin - time : m_begin;
}

/// Counts along the grids of all parts, and on behind the last. Infinite when the signals have no grid.
double CComtradeImport::XOfGridPoint(double index) const {
    double begin = m_begin;
    int firstSample = 0;
    for (std::size_t part = 0; part < m_sectionEnds.size(); ++part) {
        const ComtradeConfig::Rate& rate = m_config.rates[part];
        if (index < rate.endSample || part + 1 == m_sectionEnds.size())
            return begin + (index - firstSample) * 1000 / rate.hertz;
        begin = m_sectionEnds[part];
        firstSample = rate.endSample;
    }
    return std::numeric_limits<double>::infinity();
}

void CComtradeImport::Store(double x, const DataRecord& record) {
    for (std::size_t i = 0; i < m_analog.size(); ++i) {
        const ComtradeConfig::AnalogChannel& info = m_config.analog[i];
        m_analog[i]->SetValueAt(x, record.raw[i] ? *record.raw[i] * info.a + info.b : 0.0);
    }
    for (std::size_t i = 0; i < m_binary.size(); ++i) {
        const int state = record.states[i];
        if (std::exchange(m_binary[i].state, state) != state)
            m_binary[i].signal->SetBinaryValue(x, Saturate<short>(state), kValuePart);
    }
}
