/*
 * Copies a record's signal into a chart signal. LoadSignal sets the type, look and identifier,
 * then hands over to a loader for analog, binary or state data. Times are moved by the axis'
 * offset on the way. Analog samples go either as a table of times and values or as bare values
 * whose times follow from the rate sections, and TypeOf decides which.
 */
#include "viewer/views/ChartSignals.h"

#include <algorithm>
#include <limits>

namespace {

constexpr Color kBinaryFill = MakeColor(255, 192, 128);
constexpr int kNoMarker = -1;
constexpr int kMaxParts = 100;  // Beyond this, a part for each rate section costs more than the samples' own times.

// State and binary signals are settled by their value type alone. The others need their own times
// if drawn as points or if the record has more than 100 rate sections; exactly 100 still go as
// parts.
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
    // The position in this list is the slot number, 0 to 5, so code that reads an identifier back
    // from the chart depends on this order.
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
    // A state numbered -1 keeps its text but gets no marker.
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
    // The body runs before the next change is asked for, so a signal without changes still gets
    // one value, at the start.
    do
        target.SetValue(time + offset, change.state);
    while (source.GetNextData(time, ValueType::Binary, change, false));
}

void LoadTimedSamples(const CChartSignal& target, const CSignalData& source, const TimeAxis& axis) {
    target.SetXEnd(axis.range.maximum);
    target.ClearAll();

    const std::span<const double> values = source.Values();
    // One row per value, with the time in column 0 and the value in column 1. `columns` is a view
    // into the table, so filling it fills what the chart receives.
    const Variant table = MakeArray(VT_R8, {values.size(), 2});
    const CArrayView<double> columns = CArrayView<double>::Of(table).value();
    // Needs at least as many times as values; surplus times at the end are left out.
    std::ranges::transform(source.Times().first(values.size()), columns.Column(0).begin(),
                           [&](double time) { return time + axis.offset; });
    std::ranges::copy(values, columns.Column(1).begin());
    target.SetValueArray(axis.offset, table);
}

void LoadRateSections(const CChartSignal& target, const CSignalData& source, double offset) {
    const CComtradeHeader& header = source.GetRecord().GetHeader();
    const std::span<const double> values = source.Values();
    // A signal with fewer values than the record has samples ends at its last value. The chart would give the
    // samples that it lacks the value 0, which reads as a current or voltage that falls away.
    const bool endsEarly = !values.empty() && values.size() < source.Times().size();
    // With 300 samples at 1 kHz from time 0 but only 200 values, the end is the time of sample
    // 199, 0.199 s. Infinity stands for no early end and leaves the section ends below as they
    // are.
    const double end = endsEarly ? source.Times()[values.size() - 1] : std::numeric_limits<double>::infinity();
    int count = 0;
    // Counts the sections that begin before the end, and at least the first if there is one. For
    // sections ending at 0.1, 0.2 and 0.3 s and an end of 0.15 s the count is 2, and the second
    // part is cut to 0.15 s.
    while (count < CountOf(header.m_SectionEndTimes) && (count == 0 || header.m_SectionEndTimes[count - 1] < end))
        ++count;
    target.SetNumSignalParts(count);
    for (int part = 0; part < count; ++part) {
        target.SetSigPartType(part, ChartSignalType::Equidistant);
        target.SetSigPartXEnd(part, offset + std::min(header.m_SectionEndTimes[part], end));
        // The step in seconds, 0.001 for 1000 Hz. A section without a rate of its own throws.
        target.SetSigPartDeltaX(part, 1 / header.m_SampleRates.at(part));
    }
    target.ClearAll();
    // Only values are passed; their times come from the ends and steps of the parts set above.
    target.SetValueArray(offset, MakeArray(values));
}

void LoadAnalog(const CChartSignal& target, const CSignalData& source, const TimeAxis& axis) {
    target.SetXUnit(source.GetChannelInfo().timeUnit);
    target.SetYUnit(source.GetChannelInfo().unit);
    target.SetXBegin(axis.offset);
    // The same test gave the chart signal its type in LoadSignal, so type and layout of the data
    // agree. Changing one without the other would hand the chart a table where it expects bare
    // values, or the reverse.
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

    // A signal of another value type keeps its name, look and identifier but gets no samples.
    if (source.GetValueType() == ValueType::Instantaneous)
        LoadAnalog(target, source, axis);
    else if (source.GetValueType() == ValueType::Binary)
        LoadBinary(target, source, axis.offset);
    else if (source.GetValueType() == ValueType::State)
        LoadState(target, position, source, axis.offset);
}
