/*
 * Fills a record by way of a reader, groups its signals into diagrams and derives the sample rate
 * and some display settings. BuildViewData hands each signal with its value range to the view
 * data, after ApplyNominalRange has widened that range from the settings. The ranges are computed
 * at that moment, so a change of content or settings shows in the diagrams only after another
 * BuildViewData.
 */
#include "viewer/model/Record.h"

#include <cmath>
#include <new>

#include "platform/base/Text.h"

namespace {

constexpr int kDefaultSingleHeight = 20;
constexpr int kDefaultGroupHeight = 50;

double Extreme(const CSignalData& signal, bool maximum) {
    CPacketTimeSignal packet;
    signal.GetMinMaxData(0, 0, ValueType::Instantaneous, packet, maximum);
    return packet.value;
}

SignalRange RangeOfValues(const CSignalData& signal) {
    const double lowest = Extreme(signal, false);
    const double highest = Extreme(signal, true);
    SignalRange range;
    for (const bool primary : {true, false}) {
        const double factor = signal.GetConversionFactor(primary);
        // A negative factor swaps the ends: values from -1 to 3 with a factor of -2 become 2 and
        // -6, stored as -6 to 2.
        range.Side(primary) = {std::min(factor * lowest, factor * highest),
                               std::max(factor * lowest, factor * highest)};
    }
    return range;
}

/// Takes in a bound that is given on one side of the transformer. Where the two sides differ in sign, a lower bound
/// of the one is an upper bound of the other.
void WidenToBound(SignalRange& range, const CSignalData& signal, int bound, bool boundIsPrimary, bool boundIsUpper) {
    const double boundFactor = signal.GetConversionFactor(boundIsPrimary);
    for (const bool primary : {true, false}) {
        // A bound of 120 on a side with factor 1 becomes 12000 on a side with factor 100.
        const double ratio = signal.GetConversionFactor(primary) / boundFactor;
        const double value = ratio * bound;
        // A zero factor on the side of the bound makes the value infinite or no number; the range
        // then stays as it is.
        if (!std::isfinite(value))
            continue;
        ValueRange& side = range.Side(primary);
        // With a ratio of -10 an upper bound of 5 becomes -50, which can only lower the minimum.
        if (boundIsUpper == (ratio > 0))
            side.maximum = std::max(side.maximum, value);
        else
            side.minimum = std::min(side.minimum, value);
    }
}

int DiagramSetting(const CSettings& settings, std::string_view attribute, int value) {
    if (const CXML_Item* diagram = settings.FindItem("diagram"))
        diagram->GetAttribute(attribute, value);
    return value;
}

}  // namespace

bool CRecord::Load(const std::function<bool(CRecordBase& fresh)>& read) {
    CRecordBase fresh(GetContainer(), GetRecordID());
    fresh.SetHDRFile(GetHDRFile());
    if (!read(fresh))
        return false;
    // This record is first touched here, so a read that fails or throws merely drops the fresh
    // one.
    TakeContent(std::move(fresh));
    return true;
}

void CRecord::BuildViewData() {
    // AddSignal ignores identifiers that are already filed, so the old diagrams have to go first.
    m_viewData.Clear();
    for (const auto& signal : Signals()) {
        // Signals of other value types keep the range 0 to 0.
        SignalRange range;
        if (signal->GetValueType() == ValueType::Instantaneous) {
            range = RangeOfValues(*signal);
            ApplyNominalRange(*signal, range);
        }
        const CChannelInfo& channel = signal->GetChannelInfo();
        m_viewData.AddSignal(channel.signalId, channel.GetChannelName(), channel.unit, range);
    }
    m_viewData.Reorder();
}

bool CRecord::ApplyNominalRange(const CSignalData& signal, SignalRange& range) const {
    const CChannelInfo& channel = signal.GetChannelInfo();
    const CXML_Item* nominal = m_settings.FindNominal(channel.GetChannelName(), channel.unit);
    if (!nominal)
        return false;

    const std::string* type = nominal->GetAttribute("type");
    // Bounds without a type, or with one other than "primary", count as secondary values.
    const bool primary = type && EqualsNoCase(*type, "primary");
    int bound = 0;
    if (nominal->GetAttribute("min", bound))
        WidenToBound(range, signal, bound, primary, false);
    if (nominal->GetAttribute("max", bound))
        WidenToBound(range, signal, bound, primary, true);
    return true;
}

double CRecord::GetSampleRate() const {
    const CComtradeHeader& header = GetHeader();
    if (!header.m_TimestampMode)
        return header.m_SampleRates.empty() ? 0 : header.m_SampleRates.front();
    const double duration = header.m_SectionEndTimes.empty() ? 0 : header.m_SectionEndTimes.back();
    // N samples enclose N - 1 intervals: 1001 samples in 2 seconds give 500 Hz.
    return duration > 0 ? (GetSampleNumber() - 1) / duration : 0;
}

int CRecord::GetDiagramHeight(bool single) const {
    return single ? DiagramSetting(m_settings, "singleheight", kDefaultSingleHeight)
                  : DiagramSetting(m_settings, "groupheight", kDefaultGroupHeight);
}

bool CRecord::GetShowStatus() const {
    return DiagramSetting(m_settings, "hidestatus", 0) == 0;
}
