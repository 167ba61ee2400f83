// The extent of a signal in X and Y.

#include <algorithm>

#include "chart/objects/signal/QZSignal.h"

namespace {

constexpr ValueRange kUnitRange = {-1, 1};
constexpr ValueRange kZeroRange = {0, 0};

// A range that stayed empty becomes a miss that still carries `standIn`, so a caller that reads
// the value without checking `found` has limits to work with.
Fetched<ValueRange> FoundOr(const ValueRange& range, const ValueRange& standIn) {
    return range.IsEmpty() ? Missed(standIn) : Found(range);
}

}  // namespace

Fetched<ValueRange> CQZSignal::GetMinMax(double x1, double x2) {
    switch (m_type) {
    case SignalType::Sampled:
        return GetSampledMinMax(x1, x2);
    case SignalType::Composite:
        return GetCompositeMinMax(x1, x2);
    case SignalType::XY:
        return GetXYMinMax(x1, x2);
    case SignalType::Bar:
        return Found(GetBarMinMax(x1, x2));
    case SignalType::Band:
        return GetBandMinMax(x1, x2);
    default:
        return Missed(kZeroRange);
    }
}

Fetched<ValueRange> CQZSignal::GetSampledMinMax(double x1, double x2) const {
    ValueRange range;
    for (const auto& part : m_parts)
        range.Include(part->GetSampledMinMax(x1, x2));
    return FoundOr(range, {-0.1, 0.1});
}

Fetched<ValueRange> CQZSignal::GetCompositeMinMax(double x1, double x2) {
    // The window may start before the signal. It is a miss if no part is found at its start, or if
    // it ends before that.
    x1 = std::max(x1, m_xBegin);
    int index = FindPartIndex(x1);
    if (!GetPart(index) || x1 > x2)
        return Missed(kZeroRange);

    ValueRange range;
    // Including the value at x1 first gives a window of no width (x1 == x2) its range, since the
    // loop below does not run for it. GetValueAt also moves the running position to x1, where
    // GetNextPoint then goes on.
    range.Include(*GetValueAt(x1));
    // Each part is asked in its own X, counted from its left boundary. With boundaries 0, 2, 5 and
    // a window from 1 to 4, part 0 is asked for 1 to 2 and part 1 for 0 to 2.
    for (double end = x1; index < GetNumParts() && end < x2; ++index) {
        const double begin = m_boundaries[index];
        end = std::min(m_boundaries[index + 1], x2);
        range.Include(m_parts[index]->GetMinMax(std::max(x1, begin) - begin, end - begin, GetNumParts()));
    }
    return FoundOr(range, kZeroRange);
}

Fetched<ValueRange> CQZSignal::GetXYMinMax(double x1, double x2) {
    const ValueRange window = {x1, x2};
    ValueRange range;
    // The walk goes on past an x beyond x2, because x is here the value of the first reference and
    // may come back into the window. It also moves the iteration of the references.
    for (auto point = GetFirstXYPoint(); point; point = GetNextXYPoint()) {
        if (window.Contains(point->x))
            range.Include(point->y);
    }
    return FoundOr(range, kUnitRange);
}

Fetched<ValueRange> CQZSignal::GetBandMinMax(double x1, double x2) {
    if (!HasReferences())
        return Missed(kUnitRange);
    Fetched<ValueRange> band;
    for (CQZSignal* reference : m_references) {
        const auto range = reference->GetMinMax(x1, x2);
        band.value.Include(*range);
        band.found |= range.found;
    }
    return band;
}

/// Of the bars strictly between x1 and x2, and of 0, where they stand.
ValueRange CQZSignal::GetBarMinMax(double x1, double x2) const {
    ValueRange range = kZeroRange;
    // floor(x1 + 1) is the first index above x1, and ceil(x2) the end behind the last index below
    // x2: 1 to 4 becomes 2 to 4, the bars 2 and 3.
    if (const CQZSignalPart* part = GetPart(0))
        range.Include(part->GetRangeOfPoints(Saturate(std::floor(x1 + 1)), Saturate(std::ceil(x2))));
    return range;
}

Fetched<ValueRange> CQZSignal::GetXRange() const {
    if (m_type == SignalType::Composite)
        return Found(ValueRange{m_xBegin, m_xEnd});
    ValueRange range;
    for (const auto& part : m_parts) {
        if (const auto ofPart = part->GetXRange())
            range.Include(*ofPart);
    }
    return FoundOr(range, kZeroRange);
}

ValueRange CQZSignal::GetXYRangeOfX() {
    if (m_type != SignalType::XY)
        return kUnitRange;
    if (!HasReferences())
        return kZeroRange;
    ValueRange range;
    // The X values of an XY signal are the Y values of its first reference. GetFirstXYPoint sets
    // that reference to its start and takes its first point, which ScanTo, going on from there, no
    // longer delivers. Hence the separate include, and the order of the two calls.
    if (const auto first = GetFirstXYPoint())
        range.Include(first->x);
    range.Include(m_references[0]->ScanTo(std::numeric_limits<double>::infinity()).range);
    return *FoundOr(range, kUnitRange);
}
