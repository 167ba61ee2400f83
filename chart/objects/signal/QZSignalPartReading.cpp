// Lookups, iteration and ranges of a part.

#include <algorithm>
#include <cmath>

#include "chart/objects/signal/QZSignalPart.h"

namespace {

constexpr double kNoMoreStates = 1e308;
// The infinite X lies beyond any finite right end, so a loop that compares X stops here, too.
constexpr ValuePoint kNoMorePoints = {std::numeric_limits<double>::infinity(), 0};
/// Beyond this, a double no longer tells one grid index from the next.
constexpr double kMaxGridIndex = 0x1p53;

/// The first index below `count` for which `isBefore` does not hold, given that it holds for a leading run.
template <class Predicate>
int PartitionPoint(int count, Predicate isBefore) {
    // The predicate holds for all indexes below low and for none from high on; the search ends
    // where the two meet. A count of 0 gives 0.
    int low = 0;
    for (int high = count; low < high;) {
        const int middle = low + (high - low) / 2;
        if (isBefore(middle))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// The two X must differ. Outside the two points the line goes on: through (0, 0) and (2, 10), x =
// 0.5 gives 2.5 and x = 3 gives 15.
double Interpolate(ValuePoint a, ValuePoint b, double x) {
    return b.y + (x - b.x) * (b.y - a.y) / (b.x - a.x);
}

// The limits are applied while the number is still a double, as it may exceed the integer range.
// So 3.7 gives 3, -0.2 gives -1 and 1e300 gives 2^53.
std::int64_t FloorToIndex(double steps) {
    return Saturate<std::int64_t>(std::clamp(std::floor(steps), -1.0, kMaxGridIndex));
}

}  // namespace

int CQZSignalPart::LowerBound(double x) const {
    return HasX() ? PartitionPoint(Count(), [&](int index) { return StoredX(index) < x; }) : 0;
}

// Together with LowerBound this gives a half-open range: for 2 in {1, 2, 2, 5} they return 1 and
// 3, which covers both samples.
int CQZSignalPart::UpperBound(double x) const {
    return HasX() ? PartitionPoint(Count(), [&](int index) { return StoredX(index) <= x; }) : 0;
}

int CQZSignalPart::FindIndex(double x) const {
    x -= m_xOffset;
    int high = HasX() ? Count() - 1 : -1;
    // Written as a negation so that a NaN also counts as before the first sample.
    if (high < 0 || !(x >= StoredX(0)))
        return -1;
    if (x > StoredX(high))
        return high;
    // In sorted samples, x stays between the X at low and at high until the two are adjacent. With
    // {0, 10, 20}, 12 gives 1, and so does 20, as the interval that ends there. Unsorted X also
    // end the loop, but the index is then only a place to start from.
    int low = 0;
    while (high - low >= 2) {
        const int middle = low + (high - low) / 2;
        if (StoredX(middle) == x)
            return middle;
        (StoredX(middle) < x ? low : high) = middle;
    }
    return low;
}

void CQZSignalPart::Seek(std::int64_t index) {
    SetIterator(index);
    // GetNextPoint flips the phase first, so after a Seek a staircase begins with a corner.
    m_discretePhase = true;
}

Fetched<double> CQZSignalPart::PeekValueAt(double x) const {
    return LookUp(x).value;
}

Fetched<double> CQZSignalPart::GetValueAt(double x) {
    const Lookup lookup = LookUp(x);
    // For the other types LookUp finds nothing, and their iterator stays where it is.
    if (HasGrid() || m_type == PartType::Sampled)
        Seek(lookup.index);
    return lookup.value;
}

double CQZSignalPart::GetStoredValueAt(double x) const {
    return m_type == PartType::Equidistant ? *LookUpGrid(x).value : 0;
}

CQZSignalPart::Lookup CQZSignalPart::LookUp(double x) const {
    if (m_type == PartType::Sampled)
        return LookUpSampled(x);
    if (!HasGrid())
        return {};
    Lookup lookup = LookUpGrid(x);
    // LookUpGrid gives raw values, so the factor comes in here. The sampled branch above reads
    // through PointAt, which delivers finished values.
    lookup.value.value *= m_outputFactor;
    return lookup;
}

CQZSignalPart::Lookup CQZSignalPart::LookUpSampled(double x) const {
    const int count = Count();
    if (count == 0)
        return {};
    // The bisection sees the stored X. Undoing their scaling can round x across a sample, so the search starts early.
    const int left = FindIndex(ScalesX() ? (x - m_xOffset) / m_outputFactor + m_xOffset : x);
    int index = std::max(ScalesX() ? left - 1 : left, 0);
    ValuePoint point = PointAt(index);
    if (point.x == x)
        return {Found(point.y), index};

    // Only a search of all that follow finds x among unsorted samples.
    const bool isBeforeAll = left < 0 && !(x > point.x) && IsSorted() && !ScalesX();
    // Among sorted samples the first steps reach the interval around x. Otherwise the walk goes on
    // until a sample or a pair of neighbours matches.
    while (!isBeforeAll && ++index < count) {
        const ValuePoint next = PointAt(index);
        if (next.x == x)
            return {Found(next.y), index};
        // Both directions are tested because neighbours may descend. The strict comparisons also
        // ensure that their X differ, as Interpolate needs.
        if ((point.x < x && x < next.x) || (next.x < x && x < point.x))
            return {Found(m_drawDiscrete ? point.y : Interpolate(point, next, x)), index};
        point = next;
    }
    return left < 0 ? Lookup{Missed(PointAt(0).y), -1} : Lookup{Missed(point.y), count};
}

/// Without the output factor.
CQZSignalPart::Lookup CQZSignalPart::LookUpGrid(double x) const {
    const double steps = x / m_deltaX;
    // A NaN and an x before the grid give a found 0, with the iterator before the first point.
    if (!HasUsableGrid() || !(steps >= -kGridTolerance))
        return {Found(0.0), -1};
    // 0.3 / 0.1 comes out just below 3, and a bare floor would give 2. The tolerance lifts it to
    // 3, and the tiny negative remainder then prevents interpolation.
    const std::int64_t index = FloorToIndex(steps + kGridTolerance);
    const bool interpolate = !m_drawDiscrete && steps - static_cast<double>(index) > kGridTolerance;
    if (m_type == PartType::Formula)
        return {Found(FormulaValue(x, index, interpolate)), index};
    return {EquidistantValue(x, index, interpolate), index};
}

Fetched<double> CQZSignalPart::EquidistantValue(double x, std::int64_t index, bool interpolate) const {
    const int count = Count();
    if (index >= count)
        return {};
    const auto pointAt = [&](std::int64_t i) { return ValuePoint{GridX(i), StoredY(static_cast<int>(i))}; };
    // A single sample has no interval whose line could be used, so its value holds for the whole
    // step.
    if (!interpolate || count == 1)
        return Found(pointAt(index).y);
    // Behind the last sample the line of the last interval goes on.
    return Found(Interpolate(pointAt(index), pointAt(index + 1 < count ? index + 1 : index - 1), x));
}

/// Between its grid points a formula is a straight line, as it is drawn.
double CQZSignalPart::FormulaValue(double x, std::int64_t index, bool interpolate) const {
    const auto pointAt = [&](std::int64_t i) {
        ValuePoint point = {GridX(i), 0};
        for (const FORMEL& term : m_terms)
            point.y += term.Product(point.x);
        return point;
    };
    // The terms are evaluated at the two grid points around x and never at x itself, unless x lies
    // on a point.
    return interpolate ? Interpolate(pointAt(index), pointAt(index + 1), x) : pointAt(index).y;
}

Fetched<short> CQZSignalPart::GetBinaryValueAt(double x) {
    if (m_type != PartType::Binary)
        return {};
    // The offset is added to the stored X rather than taken from x, so that an x formed by the
    // same sum compares equal. Before the first point the index becomes -1 and the value 0, which
    // still counts as found.
    const int index = PartitionPoint(Count(), [&](int i) { return StoredX(i) + m_xOffset <= x; }) - 1;
    Seek(index);
    return Found(Saturate<short>(index < 0 ? 0 : StoredY(index)));
}

Fetched<StatePoint> CQZSignalPart::GetStateInForce(double x) const {
    const int index = m_type == PartType::State ? UpperBound(x) - 1 : -1;
    return index < 0 ? Fetched<StatePoint>() : Found(StateAt(index));
}

Fetched<ValuePoint> CQZSignalPart::GetPointByIndex(int index) {
    const bool exists = index >= 0 && index < Count();
    // This case comes before the type check and the Seek, because a state part is served without
    // moving its iterator.
    if (m_type == PartType::State && exists)
        return Found(ValuePoint{StoredX(index), 0});
    if (m_type != PartType::Sampled && m_type != PartType::Equidistant)
        return {};
    // A bad index is not merely a miss: it puts the iterator back before the first point.
    Seek(exists ? index : -1);
    return exists ? Found(PointAt(index)) : Fetched<ValuePoint>();
}

Fetched<BarPoint> CQZSignalPart::GetBarByIndex(int index) {
    if (m_type != PartType::Bar)
        return {};
    const bool exists = index >= 0 && index < Count();
    Seek(exists ? index : -1);
    return exists ? Found(BarAt(index)) : Fetched<BarPoint>();
}

/// Gives the new index, which stops at Count.
int CQZSignalPart::StepIterator() {
    m_iterator = std::min<std::int64_t>(m_iterator + 1, Count());
    return static_cast<int>(m_iterator);
}

Fetched<ValuePoint> CQZSignalPart::GetNextPoint(int parts) {
    m_discretePhase = !m_discretePhase;
    const bool corner = m_drawDiscrete && !m_discretePhase;
    return m_type == PartType::Sampled ? NextSampledPoint(corner) : NextGridPoint(corner, parts);
}

Fetched<ValuePoint> CQZSignalPart::NextSampledPoint(bool corner) {
    const int index = StepIterator();
    if (index == Count())
        return Missed(index > 0 ? PointAt(index - 1) : ValuePoint());
    if (!corner)
        return Found(PointAt(index));
    // The step is taken back, so that the next call delivers the sample that belongs to this
    // corner.
    --m_iterator;
    // A corner has the new X and the previous Y. The samples (0, 1) and (2, 5) come out as (0, 1),
    // (0, 1), (2, 1), (2, 5); the first corner equals its sample.
    return Found(ValuePoint{PointAt(index).x, PointAt(std::max(index - 1, 0)).y});
}

/// The strides grow with the way gone, so that the longest grid takes less than twice MaxComputedPoints.
std::int64_t CQZSignalPart::GridStride(int parts) const {
    constexpr int kThinning = 32;
    // Only points behind both the stored samples and the place where the iteration began count, so
    // stored samples are never thinned out.
    const std::int64_t computed = m_iterator - std::max<std::int64_t>(m_iterationStart, Count());
    if (computed <= 0)
        return 1;
    const int allowed = MaxComputedPoints(parts);
    // With 3200 points allowed, the divisor is 100: after 3300 computed points the stride is 2,
    // after 4200 it is 11. The division needs at least kThinning allowed points.
    return computed <= allowed ? 1 : 1 + (computed - allowed) / (allowed / kThinning);
}

Fetched<ValuePoint> CQZSignalPart::NextGridPoint(bool corner, int parts) {
    if (!HasUsableGrid() || static_cast<double>(m_iterator) >= kMaxGridIndex)
        return Missed(kNoMorePoints);
    // A corner leaves the iterator alone. After point 4 it takes the X of point 5 with the Y of
    // point 4, and the next call moves on.
    if (!corner)
        m_iterator += GridStride(parts);
    const std::int64_t index = std::max<std::int64_t>(m_iterator, 0);
    const double x = GridX(corner ? index + 1 : index);
    if (m_type == PartType::Formula)
        return Found(ValuePoint{x, GetFormulaValue(GridX(index)) * m_outputFactor});
    // Behind the stored data only a sample is a miss, while a corner still counts as found. The
    // iterator has moved on even so, and repeated calls walk along the grid.
    if (index >= Count())
        return {{x, 0}, corner};
    return Found(ValuePoint{x, StoredY(static_cast<int>(index)) * m_outputFactor});
}

ValueRange CQZSignalPart::SkipPointsBefore(double x) {
    if (m_type != PartType::Equidistant || !HasUsableGrid())
        return {};
    const std::int64_t end = FloorToIndex(x / m_deltaX);
    // With DeltaX = 1, the iterator on 2 and x = 10.5, end is 10: points 3 to 9 are skipped, and
    // 10 is the next to be delivered.
    if (end <= NextIndex())
        return {};
    // The corner that is due repeats the present value.
    const std::int64_t first = m_drawDiscrete && m_discretePhase ? m_iterator : NextIndex();
    ValueRange range = GetRangeOfPoints(Saturate(first), Saturate(end));
    // Skipped points behind the stored data count as 0, the value that iterating would have given.
    if (end > Count())
        range.Include(0);
    // Seek also restarts the count from which GridStride derives its strides.
    Seek(end - 1);
    return range;
}

Fetched<BinaryPoint> CQZSignalPart::GetNextBinaryPoint() {
    if (m_type != PartType::Binary || Count() == 0)
        return {};
    const int index = StepIterator();
    // Behind the data the index equals Count and differs from the one shown, which turns the last
    // point into a miss.
    const int shown = std::min(index, Count() - 1);
    return {{StoredX(shown), Saturate<short>(StoredY(shown))}, index == shown};
}

Fetched<StatePoint> CQZSignalPart::GetNextStatePoint() {
    // For another type, Count serves as an index that is sure to miss, and the iterator is not
    // touched.
    const int index = m_type == PartType::State ? StepIterator() : Count();
    return index < Count() ? Found(StateAt(index)) : Missed(StatePoint{kNoMoreStates, 0, {}});
}

Fetched<BarPoint> CQZSignalPart::GetNextBarPoint() {
    const int index = m_type == PartType::Bar ? StepIterator() : Count();
    return index < Count() ? Found(BarAt(index)) : Fetched<BarPoint>();
}

Fetched<ValueRange> CQZSignalPart::GetXRange() const {
    const int count = HasX() ? Count() : 0;
    if (count == 0)
        return {};
    // Ascending X have their range at the two ends. A NaN cannot hide between them, since
    // CheckOrder counts it as disorder; other X are scanned in full.
    const ValueRange range =
        IsSorted() ? ValueRange{StoredX(0), StoredX(count - 1)} : m_x.Range(Start(), Start() + count);
    return {{range.min + m_xOffset, range.max + m_xOffset}, !range.IsEmpty()};
}

ValueRange CQZSignalPart::GetRangeOfPoints(int first, int end) const {
    const int count = m_type == PartType::State ? 0 : Count();
    // The indexes are clamped before Start is added, so the range stays within the points that the
    // part shows. A state part has no Y and gives an empty range.
    return m_y.Range(Start() + std::clamp(first, 0, count), Start() + std::clamp(end, 0, count)).Scaled(m_outputFactor);
}

ValueRange CQZSignalPart::GetMinMax(double x1, double x2, int parts) {
    if (!HasGrid())
        return {};
    if (!HasUsableGrid() || (m_type == PartType::Formula && m_terms.empty()))
        return {0, 0};
    // The range of a lone sine is computed directly, without walking the grid or moving the
    // iterator.
    if (m_type == PartType::Formula && m_terms.size() == 1 && m_terms.front().GetKind() == FORMEL::Kind::Sine)
        return m_terms.front().SineRange(x1, x2).Scaled(m_outputFactor);
    return GetIteratedMinMax(x1, x2, parts);
}

ValueRange CQZSignalPart::GetSampledMinMax(double x1, double x2) const {
    const ValueRange window = {x1, x2};
    if (m_type != PartType::Sampled || window.IsEmpty())
        return {};
    // The bounds take in samples that lie exactly on x1 or x2. GetRangeOfPoints applies the output
    // factor itself; the scan below does so at its end.
    if (IsSorted())
        return GetRangeOfPoints(LowerBound(x1), UpperBound(x2));
    ValueRange range;
    for (int index = 0, count = Count(); index < count; ++index) {
        if (window.Contains(StoredX(index)))
            range.Include(StoredY(index));
    }
    return range.Scaled(m_outputFactor);
}

ValueRange CQZSignalPart::GetIteratedMinMax(double x1, double x2, int parts) {
    ValueRange range;
    // x1 may lie between two points, so its own value is included. The call also places the
    // iterator for the steps that follow.
    range.Include(*GetValueAt(x1));
    // Takes stored samples in one go and stops at the end of the data. For a formula it does
    // nothing, and the loop visits the points.
    range.Include(SkipPointsBefore(std::min(x2, GridX(Count()))));
    // Without the tolerance, a grid point that should coincide with x2 could be lost to rounding.
    const double end = x2 + kGridTolerance * m_deltaX;
    for (auto point = GetNextPoint(parts); point && point->x <= end; point = GetNextPoint(parts))
        range.Include(point->y);
    return range;
}
