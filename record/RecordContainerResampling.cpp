/*
 * Builds a record whose signals are resampled on one even time grid. GetInterpolatedRecord first
 * makes a header with the grid on the container's axis and interpolates the analog signals at
 * those times. It then moves the grid to begin at 0 and adds the binary signals, whose change
 * times are rounded to it. The order matters, because the interpolation takes its target times
 * from the header.
 */
#include <algorithm>
#include <cmath>

#include "platform/base/Calendar.h"
#include "record/RecordContainer.h"
#include "record/signal/Resampling.h"

namespace {

/// Earlier years stand in as this one, which lies inside the calendar in every time zone.
constexpr int kFirstCalendarYear = 1971;

/// Where the signal's time 0 lies on the container's axis.
double OriginOf(const CSignalData& signal) {
    // The skew is in microseconds: an offset of 0.1 s and a skew of 50 give 0.10005 s.
    return signal.GetRecord().GetOffset() + signal.GetChannelInfo().skew * 1e-6;
}

std::vector<double> GridTimes(double start, double rate, int count) {
    std::vector<double> times(count);
    for (int index = 0; index < count; ++index)
        times[index] = start + index / rate;
    return times;
}

std::optional<std::int64_t> WholeSecondsOf(const CComtradeHeader& header, int which) {
    CivilTime civil = header.GetCivilTime(which);
    // Brings a stamp with a month or day of 0, or an early year, into range, so that it can still
    // be shifted.
    civil.year = std::max(civil.year, kFirstCalendarYear);
    civil.month = std::clamp(civil.month, 1, 12);
    civil.day = std::clamp(civil.day, 1, 31);
    return FromLocalTime(civil);
}

double FractionOf(double seconds) {
    return seconds - std::floor(seconds);
}

/// A time outside the calendar leaves the stamp as it is.
void MoveStamp(CComtradeHeader& header, int which, std::int64_t time, double fraction) {
    auto civil = ToLocalTime(time);
    if (!civil)
        return;
    // WholeSecondsOf raised the early year for the calculation; here the stamp gets its own year
    // back.
    if (header.m_Year[which] < kFirstCalendarYear)
        civil->year = header.m_Year[which];
    header.SetTimeStamp(which, *civil, fraction);
}

/// Takes over both stamps, the start later by `shift` seconds and the trigger not before its second.
void SetStamps(CComtradeHeader& header, const CComtradeHeader& source, double shift) {
    header.CopyTimeStamps(source);
    const auto start = WholeSecondsOf(source, kStartStamp);
    if (!start)
        return;
    // A start at second 12.75 shifted by 0.5 gives a delay of 1.25: one whole second is carried
    // and 0.25 remains. Shifted by -1 the delay is -0.25, so floor takes a second off and 0.75
    // remains.
    const double delay = FractionOf(source.m_Second[kStartStamp]) + shift;
    const std::int64_t newStart = *start + Saturate(std::floor(delay));
    MoveStamp(header, kStartStamp, newStart, FractionOf(delay));
    if (const auto trigger = WholeSecondsOf(source, kTriggerStamp))
        MoveStamp(header, kTriggerStamp, std::max(*trigger, newStart), FractionOf(source.m_Second[kTriggerStamp]));
}

CComtradeHeader MakeHeader(std::span<const CSignalID> ids, double rate, double start, double end) {
    // One more than the number of steps, so that both ends get a sample: 0 to 0.1 s at 1000 Hz
    // gives 101. A rate of 0 gives no samples, which also keeps GridTimes from dividing by it.
    const int count = rate > 0 ? std::max(Saturate((end - start) * rate + 1), 0) : 0;
    CComtradeHeader header;
    header.m_Revision = kRevision1997;
    header.m_TotalChannels = CountOf(ids);
    header.m_AnalogChannels = Saturate(std::ranges::count_if(ids, IsAnalog, &CSignalID::valueType));
    header.m_DigitalChannels = header.m_TotalChannels - header.m_AnalogChannels;
    header.m_TimeMultiplier = 1;
    header.m_RateCount = 1;
    header.m_SampleRates = {rate};
    header.m_SampleTimes = GridTimes(start, rate, count);
    header.m_EndSamples = {count - 1};
    header.m_SectionEndTimes = {count > 0 ? header.m_SampleTimes.back() : 0};
    return header;
}

/// Makes the extension of the source's record a part of the name and the channel id.
void ExtendNames(CChannelInfo& info, const CSignalData& source) {
    const std::string& extension = source.GetRecord().GetExtension();
    info.name += extension;
    if (info.channelId.empty()) {
        info.channelId = info.name;
        info.phase.clear();
    } else {
        info.channelId += extension;
    }
}

/// Uses the identifier itself if it is free, else the next free running number.
CSignalData& AddAnalogSignal(CRecordBase& record, const CSignalID& id, int& runningNumber) {
    // AddSignal puts each identifier under this record's id, so equal channels of two source
    // records collide here and the second gets a running number.
    CSignalData* signal = record.AddSignal(id);
    while (!signal)
        signal = record.AddSignal(CSignalID::Make(0, runningNumber++, ValueType::Instantaneous));
    return *signal;
}

void DescribeAnalogSignal(CSignalData& signal, const CSignalData& source) {
    CRecordBase& record = signal.GetRecord();
    signal.CopyInfo(source);
    signal.SetRecord(record);
    signal.SetUseInternalXArray(false);
    CChannelInfo info = signal.GetChannelInfo();
    // Must be cleared before the interpolation: OriginOf adds the target's skew too, and equal
    // skews on both sides would cancel, leaving the source's skew uncorrected.
    info.skew = 0;
    info.signalId.extra = 0;
    ExtendNames(info, source);
    signal.SetChannelInfo(std::move(info));
}

/// Copies the signal with its changes moved to the nearest point of the grid that begins at `start`.
void CopyBinarySignal(CSignalData& signal, const CSignalData& source, double start, double rate) {
    CChannelInfo info = source.GetChannelInfo();
    // Read before the assignment below, so that the signal keeps its own identifier whatever the
    // source brings along.
    info.signalId = signal.GetSignalID();
    ExtendNames(info, source);
    signal = source;
    signal.SetChannelInfo(std::move(info));
    signal.SetUseInternalXArray(true);

    CPacketPointer arrays;
    signal.GetDataPointer(arrays);
    arrays.times->assign(source.Times().begin(), source.Times().end());
    // The start of the grid in the source's own time. With an origin of 0.1 and a rate of 1000, a
    // change at 0.1234 becomes floor(23.4 + 0.5) / 1000 = 0.023.
    const double origin = start - source.GetRecord().GetOffset();
    for (double& time : *arrays.times)
        time = std::floor((time - origin) * rate + 0.5) / rate;
}

}  // namespace

bool CRecordContainer::CalculateInterpolatedSignal(const CSignalData& source, CSignalData& target) const {
    if (!source.IsValid())
        CalculateSignal(source.GetSignalID());
    const std::size_t count = std::min(source.Times().size(), source.Values().size());
    if (count < 2 || target.Times().empty())
        return false;

    const SampledCurve curve{source.Times().first(count), source.Values().first(count)};
    std::vector<double> times(target.Times().begin(), target.Times().end());
    const double step = std::max(MeanStep(curve.times), MeanStep(times));
    // Subtracting this turns target times into source times: with origins of 0.2 for the source
    // and 0 for the target, target time 0.5 reads the source at 0.3.
    const double shift = OriginOf(source) - OriginOf(target);
    for (double& time : times)
        time -= shift;

    const double period = 1 / source.GetRecord().GetHeader().m_LineFrequency;
    // Takes the linear way when the coarser side has fewer than two samples per line period. At 50
    // Hz the period is 0.02 s, so a mean step of 0.015 s goes linearly and 0.001 s band-limited,
    // except for RMS values.
    const bool linear = 2 * step > period || source.GetValueType() == ValueType::Rms;
    CPacketPointer arrays;
    target.GetDataPointer(arrays);
    *arrays.values = linear ? ResampleLinearly(curve, times) : ResampleBandLimited(curve, times, period);
    target.SetValid(true);
    return true;
}

std::unique_ptr<CRecordBase> CRecordContainer::GetInterpolatedRecord(std::span<const CSignalID> ids, double rate,
                                                                     double frequency, double start, double end,
                                                                     int recordIndex) {
    if (m_records.empty())
        return nullptr;
    const CRecordBase& first = *m_records.front();
    const CRecordBase& base = GetRecord(recordIndex) ? *GetRecord(recordIndex) : first;

    auto record = std::make_unique<CRecordBase>(this, 0);
    CComtradeHeader& header = record->GetHeader();
    header = MakeHeader(ids, rate, start, end);
    header.m_StationName = base.GetHeader().m_StationName;
    header.m_LineFrequency = frequency;
    SetStamps(header, first.GetHeader(), start - first.GetOffset());

    int analogNumber = kFirstAnalogNumber;
    for (const CSignalID& id : ids) {
        if (!IsAnalog(id.valueType))
            continue;
        CSignalData& signal = AddAnalogSignal(*record, id, analogNumber);
        // Without a source the signal stays in the record without values, so the list still
        // matches the header's channel counts.
        if (const CSignalData* source = GetSignal(id, recordIndex)) {
            DescribeAnalogSignal(signal, *source);
            CalculateInterpolatedSignal(*source, signal);
        }
    }

    // So far the times lay on the container's axis.
    header.m_SampleTimes = GridTimes(0, rate, record->GetSampleNumber());
    int binaryNumber = kFirstBinaryNumber;
    for (const CSignalID& id : ids) {
        if (IsAnalog(id.valueType))
            continue;
        // The number rises with each signal, so no two binary signals get equal identifiers and
        // AddSignal finds no duplicate.
        CSignalData* signal = record->AddSignal(CSignalID::Make(0, binaryNumber++, ValueType::Binary));
        if (const CSignalData* source = GetSignal(id, recordIndex))
            CopyBinarySignal(*signal, *source, start, rate);
    }
    return record;
}
