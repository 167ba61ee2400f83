// Lookups and iteration across the parts and references of a signal.

#include <algorithm>

#include "chart/objects/signal/QZSignal.h"

/// FindPartIndex, except that an X which only rounding has put outside the signal counts as inside.
int CQZSignal::PartHolding(double x) const {
    // The results outside, -1 and the number of parts, also serve GetValueAt as iterator
    // positions: from -1 GetNextPoint enters the first part, from the number of parts it misses.
    const int last = GetNumParts() - 1;
    if (x < m_xBegin)
        return m_xBegin - x <= kGridTolerance * GetPartDeltaX(0) ? FindPartIndex(m_xBegin) : -1;
    if (x > m_xEnd)
        return x - m_xEnd <= kGridTolerance * GetPartDeltaX(last) ? FindPartIndex(m_xEnd) : last + 1;
    return FindPartIndex(x);
}

// Leaves the iteration where it is, unlike GetValueAt. A part counts X from its own start, so its
// boundary is subtracted first.
Fetched<double> CQZSignal::PeekValueAt(double x) const {
    if (const CQZSignalPart* part = PartOf(SignalType::Sampled))
        return part->PeekValueAt(x);
    const int index = PartHolding(x);
    const CQZSignalPart* part = PartOf(SignalType::Composite, index);
    return part && part->HasGrid() ? part->PeekValueAt(x - m_boundaries[index]) : Fetched<double>();
}

Fetched<double> CQZSignal::GetValueAt(double x) {
    if (CQZSignalPart* part = PartOf(SignalType::Sampled))
        return part->GetValueAt(x);
    if (m_type != SignalType::Composite)
        return {};

    // The position is set before the lookup and stays even if that misses, so GetNextPoint goes on
    // from x in either case.
    m_runningX = x;
    m_partIterator = PartHolding(x);
    CQZSignalPart* part = GetPart(m_partIterator);
    return part && part->HasGrid() ? part->GetValueAt(x - m_boundaries[m_partIterator]) : Fetched<double>();
}

Fetched<ValuePoint> CQZSignal::GetXYValueAt(double t) const {
    if (!HasReferences())
        return {};
    // Found says here only that there are references. If one of them misses at t, the value its
    // miss carries is used.
    return Found(ValuePoint{*m_references[0]->PeekValueAt(t), *m_references[1]->PeekValueAt(t)});
}

Fetched<StatePoint> CQZSignal::GetStateInForce(double x) const {
    return m_parts.empty() ? Fetched<StatePoint>() : m_parts.front()->GetStateInForce(x);
}

Fetched<short> CQZSignal::GetBinaryValueAt(double x, int part) {
    return GetPart(part) ? m_parts[part]->GetBinaryValueAt(x) : Fetched<short>();
}

Fetched<BarPoint> CQZSignal::GetTextAt(int index) {
    return m_parts.empty() ? Fetched<BarPoint>() : m_parts.front()->GetBarByIndex(index);
}

void CQZSignal::Rewind() {
    for (const auto& part : m_parts)
        part->Seek(-1);
    if (m_type == SignalType::Composite)
        m_partIterator = -1;
    // Called for its effect on the references: the first one, and a Sampled second one, go back to
    // their first point. Without references it does nothing.
    GetFirstXYPoint();
}

Fetched<ValuePoint> CQZSignal::GetPointByIndex(int index) {
    if (HasReferences()) {
        if (index == -1 || index == 0) {
            const auto first = GetFirstXYPoint();
            return {{first->x, first->y}, first.found};
        }
        // The first reference is called only to move it to the same index; the point returned is
        // that of the second.
        m_references[0]->GetPointByIndex(index);
        return m_references[1]->GetPointByIndex(index);
    }
    if (index == -1)
        Rewind();
    return m_parts.empty() ? Fetched<ValuePoint>() : m_parts.front()->GetPointByIndex(index);
}

Fetched<ValuePoint> CQZSignal::GetNextPoint() {
    switch (m_type) {
    case SignalType::Sampled:
        return m_parts.empty() ? Fetched<ValuePoint>() : m_parts.front()->GetNextPoint();
    case SignalType::Composite:
        return NextCompositePoint();
    case SignalType::XY:
        return NextPointOfXY();
    default:
        return {};
    }
}

Fetched<ValuePoint> CQZSignal::NextPointOfXY() {
    if (!HasReferences())
        return {};
    const auto [first, second] = m_references;
    const auto point = first->GetNextPoint();
    // At the end of the first reference the miss carries a closing point: the value that came with
    // that reference's miss, and the last value of the second, or 0 if it has none.
    if (!point) {
        const int count = second->GetNumDataOfPart(0);
        return Missed(ValuePoint{point->y, count > 0 ? second->GetPointByIndex(count - 1)->y : 0});
    }
    if (second->m_type != SignalType::Sampled)
        return Found(ValuePoint{point->y, *second->PeekValueAt(point->x)});
    // Sampled references go in step; one signal in both roles has made its step already.
    return Found(ValuePoint{point->y, second == first ? point->y : second->GetNextPoint()->y});
}

/// The second reference at the t that the first has just delivered. References mostly share their sample times, and
/// then need no search, which among unsorted samples would pass them all.
double CQZSignal::SecondValueAt(double t) const {
    const CQZSignalPart* first = m_references[0]->PartOf(SignalType::Sampled);
    const CQZSignalPart* second = m_references[1]->PartOf(SignalType::Sampled);
    if (first && second && second->GetType() == PartType::Sampled) {
        // NextIndex is one past the point just delivered. If the first has delivered its sample 3
        // at t = 0.3, NextIndex is 4, and sample 3 of the second is used if it lies at exactly
        // 0.3. An index of -1, one past the end or a different X falls back to the lookup.
        const int index = Saturate(first->NextIndex() - 1);
        if (index >= 0 && index < second->Count() && second->PointAt(index).x == t)
            return second->PointAt(index).y;
    }
    return *m_references[1]->PeekValueAt(t);
}

Fetched<XYPoint> CQZSignal::GetFirstXYPoint() {
    if (!HasReferences())
        return {};
    const auto [first, second] = m_references;
    // NextPointOfXY steps a Sampled second reference along with the first, so both have to start
    // from point 0.
    if (second->m_type == SignalType::Sampled)
        second->GetPointByIndex(0);
    // For a Composite reference GetValueAt also sets the running position to the start, from which
    // GetNextXYPoint then continues. This branch reports the point as found whether or not there
    // is a value.
    const auto point = first->m_type == SignalType::Sampled
                           ? first->GetPointByIndex(0)
                           : Found(ValuePoint{first->m_xBegin, *first->GetValueAt(first->m_xBegin)});
    return {{point->x, point->y, SecondValueAt(point->x)}, point.found};
}

Fetched<XYPoint> CQZSignal::GetNextXYPoint() {
    if (!HasReferences())
        return {};
    const auto point = m_references[0]->GetNextPoint();
    // When the first reference has ended, the miss carries the end of the second as its t.
    const double t = point ? point->x : m_references[1]->m_xEnd;
    return {{t, point->y, SecondValueAt(t)}, point.found};
}

Fetched<ValuePoint> CQZSignal::NextCompositePoint() {
    if (m_parts.empty() || m_partIterator >= GetNumParts()) {
        // Behind the last part each call still moves on by m_deltaX, so successive misses carry
        // advancing X values.
        m_runningX += m_deltaX;
        return Missed(ValuePoint{m_runningX, 0});
    }
    if (CQZSignalPart* part = GetPart(m_partIterator); part && part->HasGrid()) {
        // A miss of a part that is too short still has its place on the grid.
        const ValuePoint point = *part->GetNextPoint(GetNumParts());
        const double x = point.x + m_boundaries[m_partIterator];
        // A point at the right boundary, or within the tolerance of it, is not delivered from this
        // part. If the part ends at 2, its point at 2 is left to the change of parts below.
        if (x < m_boundaries[m_partIterator + 1] - kGridTolerance * part->GetDeltaX()) {
            m_runningX = x;
            return Found(ValuePoint{x, point.y});
        }
    }
    return m_highlight ? StepIntoNextPart() : EnterNextPart();
}

/// Delivers the boundary, with the value of the part that ends there. No part ends at the first: there the curve
/// begins with the first part's own value, not with a 0 that no part holds.
Fetched<ValuePoint> CQZSignal::EnterNextPart() {
    // NextCompositePoint lets iterators from -1 to the last part through, so after this step the
    // index is at most the number of parts. m_boundaries has an entry for that too, the end of the
    // last part.
    const int previous = m_partIterator++;
    const double x = m_boundaries[m_partIterator];
    // One step before the boundary is what the formula in SkipPointsBefore gives for a part whose
    // next index is 0.
    m_runningX = x - GetPartDeltaX(m_partIterator);
    CQZSignalPart* next = GetPart(m_partIterator);
    if (next)
        next->Seek(-1);
    if (previous < 0)
        return Found(ValuePoint{x, next ? *next->PeekValueAt(0) : 0});
    return Found(ValuePoint{x, *m_parts[previous]->PeekValueAt(PartLength(previous))});
}

/// Takes one more step of the old grid, and delivers the value that the next part has there.
Fetched<ValuePoint> CQZSignal::StepIntoNextPart() {
    const int previous = m_partIterator++;
    m_runningX = previous < 0 ? m_xBegin : m_runningX + GetPartDeltaX(previous);
    CQZSignalPart* next = GetPart(m_partIterator);
    // Nothing follows the last part, so the miss carries its end value. `previous` is a valid
    // index here, because NextCompositePoint has already turned away a signal without parts.
    if (!next)
        return Missed(ValuePoint{m_runningX, *m_parts[previous]->PeekValueAt(PartLength(previous))});
    const double boundary = m_boundaries[m_partIterator];
    // The next part must not be asked for an X before its start. With an old step of 1.5 from 0
    // and a boundary at 4, the last point was 3, the new one is 4.5, and the next part is read at
    // 0.5.
    m_runningX = std::max(boundary, m_runningX);
    const auto value = next->GetValueAt(m_runningX - boundary);
    return {{m_runningX, *value}, value.found};
}

// Passes points of the current part in one go, instead of one GetNextPoint each, and adds their
// values to `range`. It stops at the end of the part, and does nothing for types other than
// Composite.
void CQZSignal::SkipPointsBefore(double x, ValueRange& range) {
    CQZSignalPart* part = PartOf(SignalType::Composite, m_partIterator);
    if (!part)
        return;
    const double begin = m_boundaries[m_partIterator];
    const std::int64_t next = part->NextIndex();
    range.Include(part->SkipPointsBefore(std::min(x - begin, PartLength(m_partIterator))));
    // NextIndex - 1 is the last point passed, so m_runningX stands as if GetNextPoint had
    // delivered it. If none was passed, it has to stay.
    if (part->NextIndex() != next)
        m_runningX = begin + static_cast<double>(part->NextIndex() - 1) * part->GetDeltaX();
}

// Takes at least one point, even if the position is already beyond x, and stops with the first
// point at or after x or with the end of the signal. An infinite x therefore runs through to the
// end. After a miss, `last` is still the last point that was found.
PointRun CQZSignal::ScanTo(double x) {
    PointRun run;
    do {
        SkipPointsBefore(x, run.range);
        const auto point = GetNextPoint();
        run.ended = !point;
        if (point) {
            run.range.Include(point->y);
            run.last = *point;
        }
    } while (!run.ended && run.last->x < x);
    return run;
}

bool CQZSignal::IsSamplePoint() const {
    const CQZSignalPart* part = GetPart(m_type == SignalType::Composite ? m_partIterator : 0);
    // Where there is no part, as before the first and behind the last, the answer is true.
    return !part || part->GetDiscretePhase();
}

Fetched<BinaryPoint> CQZSignal::GetNextBinaryPoint(int part) {
    return PartOf(SignalType::Binary, part) ? m_parts[part]->GetNextBinaryPoint() : Fetched<BinaryPoint>();
}

Fetched<StatePoint> CQZSignal::GetNextStatePoint() {
    return PartOf(SignalType::State) ? m_parts.front()->GetNextStatePoint() : Fetched<StatePoint>();
}

Fetched<BarPoint> CQZSignal::GetNextTextPoint() {
    return PartOf(SignalType::Bar) ? m_parts.front()->GetNextBarPoint() : Fetched<BarPoint>();
}

// Reading is a step: for types that are iterated, each call moves the signal on, and two calls in
// a row give different points. At the end it returns the value that the miss carries.
double CQZSignal::GetSucceedingValue() {
    if (m_type == SignalType::Binary)
        return GetNextBinaryPoint(kValuePart)->value;
    return IsCurve() || UsesReferences() ? GetNextPoint()->y : 0;
}

double CQZSignal::GetYData(int index) {
    double y = 0;
    if (m_type == SignalType::Sampled)
        y = GetPointByIndex(index)->y;
    else if (m_type == SignalType::Bar)
        y = GetTextAt(index)->value;
    // Invalid samples are held as NaN. If the host has set a number that stands for them, it gets
    // that number back; otherwise it sees the NaN.
    return std::isnan(y) ? m_invalidY.value_or(y) : y;
}
