// The signal's own samples as plain numbers: time axis, lookup, iteration and extremes.

#include <algorithm>
#include <cmath>

#include "record/RecordBase.h"
#include "record/signal/SignalData.h"
#include "record/signal/TimeSearch.h"

namespace {

// State signals do not count as scalar here: GetSignalData refuses them, while MoveTo admits them
// separately.
bool HasScalarSamples(ValueType type) {
    return IsAnalog(type) || type == ValueType::Binary;
}

// Works back from the second point, so x == x1 gives exactly y1, and equal abscissas give y1
// instead of a division by zero. From (0, 10) to (1, 20), x = 0.25 gives 20 - 0.75 * 10 = 12.5.
double Interpolate(double x0, double y0, double x1, double y1, double x) {
    return x1 == x0 ? y1 : y1 + (x - x1) * (y1 - y0) / (x1 - x0);
}

/// Takes the short way between angles on either side of 180 degrees.
double InterpolateAngle(double x0, double y0, double x1, double y1, double x) {
    if (std::abs(y1 - y0) < 180)
        return Interpolate(x0, y0, x1, y1, x);
    // From 170 to -170 the short way is 20 degrees: -170 becomes 190, three quarters of the way is
    // 185, and the next line turns that into -175.
    const double angle = Interpolate(x0, y0 < 0 ? y0 + 360 : y0, x1, y1 < 0 ? y1 + 360 : y1, x);
    return angle > 180 ? angle - 360 : angle;
}

}  // namespace

std::span<const double> CSignalData::Times() const {
    return m_useOwnTimes ? m_ownTimes : m_record->GetHeader().m_SampleTimes;
}

std::span<const double> CSignalData::Values() const {
    // A record without sample times derives a time for any sample from its rates.
    if (!m_useOwnTimes && Times().empty())
        return m_values;
    // Cut to the shorter of the two, so that an index below SampleCount() has both a value and a
    // time: 5 values on 3 times count as 3.
    return {m_values.data(), std::min(m_values.size(), Times().size())};
}

int CSignalData::SampleCount() const {
    return CountOf(Values());
}

double CSignalData::TimeAt(int index) const {
    // Asks the record instead of indexing Times(), which may be empty while the record derives its
    // times from rates.
    return m_useOwnTimes ? m_ownTimes[index] : m_record->GetXData(index);
}

void CSignalData::VerifyArraySize() {
    // Values beyond the axis are cut off and added ones start as 0. The cached extremes may refer
    // to a cut sample, so they are dropped too.
    m_values.resize(Times().size());
    m_extremes.reset();
}

bool CSignalData::GetDefinitionIntervall(double& start, double& end) const {
    // Binary and state signals are defined over the whole record even with times of their own. An
    // analog signal with its own times reaches from its first to its last sample; without samples
    // both outputs stay untouched.
    if (!m_useOwnTimes || GetValueType() == ValueType::Binary || GetValueType() == ValueType::State) {
        m_record->GetDefinitionIntervall(start, end);
        return true;
    }
    if (m_ownTimes.empty())
        return false;
    start = m_ownTimes.front();
    end = m_ownTimes.back();
    return true;
}

int CSignalData::GetPreviousIndex(double time) const {
    double start = 0;
    double end = 0;
    if (!GetDefinitionIntervall(start, end) || time < start)
        return -1;
    // After the end, the last index is given without a search. A binary signal's interval may
    // begin before its own first time; the search then gives -1.
    return time > end ? CountOf(Times()) - 1 : FindPreviousIndex(Times(), time);
}

double CSignalData::GetPreviousSampleTime(double time) const {
    const auto times = Times();
    if (times.empty())
        return 0;
    const int index = std::max(GetPreviousIndex(time), 0);
    // With times 0, 1, 2 the time 1 gives 0, and 1.5 gives 1. The first sample is its own
    // predecessor, also for earlier times.
    return times[times[index] == time ? std::max(index - 1, 0) : index];
}

double CSignalData::GetNextSampleTime(double time) const {
    const auto times = Times();
    if (times.empty())
        return 0;
    const int last = CountOf(times) - 1;
    const int index = std::min(GetPreviousIndex(time) + 1, last);
    // The extra step matters where two samples share a time and the search found the first of
    // them. At the end it stays on the last sample.
    return times[times[index] == time ? std::min(index + 1, last) : index];
}

bool CSignalData::GetSignalData(double time, double& value, bool angle) const {
    value = 0;
    if (!HasScalarSamples(GetValueType()) || !EnsureCalculated())
        return false;

    double start = 0;
    double end = 0;
    const int count = SampleCount();
    const bool isPastEnd = GetDefinitionIntervall(start, end) && time > end;
    const int index = isPastEnd ? count : GetPreviousIndex(time);
    // Places the iteration even when no value is found: -1 before the start, so that the next step
    // reaches sample 0, and count after the end, so that a step back reaches the last sample.
    m_currentIndex = count == 0 && !isPastEnd ? -1 : std::min(index, count);
    if (index < 0 || index >= count)
        return false;

    if (m_calcMode != CalcMode::Linear || GetValueType() == ValueType::Binary) {
        value = m_values[index];
    } else if (index == count - 1) {
        // There is no next sample to interpolate towards. With the iteration past the end,
        // GetPrevSignalData delivers this sample again.
        m_currentIndex = count;
        value = m_values[index];
    } else {
        const auto interpolate = angle ? InterpolateAngle : Interpolate;
        value = interpolate(TimeAt(index), m_values[index], TimeAt(index + 1), m_values[index + 1], time);
    }
    // Beside a missing sample, a curve has no value.
    return !std::isnan(value);
}

bool CSignalData::SetSignalData(double time, double value) {
    m_extremes.reset();
    if (m_useOwnTimes) {
        // Evens out the arrays, so that the new value and the new time get the same index. Times
        // are appended as they come, and the searches need them ascending, so samples must be set
        // in that order.
        m_values.resize(m_ownTimes.size());
        m_values.push_back(value);
        m_ownTimes.push_back(time);
        m_currentIndex = CountOf(m_values) - 1;
        return true;
    }
    // On the record's axis no sample is added: the value overwrites the one at the index that the
    // record finds for the time.
    m_currentIndex = m_record->GetPreviousIndex(time);
    return SetCurrentValue(value);
}

bool CSignalData::SetNextSignalData(double value, bool first) {
    m_currentIndex = NextIndex(first);
    return SetCurrentValue(value);
}

bool CSignalData::SetCurrentValue(double value) {
    if (m_currentIndex >= CountOf(m_values))
        VerifyArraySize();
    if (!IsValidIndex(m_values, m_currentIndex))
        return false;
    m_values[m_currentIndex] = value;
    m_extremes.reset();
    return true;
}

int CSignalData::NextIndex(bool first) const {
    // Adds in 64 bits, since the largest int plus 1 would overflow.
    return first ? 0 : Saturate(std::int64_t{m_currentIndex} + 1);
}

bool CSignalData::MoveTo(int index, double& time, double& value) const {
    time = 0;
    value = 0;
    if (!HasScalarSamples(GetValueType()) && GetValueType() != ValueType::State)
        return false;
    // Set before the check, so that a loop running off the end stops at the count and
    // GetPrevSignalData then gives the last sample. Lookups, writes and both directions share this
    // index, so two iterations of one signal disturb each other.
    m_currentIndex = index;
    if (!IsValidIndex(Values(), index))
        return false;
    time = TimeAt(index);
    value = m_values[index];
    return true;
}

bool CSignalData::GetNextSignalData(double& time, double& value, bool first) const {
    return MoveTo(NextIndex(first), time, value);
}

bool CSignalData::GetPrevSignalData(double& time, double& value) const {
    return MoveTo(m_currentIndex - 1, time, value);
}

/// Missing samples are passed over. Where all are missing, both extremes are missing too.
CSignalData::Extremes CSignalData::FindExtremes(int first, int last) const {
    const double* values = m_values.data();
    // A comparison with NaN is false, so a missing start value would never be replaced in the loop
    // below.
    while (first < last && std::isnan(values[first]))
        ++first;
    double minimum = values[first];
    double maximum = minimum;
    int minimumIndex = first;
    int maximumIndex = first;
    for (int index = first + 1; index <= last; ++index) {
        // Strict comparisons keep the earliest of equal extremes.
        if (values[index] > maximum) {
            maximum = values[index];
            maximumIndex = index;
        } else if (values[index] < minimum) {
            minimum = values[index];
            minimumIndex = index;
        }
    }
    return {{TimeAt(minimumIndex), minimum}, {TimeAt(maximumIndex), maximum}};
}

/// False where the signal has no sample, or only missing ones.
bool CSignalData::GetMinMaxSignalData(double from, double to, double& value, double& time, bool max) const {
    const int last = SampleCount() - 1;
    if (last < 0) {
        double end = 0;
        value = 0;
        time = from;
        GetDefinitionIntervall(time, end);
        return false;
    }

    // Equal limits ask for the whole signal. That result is kept until a write resets it; a real
    // range is searched anew.
    if (from == to && !m_extremes)
        m_extremes = FindExtremes(0, last);
    // A limit means the sample at or before it: with times 0, 1, 2 the range 0.5 to 1.5 covers
    // samples 0 and 1.
    const auto indexOf = [&](double limit) { return std::clamp(GetPreviousIndex(limit), 0, last); };
    const Extremes extremes = from == to ? *m_extremes : FindExtremes(indexOf(from), indexOf(to));
    const Sample& sample = max ? extremes.maximum : extremes.minimum;
    const bool isMissing = std::isnan(sample.value);
    value = isMissing ? 0 : sample.value;
    time = sample.time;
    return !isMissing;
}

/// Moves the iteration to the first sample that is noticeably later than the time, and gives its value.
double CSignalData::StepPast(double time) const {
    constexpr double kNegligibleShare = 0.0001;
    Sample next;
    bool delivered = false;
    do {
        // Looks two samples ahead. From time 1, with samples at 1.00001 and 2, the first step is
        // under a ten-thousandth of the second, so the sample at 2 is taken. Otherwise the look
        // ahead is undone and the iteration rests on the nearer sample.
        Sample afterNext;
        delivered = GetNextSignalData(next.time, next.value, false);
        GetNextSignalData(afterNext.time, afterNext.value, false);
        if (next.time - time < (afterNext.time - next.time) * kNegligibleShare)
            next = afterNext;
        else
            --m_currentIndex;
    } while (delivered && next.time == time);
    return next.value;
}

// Walks back from the time to the nearest local extreme. While the curve still leads away from
// one, the result just follows the samples; once it turns, the best sample is kept until the curve
// turns again or the samples end.
CSignalData::Sample CSignalData::GetLocalMinMaxSignalData(double time, bool max) const {
    const auto exceeds = [max](double a, double b) { return max ? a > b : a < b; };
    Sample result{time, 0};
    GetSignalData(time, result.value, false);
    double later = StepPast(time);
    bool approaching = !exceeds(later, result.value);

    // For a maximum at time 4.5 with values 0, 3, 5, 2, 1, 4 at times 0 to 5: sample 1 lies
    // downhill, 2 starts the approach, 5 becomes the result, and 3 ends the walk.
    for (Sample sample; GetPrevSignalData(sample.time, sample.value); later = sample.value) {
        const bool passed = approaching && exceeds(later, sample.value);
        approaching = approaching || exceeds(sample.value, later);
        if (!approaching || exceeds(sample.value, result.value))
            result = sample;
        if (passed)
            break;
    }
    return result;
}
