/*
 * Feeds the points of a signal to a consumer, with a gap where the line has to break. The type of
 * the signal chooses the walk: sampled parts are read by index and thinned out to a few points per
 * pixel column when they are dense, composite signals are iterated from the value at their start,
 * and XY signals are given point by point. Points pass through Add, which turns an invalid X into
 * a gap and remembers the last Y, on which the thinning relies.
 */
#include "chart/diagram/drawing/geometry/CurveWalk.h"

#include <vector>

#include "chart/objects/signal/QZSignal.h"

namespace {

/// The most that a reduced column gives.
constexpr int kPointsPerColumn = 4;

/// The first index from `low` up to `high` whose X is not below x. The cost grows with its distance from `low` only.
int FindNearby(const CQZSignalPart& part, double x, int low, int high) {
    for (int step = 1; low < high; step = std::min(2 * step, kMaxSamples)) {
        // The step doubles until it overshoots, and then halving the rest takes over. From 100
        // with the answer at 110 and a distant end, the probes are 101, 104, 109, 118, 114, 112,
        // 111 and 110. X has to ascend.
        const int probe = low + std::min(step, (high - low) / 2);
        if (part.PointAt(probe).x < x)
            low = probe + 1;
        else
            high = probe;
    }
    return low;
}

class CCurveWalker {
public:
    CCurveWalker(CQZSignal& signal, ValueRange range, const CAxisMapping& xMapping, ICurveConsumer& consumer)
        : m_signal(signal), m_range(range), m_xMapping(xMapping), m_consumer(consumer) {}

    void WalkSampled();
    void WalkComposite(CurveEnd end);
    void WalkXY();

private:
    void WalkSorted(const CQZSignalPart& part);
    void WalkColumns(const CQZSignalPart& part, int first, int end);
    void AddColumn(const CQZSignalPart& part, int first, int end);
    bool IsSeamless(const CQZSignalPart& part, int index) const;
    void AddSamples(const CQZSignalPart& part, int first, int end);
    void SkipZeros(double x);
    void Add(ValuePoint point, bool isSample);
    std::vector<ValueRange> TooFineSpans() const;
    ValuePoint Probe(ValueRange span);
    std::vector<double> SortedInvalidX() const;
    bool IsAtSample() const { return !m_signal.GetDrawDiscrete() || m_signal.IsSamplePoint(); }

    CQZSignal& m_signal;
    ValueRange m_range;
    const CAxisMapping& m_xMapping;
    ICurveConsumer& m_consumer;
    // Of the last point given to Add; decides which extreme of a column comes first.
    double m_lastY = 0;
};

void CCurveWalker::WalkSampled() {
    for (int index = 0; index < m_signal.GetNumParts(); ++index) {
        const CQZSignalPart& part = *m_signal.GetPart(index);
        if (part.GetType() != PartType::Sampled)
            continue;
        if (index > 0)
            m_consumer.AddGap();
        if (part.IsSorted() && !part.ScalesX())
            WalkSorted(part);
        else
            AddSamples(part, 0, part.Count());
    }
}

void CCurveWalker::WalkSorted(const CQZSignalPart& part) {
    // One sample more on each side carries the line to the edges.
    const int first = std::max(part.LowerBound(m_range.min - part.GetXOffset()) - 1, 0);
    const int end = std::min(part.UpperBound(m_range.max - part.GetXOffset()) + 1, part.Count());
    const double columns = m_xMapping.ToPixel(m_range.max) - m_xMapping.ToPixel(m_range.min);
    // At a width of 500 pixels, thinning sets in above 2000 samples. On a logarithmic axis they
    // are all handed on.
    if (!m_xMapping.IsLogarithmic() && end - first > kPointsPerColumn * columns)
        WalkColumns(part, first, end);
    else
        AddSamples(part, first, end);
}

void CCurveWalker::WalkColumns(const CQZSignalPart& part, int first, int end) {
    const std::vector<double> invalidX = SortedInvalidX();
    while (first < end) {
        const double x = part.PointAt(first).x;
        // The right edge of the pixel column: a sample at pixel 12.3 belongs to column 12, which
        // ends at 12.5.
        const double columnEnd = m_xMapping.ToValue(std::rint(m_xMapping.ToPixel(x)) + 0.5);
        // Searching from first + 1 makes each round take at least one sample, so the loop moves
        // on.
        const int next = FindNearby(part, columnEnd, first + 1, end);
        const auto invalid = std::ranges::lower_bound(invalidX, x);
        // An invalid X in the column has to reach Add by itself, or the extremes would bridge its
        // gap.
        if (next - first <= kPointsPerColumn || (invalid != invalidX.end() && *invalid <= columnEnd))
            AddSamples(part, first, next);
        else
            AddColumn(part, first, next);
        first = next;
    }
}

/// The line snakes from extreme to extreme, so that it covers each column only once.
void CCurveWalker::AddColumn(const CQZSignalPart& part, int first, int end) {
    // Where the join would show, the line enters at the true first sample. The column before tests
    // the same index at its end, so both sides agree.
    if (!IsSeamless(part, first))
        AddSamples(part, first, first + 1);
    if (const ValueRange range = part.GetRangeOfPoints(first, end); !range.IsEmpty()) {
        const double x = part.PointAt(first + (end - first) / 2).x;
        // Begins with the nearer extreme. With a last Y of 8 and a range from 0 to 10 the order is
        // 10, 0; a next range from 1 to 9 then gives 1, 9.
        const bool downward = m_lastY > (range.min + range.max) / 2;
        Add({x, downward ? range.max : range.min}, true);
        Add({x, downward ? range.min : range.max}, true);
    }
    if (!IsSeamless(part, end))
        Add(part.PointAt(end - 1), true);
}

/// Whether a valid sample follows another within a pixel, so that it does not show where the line between them runs.
bool CCurveWalker::IsSeamless(const CQZSignalPart& part, int index) const {
    if (index == 0 || index == part.Count())
        return false;
    const ValuePoint before = part.PointAt(index - 1);
    const ValuePoint after = part.PointAt(index);
    return !std::isnan(before.y + after.y) && m_xMapping.ToPixel(after.x) - m_xMapping.ToPixel(before.x) < 1;
}

void CCurveWalker::AddSamples(const CQZSignalPart& part, int first, int end) {
    for (int index = first; index < end; ++index) {
        const ValuePoint sample = part.PointAt(index);
        // Draws a step: between samples (1, 5) and (2, 8) the corner is (2, 5), which does not
        // count as a sample and so gets no marker.
        if (m_signal.GetDrawDiscrete() && index > 0)
            Add({sample.x, part.PointAt(index - 1).y}, false);
        Add(sample, true);
    }
}

void CCurveWalker::WalkComposite(CurveEnd end) {
    // A curve begins where its signal does: to the left of it no part holds a value, and a line from 0 would draw one.
    ValuePoint last = {std::min(std::max(m_range.min, m_signal.GetXBegin()), m_signal.GetXEnd()), 0};
    last.y = *m_signal.GetValueAt(last.x);
    Add(last, false);
    const std::vector<ValueRange> tooFine = TooFineSpans();
    auto nextTooFine = tooFine.begin();
    while (const auto point = m_signal.GetNextPoint()) {
        // The point only announces the span; the probes take its place and start at the beginning
        // of the span.
        if (nextTooFine != tooFine.end() && point->x >= nextTooFine->min) {
            last = Probe(*nextTooFine++);
            // Leaves the loop rather than the method, so that the last value can still be held.
            if (last.x >= std::min(m_range.max, m_signal.GetXEnd()))
                break;
            continue;
        }
        // The negated test also stops at a NaN X. The line is carried to the end of the range
        // instead of to the point beyond it.
        if (!(point->x <= m_range.max)) {
            Add({m_range.max, *m_signal.PeekValueAt(m_range.max)}, false);
            return;
        }
        // The iteration has no corner before the end of a part.
        if (m_signal.GetDrawDiscrete() && point->x != last.x && point->y != last.y)
            Add({point->x, last.y}, false);
        last = *point;
        Add(last, IsAtSample());
        SkipZeros(last.x);
    }
    if (end == CurveEnd::HoldLastValue)
        Add({m_range.max, last.y}, false);
}

/// The zeros behind the samples of a part make one straight line, however many of them a file announces.
void CCurveWalker::SkipZeros(double x) {
    const int index = m_signal.FindPartIndex(x);
    CQZSignalPart* part = m_signal.GetPart(index);
    // Skipping waits until the samples are used up. It is ruled out where each zero may need a
    // marker or may lie on an invalid X.
    if (!part || part->NextIndex() <= part->Count() || m_signal.IsMarkerVisible() || m_signal.GetNumInvalidX() > 0)
        return;
    const std::span<const double> boundaries = m_signal.GetPartBoundaries();
    part->SkipPointsBefore(std::min(m_range.max, boundaries[index + 1]) - boundaries[index]);
}

/// In ascending order.
std::vector<ValueRange> CCurveWalker::TooFineSpans() const {
    std::vector<ValueRange> spans;
    const std::span<const double> boundaries = m_signal.GetPartBoundaries();
    for (int index = 0; index < m_signal.GetNumParts(); ++index) {
        const CQZSignalPart& part = *m_signal.GetPart(index);
        // For a part outside the range the span comes out reversed, and its negative length does
        // not pass as too fine.
        const ValueRange span = {std::max(boundaries[index], m_range.min),
                                 std::min(boundaries[index + 1], m_range.max)};
        if (IsGridTooFine(part, span))
            spans.push_back(span);
    }
    return spans;
}

/// Returns the last point, from which the iteration goes on.
ValuePoint CCurveWalker::Probe(ValueRange span) {
    constexpr int kProbes = 4096;
    ValuePoint point;
    // Both ends are included, which makes 4097 points and lets the walk go on from the exact end
    // of the span.
    for (int probe = 0; probe <= kProbes; ++probe) {
        point.x = std::lerp(span.min, span.max, static_cast<double>(probe) / kProbes);
        point.y = *m_signal.GetValueAt(point.x);
        Add(point, false);
    }
    return point;
}

void CCurveWalker::WalkXY() {
    // The range is not applied here, so points outside it are handed on too.
    for (auto point = m_signal.GetPointByIndex(-1); point; point = m_signal.GetNextPoint())
        Add(*point, IsAtSample());
}

void CCurveWalker::Add(ValuePoint point, bool isSample) {
    m_lastY = point.y;
    if (m_signal.IsInvalidX(point.x))
        m_consumer.AddGap();
    else
        m_consumer.AddPoint(point, isSample);
}

std::vector<double> CCurveWalker::SortedInvalidX() const {
    std::vector<double> values;
    for (int index = 0; index < m_signal.GetNumInvalidX(); ++index) {
        // NaN has no place in an order, so it would upset the sort and the search in WalkColumns.
        if (const double x = m_signal.GetInvalidX(index); !std::isnan(x))
            values.push_back(x);
    }
    std::ranges::sort(values);
    return values;
}

}  // namespace

bool IsGridTooFine(const CQZSignalPart& part, ValueRange span) {
    // A grid of 0 does not count as too fine, and multiplying avoids dividing by a tiny one.
    return part.GetType() == PartType::Formula && part.GetDeltaX() > 0 &&
           span.max - span.min > kMaxSamples * part.GetDeltaX();
}

void WalkCurve(CQZSignal& signal, ValueRange range, const CAxisMapping& xMapping, CurveEnd end,
               ICurveConsumer& consumer) {
    CCurveWalker walker(signal, range, xMapping, consumer);
    switch (signal.GetSignalType()) {
    case SignalType::Sampled:
        return walker.WalkSampled();
    case SignalType::Composite:
        return walker.WalkComposite(end);
    case SignalType::XY:
        return walker.WalkXY();
    default:
        return;
    }
}
