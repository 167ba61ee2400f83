#include "viewer/views/ChartSignals.h"

#include <algorithm>
#include <limits>

namespace {

constexpr Color kBinaryFill = MakeColor(255, 192, 128);
constexpr int kNoMarker = -1;
constexpr int kMaxParts = 100;  // Beyond this, a part for each rate section costs more than the samples' own times.

ChartSignalType TypeOf(const CSignalData& source) {
    if (source.GetValueType() == ValueType::State)
        return ChartSignalType::State;
    if (source.GetValueType() == ValueType::Binary)
        return ChartSignalType::Binary;
    const bool timed = source.GetGraphicInfo().drawingType == DrawingType::Points ||
                       CountOf(source.GetRecord().GetHeader().m_SectionEndTimes) > kMaxParts;
    return timed ? ChartSignalType::Sampled : ChartSignalType::Equidistant;
}

void StoreIdentifier(const CChartSignal& target, const CSignalID& id) {
    const int slots[] = {
        id.number, id.recordId, id.extra, static_cast<int>(id.valueType), static_cast<int>(id.component), id.node};
    for (int slot = 0; slot < CountOf(slots); ++slot)
        target.SetUserInfo(slot, slots[slot]);
}

void LoadState(const CChartSignal& target, int position, const CSignalData& source, double offset) {
    CPacketState state;
    source.GetData(0, ValueType::State, state);
    target.ClearAll();
    target.SetStickCursor(true);
    target.SetName(state.text);
    // The texts of neighbours stand on alternate lines.
    target.SetStateValue(state.value + offset, state.state, position % 2 == 0 ? state.text + "\r\n" : state.text);
    if (state.state == kNoMarker)
        target.SetShowMarker(false);
}

void LoadBinary(const CChartSignal& target, const CSignalData& source, double offset) {
    target.ClearAll();
    target.SetStickCursor(true);
    target.SetFillColor(kBinaryFill);
    target.SetColor(kBlack);

    double time = 0;
    CPacketBinary change;
    source.GetNextData(time, ValueType::Binary, change, true);  // Without any change, the signal is off from the start.
    do
        target.SetValue(time + offset, change.state);
    while (source.GetNextData(time, ValueType::Binary, change, false));
}

/// The value at each of the record's samples. A channel that ends early has none after its last sample: a value
/// that is no number, where the chart breaks the curve and reads nothing. Given a shorter part, it would draw on at
/// the last value to the edge of the plot, or give the samples that the part lacks the value 0.
void CopyValues(const CSignalData& source, std::span<double> target) {
    const std::span<const double> values = source.Values().first(std::min(source.Values().size(), target.size()));
    std::ranges::fill(std::ranges::copy(values, target.begin()).out, target.end(),
                      std::numeric_limits<double>::quiet_NaN());
}

void LoadTimedSamples(const CChartSignal& target, const CSignalData& source, const TimeAxis& axis) {
    target.SetXEnd(axis.range.maximum);
    target.ClearAll();

    const Variant table = MakeArray(VT_R8, {source.Times().size(), 2});
    const CArrayView<double> columns = CArrayView<double>::Of(table).value();
    std::ranges::transform(source.Times(), columns.Column(0).begin(), [&](double time) { return time + axis.offset; });
    CopyValues(source, columns.Column(1));
    target.SetValueArray(axis.offset, table);
}

void LoadRateSections(const CChartSignal& target, const CSignalData& source, double offset) {
    const CComtradeHeader& header = source.GetRecord().GetHeader();
    const int count = CountOf(header.m_SectionEndTimes);
    target.SetNumSignalParts(count);
    for (int part = 0; part < count; ++part) {
        target.SetSigPartType(part, ChartSignalType::Equidistant);
        target.SetSigPartXEnd(part, offset + header.m_SectionEndTimes[part]);
        target.SetSigPartDeltaX(part, 1 / header.m_SampleRates.at(part));
    }
    target.ClearAll();
    const Variant values = MakeArray(VT_R8, {source.Times().size()});
    CopyValues(source, CArrayView<double>::Of(values).value().Elements());
    target.SetValueArray(offset, values);
}

void LoadAnalog(const CChartSignal& target, const CSignalData& source, const TimeAxis& axis) {
    target.SetXUnit(source.GetChannelInfo().timeUnit);
    target.SetYUnit(source.GetChannelInfo().unit);
    target.SetXBegin(axis.offset);
    if (TypeOf(source) == ChartSignalType::Sampled)
        LoadTimedSamples(target, source, axis);
    else
        LoadRateSections(target, source, axis.offset);
    target.SetDrawDiscrete(axis.isCalendar);
}

}  // namespace

void LoadSignal(const CChartSignal& target, int position, const CSignalData& source, const TimeAxis& axis) {
    target.SetType(TypeOf(source));  // First, since it resets the rest.
    target.SetName(source.GetChannelInfo().GetChannelName());
    target.SetColor(source.GetGraphicInfo().color);
    target.SetLineStyle(ChartLineStyle::Solid);
    StoreIdentifier(target, source.GetSignalID());

    if (source.GetValueType() == ValueType::Instantaneous)
        LoadAnalog(target, source, axis);
    else if (source.GetValueType() == ValueType::Binary)
        LoadBinary(target, source, axis.offset);
    else if (source.GetValueType() == ValueType::State)
        LoadState(target, position, source, axis.offset);
}
