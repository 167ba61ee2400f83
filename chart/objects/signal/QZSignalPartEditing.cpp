// The operations that change the data of a part.

#include <algorithm>
#include <cmath>
#include <new>

#include "chart/objects/signal/QZSignalPart.h"

namespace {

/// Shell's sort. Its gaps decide the order of samples with equal X, which hosts see.
void SortPairs(std::vector<double>& x, std::vector<double>& y) {
    // The gaps must fall and end with 1: that last pass is a plain insertion sort, which orders
    // the pairs whatever the wider passes have left.
    constexpr std::size_t kGaps[] = {1391376, 463792, 198768, 86961, 33936, 13776, 4592, 1968,
                                     861,     336,    112,    48,    21,    7,     3,    1};
    for (const std::size_t gap : kGaps) {
        for (std::size_t i = gap; i < x.size(); ++i) {
            const ValuePoint moved = {x[i], y[i]};
            std::size_t at = i;
            // The strict comparison keeps equal X from passing each other within one pass, and a
            // NaN stops the shift.
            for (; at >= gap && x[at - gap] > moved.x; at -= gap) {
                x[at] = x[at - gap];
                y[at] = y[at - gap];
            }
            x[at] = moved.x;
            y[at] = moved.y;
        }
    }
}

/// Runs an edit that adds elements at an index of the arrays. When memory runs out, they are taken out again.
template <class Edit>
bool TryToAdd(CPagedArray& x, CPagedArray& y, int index, Edit edit) {
    // Each array is cut back by its own surplus, because memory can run out between the two. If X
    // grew from 10 to 15 and Y is still at 10, five elements leave X and none leaves Y.
    const int xSize = x.Size();
    const int ySize = y.Size();
    try {
        edit();
        return true;
    } catch (const std::bad_alloc&) {
        x.RemoveAt(index, x.Size() - xSize);
        y.RemoveAt(index, y.Size() - ySize);
        return false;
    }
}

/// The index of the first element that is not below the value. Values mostly arrive in order, so the end comes first.
int InsertionPoint(const CPagedArray& sorted, double value) {
    int high = sorted.Size();
    // In {1, 2, 4} the value 5 lies above the last element, so low starts at 3 and the loop is
    // skipped. The value 2 is bisected to index 1.
    int low = high > 0 && sorted[high - 1] < value ? high : 0;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (sorted[middle] < value)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// The span only refers to the value, which must outlive its use.
std::span<const double> One(const double& value) {
    return {&value, 1};
}

}  // namespace

/// As GrowStorage, for the values of a whole curve. Where memory runs out, the zeros that already pad the part would
/// show as values that the curve does not have, so the shortage is thrown for the caller to tell.
bool CQZSignalPart::GrowForValues(std::int64_t size) {
    // With the limit tested here, a false from GrowStorage can only mean a lack of memory.
    if (size > kMaxSamples)
        return false;
    if (!GrowStorage(size))
        throw std::bad_alloc();
    return true;
}

/// Pads the part's own arrays with zeros, where they are shorter.
bool CQZSignalPart::GrowStorage(std::int64_t size) {
    // The length of Y decides, as X, where the type has it, is kept equally long. A size that is
    // already reached succeeds without a change, so nothing shrinks here.
    const int oldSize = m_y.Own().Size();
    if (size <= oldSize)
        return true;
    return size <= kMaxSamples && TryToAdd(m_x.Own(), m_y.Own(), oldSize, [&] {
               if (HasX())
                   m_x.Own().SetSize(static_cast<int>(size));
               m_y.Own().SetSize(static_cast<int>(size));
           });
}

bool CQZSignalPart::InsertRows(int index, SampleRows rows) {
    const int size = m_x.Own().Size();
    // The room left is found by subtraction, so that a huge block cannot overflow the sum of the
    // sizes.
    if (index < 0 || index > size || CountOf(rows.x) > kMaxSamples - size)
        return false;
    const bool inserted = TryToAdd(m_x.Own(), m_y.Own(), index, [&] {
        m_x.Own().InsertAt(index, rows.x);
        m_y.Own().InsertAt(index, rows.y);
    });
    if (inserted)
        CheckOrder(index, index + CountOf(rows.x));
    return inserted;
}

/// Looks for disorder among the X from `first` up to `end` and their two neighbours.
void CQZSignalPart::CheckOrder(int first, int end) {
    // This method can only clear the flag. Once cleared, it stays so until a sort or the removal
    // of all samples, and further edits cost no check.
    if (!m_sorted)
        return;
    bool sorted = true;
    // Starting from minus infinity lets the first X pass. A NaN fails the comparison and so counts
    // as disorder. The previous X is carried from one run to the next.
    double previous = -std::numeric_limits<double>::infinity();
    // If 5 is inserted into {1, 3, 4} at index 2, the X from index 1 to 3 are looked at: 3, 5, 4.
    // The right neighbour reveals the disorder.
    m_x.Own().ForEachRun(std::max(first - 1, 0), std::min(end + 1, m_x.Own().Size()), [&](std::span<const double> run) {
        for (const double x : run)
            sorted &= std::exchange(previous, x) <= x;
    });
    m_sorted = sorted;
}

/// Marks the samples from `first` up to `end`, and the lines to their two neighbours.
void CQZSignalPart::MarkDirty(int first, int end) const {
    if (m_owner && m_x.Size() > 0)
        MarkDirty(m_x.Range(std::max(first - 1, 0), std::min(end + 1, m_x.Size())));
}

// The strip comes in stored X, while the owner gets X with the part's offset.
void CQZSignalPart::MarkDirty(ValueRange strip) const {
    if (m_owner && !strip.IsEmpty()) {
        m_owner->AddDirtyXRange(strip.min + m_xOffset, strip.max + m_xOffset);
        m_owner->InvalidateDirtyXRange();
    }
}

bool CQZSignalPart::SetPoint(int index, double x, double y) {
    // Taken before the growth: setting index 10 of a part with 4 samples also creates zeros at 4
    // to 9, and these too must be checked for order and redrawn.
    const int firstChanged = std::min(index, m_x.Own().Size());
    if (m_type != PartType::Sampled || index < 0 || !GrowStorage(std::int64_t{index} + 1))
        return false;
    m_x.Own().SetAt(index, x);
    m_y.Own().SetAt(index, y);
    SetIterator(m_y.Own().Size());
    CheckOrder(firstChanged, index + 1);
    MarkDirty(firstChanged, index + 1);
    return true;
}

bool CQZSignalPart::InsertPoint(int index, double x, double y) {
    if (m_type != PartType::Sampled || !InsertRows(index, {One(x), One(y)}))
        return false;
    SetIterator(m_y.Own().Size());
    MarkDirty(index, index + 1);
    return true;
}

bool CQZSignalPart::RemovePoint(int index) {
    // RemoveDataBlock would report success for an index behind the data, so that case is caught
    // first. It rejects a negative index itself.
    if (index >= m_x.Own().Size() || !RemoveDataBlock(index, index))
        return false;
    SetIterator(m_y.Own().Size());
    // After the removal, the empty stretch at the index still covers both its neighbours, which
    // are now joined by a line.
    MarkDirty(index, index);
    return true;
}

bool CQZSignalPart::SetValueAt(double x, double y) {
    if (m_type == PartType::Sampled) {
        if (!InsertRows(m_x.Own().Size(), {One(x), One(y)}))
            return false;
        SetIterator(m_y.Own().Size());
        return true;
    }

    // Rounds to the nearest grid point: with DeltaX = 0.1, an x of 0.26 gives floor(3.1) = 3.
    const double index = std::floor(x / m_deltaX + 0.5);
    // The negated comparison also turns away a NaN, which would pass a plain test for too large an
    // index.
    if (m_type != PartType::Equidistant || !HasUsableGrid() || !(index < kMaxSamples))
        return false;
    // An x more than half a step before 0 stores nothing, but still moves the iterator before the
    // first point, so that AppendNext would start at index 0.
    if (index < 0) {
        SetIterator(-1);
        return false;
    }
    if (!GrowStorage(Saturate(index) + 1))
        return false;
    m_y.Own().SetAt(Saturate(index), y);
    SetIterator(Saturate(index));
    return true;
}

bool CQZSignalPart::AppendNext(std::span<const double> values) {
    const std::int64_t first = NextIndex();
    if (m_type != PartType::Equidistant || !GrowForValues(first + std::ssize(values)))
        return false;
    // Overwrites existing samples and lengthens the part where needed. With the iterator on 4,
    // three values go to 5, 6 and 7, and the iterator ends on 7.
    m_y.Own().Write(static_cast<int>(first), values);
    SetIterator(first + std::ssize(values) - 1);
    return true;
}

void CQZSignalPart::GrowTo(double x) {
    // The index needs one element more than its number. An x beyond kMaxSamples leaves the part as
    // it is, while a lack of memory throws.
    if (m_type == PartType::Equidistant && HasUsableGrid())
        GrowForValues(Saturate(std::floor(x / m_deltaX + 0.5) + 1));
}

bool CQZSignalPart::SetBinaryValueAt(double x, short value) {
    // A NaN has no place in the ascending X that InsertionPoint bisects.
    if (m_type != PartType::Binary || std::isnan(x))
        return false;
    const int index = InsertionPoint(m_x.Own(), x);
    const double y = value;
    // An X that is already there just gets the new value; no second entry arises and the iterator
    // stays.
    if (index < m_x.Own().Size() && m_x.Own()[index] == x) {
        m_y.Own().SetAt(index, y);
        return true;
    }
    if (!InsertRows(index, {One(x), One(y)}))
        return false;
    SetIterator(index);
    return true;
}

bool CQZSignalPart::SetStateAt(double x, int marker, std::string text) {
    if (m_type != PartType::State || std::isnan(x))
        return false;
    const int index = InsertionPoint(m_x.Own(), x);
    if (index == m_x.Own().Size() || m_x.Own()[index] != x) {
        // X comes last, so that no index is ever found that the other two lack.
        m_texts.emplace(m_texts.begin() + index);
        m_markers.emplace(m_markers.begin() + index);
        m_x.Own().InsertAt(index, One(x));
        SetIterator(index);
    }
    // A new state was inserted blank and is filled here; for an existing one, only marker and text
    // change and the iterator stays.
    m_markers[index] = marker;
    m_texts[index] = std::move(text);
    return true;
}

bool CQZSignalPart::SetBarData(int index, std::string text, double y) {
    if (m_type != PartType::Bar || index < 0 || !GrowStorage(std::int64_t{index} + 1))
        return false;
    // The texts follow the length of Y. Setting bar 5 of an empty part makes six bars, of which 0
    // to 4 have the value 0 and an empty text.
    m_texts.resize(m_y.Own().Size());
    m_texts[index] = std::move(text);
    m_y.Own().SetAt(index, y);
    SetIterator(m_y.Own().Size());
    return true;
}

std::optional<int> CQZSignalPart::InsertDataBlock(SampleRows rows, int index) {
    if (index == -1)
        index = m_x.Own().Size();
    if (m_type != PartType::Sampled || !InsertRows(index, rows))
        return std::nullopt;
    const int end = index + CountOf(rows.x);
    SetIterator(end);
    if (m_owner && m_x.Own().Size() == 0)
        m_owner->InvalidateWindow();
    MarkDirty(index, end);
    return m_x.Own().Size();
}

std::optional<int> CQZSignalPart::ReplaceDataBlock(SampleRows rows, std::span<const double> targets) {
    // A NaN fails both comparisons. All targets are tested before the first write, so one bad
    // target leaves the samples untouched.
    const auto isIndex = [](double target) { return target > -1 && target < kMaxSamples; };
    if (m_type != PartType::Sampled || !std::ranges::all_of(targets, isIndex))
        return std::nullopt;
    const int oldSize = m_x.Own().Size();
    // Growing once to the largest target gives each write below an existing element. With 4
    // samples and the targets 9 and 2, the part grows to 10.
    if (!targets.empty() && !GrowStorage(Saturate(std::ranges::max(targets)) + 1))
        return std::nullopt;

    ValueRange strip = targets.empty() ? ValueRange{0, 0} : ValueRange();
    for (std::size_t row = 0; row < targets.size(); ++row) {
        const int index = Saturate(targets[row]);
        m_x.Own().SetAt(index, rows.x[row]);
        m_y.Own().SetAt(index, rows.y[row]);
        SetIterator(index);
        strip.Include(rows.x[row]);
    }
    // The order is checked only when all rows are in place. If 1, 2, 3 become 11, 12, 13, the
    // state after the first row, 11, 2, 3, would clear the flag for good.
    for (const double target : targets)
        CheckOrder(Saturate(target), Saturate(target) + 1);
    // Zeros that the growth left between the targets can break the order, too.
    CheckOrder(oldSize, m_x.Own().Size());
    MarkDirty(strip);
    return m_x.Own().Size();
}

std::optional<int> CQZSignalPart::RemoveDataBlock(int first, int last) {
    if (m_type != PartType::Sampled || first < 0 || last < first)
        return std::nullopt;
    const int size = m_x.Own().Size();
    if (first < size) {
        // With 10 samples, a removal from 8 to 20 is cut to the two samples 8 and 9.
        const int count = std::min(last, size - 1) - first + 1;
        m_x.Own().RemoveAt(first, count);
        m_y.Own().RemoveAt(first, count);
        // Taking samples out cannot disturb an order. Disorder may remain, unless nothing is left.
        m_sorted = m_sorted || count == size;
    }
    return m_x.Own().Size();
}

int CQZSignalPart::SortByX() {
    if (m_type == PartType::Sampled && !m_sorted) {
        std::vector<double> x = m_x.Own().ToVector();
        std::vector<double> y = m_y.Own().ToVector();
        SortPairs(x, y);
        m_x.Own().Write(0, x);
        m_y.Own().Write(0, y);
        // An X that is no number has no place in any order.
        m_sorted = true;
        // The flag has to be set before this call, which returns at once when it is clear. The
        // check clears it again if a NaN is among the X.
        CheckOrder(0, CountOf(x));
    }
    return m_x.Own().Size();
}
