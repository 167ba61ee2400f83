#include "chart/control/comtrade/ComtradeExport.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/ComtradeFactors.h"
#include "platform/base/Files.h"
#include "platform/base/NumberText.h"
#include "platform/base/Text.h"

namespace {

bool FitsCounter(double value) {
    return value > -1 && value <= std::numeric_limits<std::int32_t>::max();
}

/// The steps of the rate that the range spans. Where it spans a whole number of them but for rounding, as the range
/// of an imported record does, that number.
double StepsInRange(const ExportRange& range, double rate) {
    constexpr double kRounding = 1e-9;
    const double steps = (range.end - range.begin) * rate / (range.inMilliseconds ? 1000 : 1);
    const double whole = std::rint(steps);
    return std::abs(steps - whole) <= kRounding * std::max(1.0, whole) ? whole : steps;
}

std::string FormatTime(const CivilTime& time, bool is1997) {
    return Printf("%.2d/%.2d/%.4d,%.2d:%.2d:%.2d.000000", is1997 ? time.day : time.month,
                  is1997 ? time.month : time.day, time.year, time.hour, time.minute, time.second);
}

/// An invalid or infinite value has no raw value: it is written as a missing sample, not as the end of the range.
std::optional<int> RawValue(double value, const ComtradeConfig::AnalogChannel& channel) {
    const double raw = (value - channel.b) / channel.a;
    if (!std::isfinite(value) || std::isnan(raw))
        return std::nullopt;
    return std::clamp(RoundToInt(raw), channel.min, channel.max);
}

/// What a reader takes the text for; NaN where it takes it for no number, which the check of the whole record finds.
double AsWritten(const std::string& number) {
    return ParseWholeDouble(number).value_or(kInvalidValue);
}

int StateAt(CQZSignal& signal, double x) {
    return *signal.GetBinaryValueAt(x, kValuePart);
}

}  // namespace

std::optional<CComtradeExport> CComtradeExport::Prepare(const ExportSettings& settings, const ExportRange& range,
                                                        const CivilTime& now) {
    // Without a rate there is no sample to write, and a configuration with a rate of 0 would not read back.
    if (!(settings.sampleRate > 0) || !std::isfinite(settings.sampleRate))
        return std::nullopt;
    // The range holds its ends: an imported record's range ends at its last sample, which is written too.
    const double steps = StepsInRange(range, settings.sampleRate);
    const auto isDeleted = [](const ExportChannel& channel) { return channel.signal->IsDetached(); };
    if (!(steps >= 0) || !FitsCounter(std::floor(steps) + 1) || std::ranges::any_of(settings.channels, isDeleted))
        return std::nullopt;

    CComtradeExport record(settings, range, Saturate(std::floor(steps)) + 1, now);
    if (!FitsStampField(record.StampOf(record.m_config.sampleCount - 1)) || !record.HasReadableScaling())
        return std::nullopt;
    if (!ReadCFG(WriteCFG(record.m_config)))
        return std::nullopt;
    return record;
}

/// Values too large for any factor would be written as "inf", or with a factor that no reader takes.
bool CComtradeExport::HasReadableScaling() const {
    return std::ranges::all_of(m_config.analog, [](const ComtradeConfig::AnalogChannel& channel) {
        return IsReadableScaling(FactorText(channel.a), OffsetText(channel.b, channel.a));
    });
}

CComtradeExport::CComtradeExport(const ExportSettings& settings, const ExportRange& range, int sampleCount,
                                 const CivilTime& now)
    : m_range(range), m_step(1 / settings.sampleRate * (range.inMilliseconds ? 1000 : 1)) {
    m_config.station = settings.station;
    m_config.revisionYear = settings.is1997 ? kRevision1997 : 0;
    m_config.lineFrequency = settings.lineFrequency;
    m_config.binaryData = settings.binaryData;
    m_config.sampleCount = sampleCount;
    if (settings.writeSampleRate)
        m_config.rates = {{settings.sampleRate, sampleCount}};
    m_config.startTime = m_config.triggerTime = FormatTime(now, settings.is1997);
    if (settings.is1997)
        ChooseTimeMultiplier();

    for (const ExportChannel& channel : settings.channels) {
        if (channel.signal->IsCurve())
            AddAnalogChannel(channel);
        else
            AddBinaryChannel(channel);
    }
}

/// Samples less than a microsecond apart get stamps of their own in a finer unit, while the last stamp still fits.
void CComtradeExport::ChooseTimeMultiplier() {
    constexpr double kMultipliers[] = {1, 0.1, 0.01, 0.001};
    if (m_config.sampleCount < 2)
        return;
    const double step = MicrosecondsOf(1);
    const double last = MicrosecondsOf(m_config.sampleCount - 1);
    for (const double multiplier : kMultipliers) {
        if (!FitsCounter(last / multiplier))
            break;
        m_config.timeMultiplier = multiplier;
        if (step >= multiplier)
            break;
    }
}

void CComtradeExport::AddAnalogChannel(const ExportChannel& channel) {
    ComtradeConfig::AnalogChannel info;
    info.id = channel.signal->GetName();
    info.circuit = std::to_string(static_cast<int>(channel.physical.code));
    info.unit = channel.signal->GetYUnit();
    const RawRange raws = SavedRawRange(m_config.Is1997(), m_config.binaryData);
    info.min = raws.min;
    info.max = raws.max;

    // The raw values are chosen from the factors as they are written, so that each value reads back within half a
    // step of the written factor.
    const ValueRange values = RangeOfValues(*channel.signal);
    info.a = AsWritten(FactorText(ChooseScaling(values.min, values.max, raws).a));
    info.b = AsWritten(OffsetText(OffsetFor(values.min, values.max, raws, info.a), info.a));

    info.primary = channel.physical.primary;
    info.secondary = channel.physical.secondary;
    info.scaling = channel.physical.isPrimary ? 'P' : 'S';
    m_config.analog.push_back(std::move(info));
    m_analog.push_back(channel.signal);
}

/// The first and the last record may lie between two samples of the signal, or outside it.
ValueRange CComtradeExport::RangeOfValues(CQZSignal& signal) const {
    ValueRange values;
    if (const auto inside = signal.GetMinMax(m_range.begin, m_range.end))
        values = *inside;
    if (m_config.sampleCount > 0) {
        values.Include(*signal.PeekValueAt(m_range.begin));
        values.Include(*signal.PeekValueAt(m_range.begin + Elapsed(m_config.sampleCount - 1)));
    }
    return values.IsEmpty() ? ValueRange{0, 0} : values;
}

void CComtradeExport::AddBinaryChannel(const ExportChannel& channel) {
    const int normalState = StateAt(*channel.signal, m_range.begin) != 0 ? 1 : 0;
    m_config.binary.push_back({channel.signal->GetName(), "B", "TEST", normalState});
    m_binary.push_back(channel.signal);
}

void CComtradeExport::WriteDAT(const std::function<void(std::string_view)>& write) const {
    DataRecord record;
    record.raw.resize(m_analog.size());
    record.states.resize(m_binary.size());
    std::string bytes;
    for (int sample = 0; sample < m_config.sampleCount; ++sample) {
        const double x = m_range.begin + Elapsed(sample);
        // To the nearest unit, so that every sample reloads within half of it.
        record.stamp = RoundToInt<std::int32_t>(StampOf(sample));
        for (std::size_t i = 0; i < m_analog.size(); ++i)
            record.raw[i] = RawValue(*m_analog[i]->PeekValueAt(x), m_config.analog[i]);
        for (std::size_t i = 0; i < m_binary.size(); ++i)
            record.states[i] = StateAt(*m_binary[i], x);

        bytes.clear();
        AppendDataRecord(bytes, m_config, sample + 1, record);
        write(bytes);
    }
}

bool CComtradeExport::WriteFiles(const std::string& base, const std::string& header) const {
    const bool headerWritten = WriteWholeFile(base + ".HDR", header + "\r\n");
    const bool configWritten = WriteWholeFile(base + ".CFG", WriteCFG(m_config));
    CFileWriter data(base + ".DAT");
    if (data.IsOpen())
        WriteDAT([&](std::string_view bytes) { data.Write(bytes); });
    return data.Close() && headerWritten && configWritten;
}
