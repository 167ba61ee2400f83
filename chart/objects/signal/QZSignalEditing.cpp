// The operations that change the data of a signal.

#include <algorithm>
#include <cmath>

#include "chart/objects/signal/QZSignal.h"

namespace {

/// A grid point this near to the end of its part, in steps, lies on the boundary. Hosts add up their boundaries from
/// many steps or take them from rounded time stamps, so this is far more than the rounding of one operation.
constexpr double kBoundaryTolerance = 0.01;

/// Adding a signal to itself doubles its terms.
constexpr int kMaxJoinedTerms = 1024;

// Formula parts can have a usable grid too, but they compute their values, so the type is checked
// as well.
bool IsWritableGrid(const CQZSignalPart& part) {
    return part.GetType() == PartType::Equidistant && part.HasUsableGrid();
}

}  // namespace

// The result is either the input itself or a view of the buffer, so the buffer has to live as long
// as the result is used.
std::span<const double> CQZSignal::ToStored(std::span<const double> values, std::vector<double>& buffer) const {
    if (!m_invalidY)
        return values;
    buffer.resize(values.size());
    std::ranges::transform(values, buffer.begin(), [this](double y) { return ToStored(y); });
    return buffer;
}

void CQZSignal::ExtendTo(double x) {
    if (x > m_xEnd)
        SetXEnd(x);
}

bool CQZSignal::SetValueAt(double x, double y) {
    if (CQZSignalPart* part = PartOf(SignalType::Sampled))
        return part->SetValueAt(x, ToStored(y));
    return PartOf(SignalType::Composite) && std::isfinite(x) && SetCompositeValue(x, ToStored(y));
}

/// The grid of a part reaches up to one step beyond its end.
int CQZSignal::FirstPartReaching(double x) const {
    // FindPartIndex answers -1 or GetNumParts() for an x outside the signal; the clamp turns these
    // into the first or last part.
    int index = std::clamp(FindPartIndex(x), 0, GetNumParts() - 1);
    // With a boundary at 10 and a step of 1 before it, x = 10.5 still starts with the part that
    // ends at 10.
    while (index > 0 && x < m_boundaries[index] + GetPartDeltaX(index - 1))
        --index;
    return index;
}

// Stores a value in each part whose grid takes it, since a boundary point is both the last point
// of one part and the first of the next. With parts 0 to 10 and 10 to 20 and step 1, x = 10 goes
// to index 10 of the first and offset 0 of the second. The walk uses the member m_partIterator, so
// a following AppendNext continues in the part where it stopped.
bool CQZSignal::SetCompositeValue(double x, double y) {
    m_runningX = x;
    bool stored = false;
    for (m_partIterator = FirstPartReaching(x); !IsLastPart(m_partIterator); ++m_partIterator) {
        CQZSignalPart& part = *m_parts[m_partIterator];
        const double begin = m_boundaries[m_partIterator];
        const double end = m_boundaries[m_partIterator + 1];
        const double step = part.GetDeltaX();
        // Negated so that a step that is not a number skips the part as well.
        if (!(x < end + step))
            continue;

        // How far behind the boundary x lands on this grid, and whether it lands on the start of the next.
        const double overshoot = std::floor((x - begin) / step + 0.5) - (end - begin) / step;
        // Within half a step of the next part, x is nearest to that part's first grid point.
        const bool startsNext = std::abs(x - end) < GetPartDeltaX(m_partIterator + 1) / 2;
        // Behind the boundary a value is stored only if it starts the next part or has a grid
        // point of its own here. With the end at 10, a step of 1 and a next step of 0.1, x = 10.3
        // does neither, and storing it would overwrite the value at the boundary.
        if (IsWritableGrid(part) && (x <= end || startsNext || overshoot > kBoundaryTolerance))
            stored = part.SetValueAt(x - begin, y);
        // An x inside the part ends the walk unless it rounds onto the boundary: with step 1 and
        // the end at 10, 9.2 stops here, while 9.7 lands on point 10 and goes on to the next part.
        if (x < end && !(startsNext && std::abs(overshoot) <= kBoundaryTolerance))
            return stored;
    }

    CQZSignalPart& last = *m_parts.back();
    const bool writable = IsWritableGrid(last);
    stored = writable && last.SetValueAt(x - m_boundaries[m_partIterator], y);
    // A last part that is not writable, such as a formula, still stretches to x although nothing
    // is stored. A refused write to a writable part leaves the end where it is.
    if (stored || !writable)
        ExtendTo(x);
    return stored;
}

/// Sizes the parts for `count` values from xStart on.
void CQZSignal::PrepareParts(double xStart, int count) {
    // Finds the last part that begins before xStart, or part 0 if none does.
    int index = GetNumParts() - 1;
    while (index > 0 && !(m_boundaries[index] < xStart))
        --index;
    for (double rest = count; index < GetNumParts(); ++index) {
        CQZSignalPart& part = *m_parts[index];
        const double needed = part.GetDeltaX() * (rest - 1);
        part.GrowTo(std::min(needed, PartLength(index)));
        if (!(needed > PartLength(index)))
            return;
        // The boundary point counts for both parts. With step 1, parts 0 to 10 and 10 to 20 and 15
        // values from 0 on, the first part takes 10 off the rest, and the second is sized for 5
        // values, at 10 to 14.
        rest -= std::floor((m_boundaries[index + 1] - xStart) / part.GetDeltaX() + kBoundaryTolerance);
        xStart = m_boundaries[index + 1];
    }
}

bool CQZSignal::AppendNext(std::span<const double> values) {
    if (!PartOf(SignalType::Composite) || m_partIterator >= GetNumParts())
        return false;
    // Nothing has been appended yet, so the first part starts over from its beginning.
    if (m_partIterator < 0) {
        m_partIterator = 0;
        m_parts.front()->Seek(-1);
    }
    std::vector<double> buffer;
    values = ToStored(values, buffer);
    // A pass may take no value off, but it then moves on to a later part, so the loop ends. On
    // failure the values already stored stay.
    while (!values.empty()) {
        if (!AppendToPart(values))
            return false;
    }
    return true;
}

/// Stores what fits into the current part, takes it off the values, and moves on when the part is full.
bool CQZSignal::AppendToPart(std::span<const double>& values) {
    CQZSignalPart& part = *m_parts[m_partIterator];
    if (!IsWritableGrid(part))
        return false;
    const bool isLast = IsLastPart(m_partIterator);
    const double length = PartLength(m_partIterator);
    // Length 10 and step 1 give room for 11 values in an empty part, the last one on the boundary.
    // Step 4 gives 2.5 steps and room for 4 values, the last at 12, behind the boundary.
    const double steps = length / part.GetDeltaX();
    // The part ends with the first grid point that does not lie before the boundary.
    const double room = std::ceil(steps - kBoundaryTolerance) - static_cast<double>(part.NextIndex()) + 1;
    // The values must not be empty here, or the upper limit of the clamp would fall below 1. The
    // lower limit makes sure that each call tries at least one value. The last part has no limit,
    // as its end moves along.
    const int count = isLast ? CountOf(values) : std::clamp(Saturate(room), 1, CountOf(values));
    if (!part.AppendNext(values.first(count)))
        return false;

    // The append has moved NextIndex one past the last stored value, hence the - 1.
    const auto index = static_cast<double>(part.NextIndex() - 1);
    m_runningX = m_boundaries[m_partIterator] + index * part.GetDeltaX();
    int taken = count;
    if (isLast) {
        ExtendTo(m_runningX);
    } else if (std::abs(index - steps) <= kBoundaryTolerance) {
        // The last value lies on the boundary and so becomes the first value of the next part too.
        // If index is still below steps, neither branch applies and the part stays current.
        ContinueInNextPart(values[count - 1]);
    } else if (index > steps) {
        // The last value lies behind the boundary, so it is the next part's first step.
        ContinueInNextPart(part.GetStoredValueAt(length));
        --taken;
    }
    values = values.subspan(taken);
    return true;
}

// The current part must not be the last, as the iterator moves before any check. Parts without
// length get the boundary value and are passed over, but the walk stops at the last part whatever
// its length.
void CQZSignal::ContinueInNextPart(double boundaryValue) {
    do {
        CQZSignalPart& part = *m_parts[++m_partIterator];
        if (IsWritableGrid(part))
            part.SetValueAt(0, boundaryValue);
    } while (!IsLastPart(m_partIterator) && PartLength(m_partIterator) <= 0);
}

void CQZSignal::SetSucceedingValue(double y) {
    if (m_type != SignalType::Composite)
        return;
    AppendNext({&y, 1});
    RequestRedraw(Redraw::Diagrams);
}

void CQZSignal::SetValueArray(double xStart, std::span<const double> values) {
    if (!PartOf(SignalType::Composite) || values.empty() || !std::isfinite(xStart))
        return;
    PrepareParts(xStart, CountOf(values));
    // Storing the first value also sets m_partIterator, which tells AppendNext where to go on. A
    // start before XBegin lets the remaining values follow even if the first was not stored.
    if (SetValueAt(xStart, values.front()) || xStart < m_xBegin)
        AppendNext(values.subspan(1));
    RequestRedraw(Redraw::Diagrams);
}

void CQZSignal::SetValueArray(SampleRows rows) {
    // InsertDataBlock asks only for a strip redraw, so a stored block asks for the diagrams as
    // well.
    if (InsertDataBlock(-1, rows))
        RequestRedraw(Redraw::Diagrams);
}

bool CQZSignal::SetBinaryValue(double x, short value, int part) {
    return PartOf(SignalType::Binary, part) && m_parts[part]->SetBinaryValueAt(x, value);
}

bool CQZSignal::SetStateValue(double x, int marker, const std::string& text) {
    CQZSignalPart* part = PartToEdit(SignalType::State, Redraw::Diagrams);
    return part && part->SetStateAt(x, marker, text);
}

bool CQZSignal::SetBarData(int index, double y, const std::string& text) {
    CQZSignalPart* part = PartToEdit(SignalType::Bar, Redraw::Diagrams);
    return part && part->SetBarData(index, text, y);
}

bool CQZSignal::SetData(int index, double x, double y) {
    CQZSignalPart* part = PartToEdit(SignalType::Sampled, Redraw::Strip);
    return part && part->SetPoint(index, x, ToStored(y));
}

bool CQZSignal::InsertData(int index, double x, double y) {
    CQZSignalPart* part = PartToEdit(SignalType::Sampled, Redraw::Strip);
    return part && part->InsertPoint(index, x, ToStored(y));
}

bool CQZSignal::RemoveData(int index) {
    CQZSignalPart* part = PartToEdit(SignalType::Sampled, Redraw::Strip);
    return part && part->RemovePoint(index);
}

std::optional<int> CQZSignal::InsertDataBlock(int index, SampleRows rows) {
    CQZSignalPart* part = PartToEdit(SignalType::Sampled, Redraw::Strip);
    std::vector<double> buffer;
    return part ? part->InsertDataBlock({rows.x, ToStored(rows.y, buffer)}, index) : std::nullopt;
}

std::optional<int> CQZSignal::MergeDataBlock(SampleRows rows) {
    // The test is whether an index came back, so a block inserted at 0 counts as success. The
    // caller gets the result of the sort, not that index.
    return InsertDataBlock(-1, rows) ? std::optional(m_parts.front()->SortByX()) : std::nullopt;
}

std::optional<int> CQZSignal::ReplaceDataBlock(SampleRows rows, std::span<const double> targets) {
    CQZSignalPart* part = PartToEdit(SignalType::Sampled, Redraw::Strip);
    return part ? part->ReplaceDataBlock(rows, targets) : std::nullopt;
}

std::optional<int> CQZSignal::RemoveDataBlock(int first, int last) {
    CQZSignalPart* part = PartOf(SignalType::Sampled);
    return part ? part->RemoveDataBlock(first, last) : std::nullopt;
}

/// Part 0, with a redraw request, if the signal has this type; else null.
CQZSignalPart* CQZSignal::PartToEdit(SignalType type, Redraw level) {
    // The request comes before the edit, so an edit that the part then refuses has asked for a
    // redraw too.
    if (m_type == type)
        RequestRedraw(level);
    return PartOf(type);
}

// Steps and boundaries must match exactly, without tolerance. A step of 0 matches nothing, not
// even itself.
bool CQZSignal::HasLayoutOf(const CQZSignal& other) const {
    const auto haveSameStep = [](const Owned<CQZSignalPart>& a, const Owned<CQZSignalPart>& b) {
        return a->GetDeltaX() == b->GetDeltaX() && a->GetDeltaX() != 0;
    };
    return m_boundaries == other.m_boundaries && std::ranges::equal(m_parts, other.m_parts, haveSameStep);
}

// Adds formulas by stringing their terms together, with sign and output factor folded into each
// copied amplitude: amplitude 2, sign -1 and factor 3 give -6. Returns null if there would be too
// many terms.
Owned<CQZSignalPart> CQZSignal::JoinFormulas(int index, std::span<const Operand> operands) const {
    std::vector<FORMEL> terms;
    for (const Operand& operand : operands) {
        for (const FORMEL& term : operand.Part(index).GetFormula())
            terms.emplace_back(term).amplitude *= operand.sign * operand.Part(index).GetOutputFactor();
    }
    if (CountOf(terms) > kMaxJoinedTerms)
        return {};
    return MakeOwned<CQZSignalPart>(m_owner, operands.front().Part(index).GetDeltaX(), std::move(terms));
}

Owned<CQZSignalPart> CQZSignal::AddUpSamples(int index, std::span<const Operand> operands) const {
    const CQZSignal& layout = operands.front().signal;
    const double step = layout.GetPartDeltaX(index);
    auto part = MakeOwned<CQZSignalPart>(m_owner, PartType::Equidistant);
    part->SetDeltaX(step);
    // Counts both ends: length 10 and step 1 give 11 points. The tolerance keeps a length of
    // 9.9999 from losing the last one.
    const double count = std::floor(layout.PartLength(index) / step + kBoundaryTolerance) + 1;
    // A part without a usable grid or length yields an empty part, which Combine accepts; null
    // would make it fail.
    if (!part->HasUsableGrid() || !(count > 0))
        return part;

    const auto isTooShort = [&](const Operand& operand) {
        // Points beyond an operand's stored count are taken as computed. With 11 points and 4
        // stored, 7 must fit the limit; a formula part stores none by Count, so all 11 must.
        return count - operand.Part(index).Count() > operand.Part(index).MaxComputedPoints(layout.GetNumParts());
    };
    if (count > kMaxSamples || std::ranges::any_of(operands, isTooShort))
        return {};
    std::vector<double> values(Saturate(count));
    for (const Operand& operand : operands) {
        for (int i = 0; i < CountOf(values); ++i)
            values[i] += operand.sign * *operand.Part(index).PeekValueAt(i * step);
    }
    return part->AppendNext(values) ? std::move(part) : Owned<CQZSignalPart>();
}

// Replaces this signal by the signed sum of the operands. An operand may be this very signal, so
// all parts are built and the boundaries copied before RemoveAllData. Every failure returns before
// that point and leaves the signal as it was.
bool CQZSignal::Combine(std::initializer_list<Operand> operands) {
    const CQZSignal& first = operands.begin()->signal;
    const auto fits = [&](const Operand& operand) { return operand.signal.HasLayoutOf(first); };
    if (!first.PartOf(SignalType::Composite) || !std::all_of(operands.begin() + 1, operands.end(), fits))
        return false;

    std::vector<Owned<CQZSignalPart>> parts;
    for (int index = 0; index < first.GetNumParts(); ++index) {
        const auto isFormula = [&](const Operand& o) { return o.Part(index).GetType() == PartType::Formula; };
        // The result stays a formula only if every operand has one here; a single sampled operand
        // turns this part into samples.
        const bool formulas = std::ranges::all_of(operands, isFormula);
        if (!parts.emplace_back(formulas ? JoinFormulas(index, operands) : AddUpSamples(index, operands)))
            return false;
        parts.back()->SetDrawDiscrete(first.m_look.drawDiscrete);
    }
    std::vector<double> boundaries = first.m_boundaries;

    RemoveAllData();
    m_type = SignalType::Composite;
    m_parts = std::move(parts);
    m_boundaries = std::move(boundaries);
    m_xBegin = first.m_xBegin;
    m_xEnd = first.m_xEnd;
    m_deltaX = first.m_deltaX;
    m_look.drawDiscrete = first.m_look.drawDiscrete;
    return true;
}
