/*
 * Finds the place in a signal that a cursor should snap to, by a search suited to the kind of
 * signal. Each search looks for the neighbours on both sides of x and lets NearerOf or Nearer
 * choose. Sorted samples are bisected, composite signals are read from a little before x, and
 * states and edges are looked up by index. XY signals have no order in X to use, so all their
 * points are visited. Several searches move the iterator of the signal or its part, so a caller in
 * the middle of an iteration loses its place.
 */
#include "chart/diagram/interaction/SampleSearch.h"

#include <algorithm>
#include <cmath>

namespace {

/// Clients can change the type of a part under its signal.
CQZSignalPart* PartOfType(const CQZSignal& signal, int index, PartType type) {
    CQZSignalPart* part = signal.GetPart(index);
    return part && part->GetType() == type ? part : nullptr;
}

double Nearer(double x, double previous, double next) {
    return std::abs(next - x) <= std::abs(x - previous) ? next : previous;
}

/// The nearer of two neighbours, either of which may be missing.
std::optional<double> NearerOf(double x, std::optional<double> previous, std::optional<double> next) {
    if (previous && next)
        return Nearer(x, *previous, *next);
    return previous ? previous : next;
}

// Reads on until the first point beyond x, so previous ends as the last one at or before it. If
// the points run out first, that last one is the answer.
std::optional<double> NearestOnGrid(CQZSignal& signal, double x) {
    if (!signal.GetPart(signal.FindPartIndex(x)))
        return std::nullopt;
    SeekBefore(signal, x);
    std::optional<double> previous;
    while (const auto point = signal.GetNextPoint()) {
        if (point->x > x)
            return NearerOf(x, previous, point->x);
        previous = point->x;
    }
    return previous;
}

/// The first two neighbours that enclose x decide.
std::optional<double> NearestSample(const CQZSignal& signal, double x) {
    const CQZSignalPart* part = PartOfType(signal, 0, PartType::Sampled);
    if (!part)
        return std::nullopt;
    const std::optional<int> first = FindFirstPointFrom(*part, x);
    // With ascending points only the pair around x needs a look, so the loop runs once, or not at
    // all when every point lies below x. Otherwise it scans from the start.
    const int end = first ? std::min(*first + 1, part->Count()) : part->Count();
    for (int index = first.value_or(0); index < end; ++index) {
        const double next = part->PointAt(index).x;
        // The first point is its own predecessor, so an x before it matches nothing.
        const double previous = part->PointAt(std::max(index - 1, 0)).x;
        // The last case accepts a falling pair, which occurs when the samples are out of order.
        if (next == x || (previous < x && x < next) || (next < x && x < previous))
            return Nearer(x, previous, next);
    }
    return std::nullopt;
}

std::optional<double> StateX(CQZSignalPart& part, int index) {
    const auto point = part.GetPointByIndex(index);
    return point ? std::optional(point->x) : std::nullopt;
}

std::optional<double> NearestState(const CQZSignal& signal, double x) {
    CQZSignalPart* part = PartOfType(signal, 0, PartType::State);
    if (!part)
        return std::nullopt;
    const int next = part->UpperBound(x);
    return NearerOf(x, StateX(*part, next - 1), StateX(*part, next));
}

std::optional<double> EdgeX(CQZSignalPart& part, int index) {
    // Seeking one before the index makes the following read return the edge at the index itself.
    // For a negative index the result of that read is dropped.
    part.Seek(index - 1);
    const auto edge = part.GetNextBinaryPoint();
    return edge && index >= 0 ? std::optional(edge->x) : std::nullopt;
}

std::optional<double> NearestEdge(const CQZSignal& signal, int partIndex, double x) {
    CQZSignalPart* part = PartOfType(signal, partIndex, PartType::Binary);
    if (!part)
        return std::nullopt;
    const int next = part->UpperBound(x);
    return NearerOf(x, EdgeX(*part, next - 1), EdgeX(*part, next));
}

// The edges of both parts compete, and the reference part wins when they are equally far away.
std::optional<double> NearestBinaryEdge(const CQZSignal& signal, double x) {
    return NearerOf(x, NearestEdge(signal, kValuePart, x), NearestEdge(signal, kReferencePart, x));
}

std::optional<double> HeldInside(std::optional<double> x, ValueRange range) {
    return x ? std::optional(range.Clamp(*x)) : std::nullopt;
}

}  // namespace

std::optional<int> FindFirstPointFrom(const CQZSignalPart& part, double x) {
    // An output factor that is not positive would reverse or collapse the order of X in XY mode.
    // The negated comparison also rejects NaN.
    if (part.GetType() != PartType::Sampled || !part.IsSorted() ||
        (part.GetXYDiagramMode() && !(part.GetOutputFactor() > 0)))
        return std::nullopt;
    // The part's own bisections take stored X, which offset and output factor move.
    int low = 0;
    int high = part.Count();
    // Points before low are below x and points from high on are not. For X of 1, 3, 3, 7 a search
    // for 3 ends at index 1, the first of the equals, and a search for 8 at 4, the count.
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (part.PointAt(middle).x < x)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// GetValueAt is called only for where it leaves the iterator; its value is dropped. The two steps
// of the part's spacing leave room for a point before x.
void SeekBefore(CQZSignal& signal, double x) {
    signal.GetValueAt(x - 2 * signal.GetPartDeltaX(signal.FindPartIndex(x)));
}

std::optional<double> FindNearestSampleX(CQZSignal& signal, double x, ValueRange drawn) {
    switch (signal.GetSignalType()) {
    case SignalType::Composite:
        return HeldInside(NearestOnGrid(signal, x), drawn);
    case SignalType::Sampled:
        return HeldInside(NearestSample(signal, x), drawn);
    case SignalType::State:
        // Here x itself must be in the drawn range, but the state found is not clamped: with 10 to
        // 20 drawn, a state at 9 can be returned for 10.2.
        return drawn.Contains(x) ? NearestState(signal, x) : std::nullopt;
    case SignalType::Binary:
        return drawn.Contains(x) ? NearestBinaryEdge(signal, x) : std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<double> FindNearestXYParameter(CQZSignal& signal, ValuePoint target, ValueRange xRange,
                                             ValueRange yRange) {
    std::optional<double> parameter;
    double best = HUGE_VAL;
    for (auto point = signal.GetFirstXYPoint(); point; point = signal.GetNextXYPoint()) {
        // The distance is taken in axis values, not pixels, so the axis with the larger numbers
        // weighs more. The strict comparison below keeps the first of equally near points and
        // skips a NaN distance.
        const double distance = std::hypot(point->x - target.x, point->y - target.y);
        if (xRange.Contains(point->x) && yRange.Contains(point->y) && distance < best) {
            best = distance;
            parameter = point->t;
        }
    }
    return parameter;
}
