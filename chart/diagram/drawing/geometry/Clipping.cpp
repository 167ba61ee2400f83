/*
 * Cuts segments at the edges of the plot and turns pixel positions into integers that stay within
 * one unit of it. Clipping looks for the entry from one end and then from the other; a segment
 * that misses the plot can instead be led around it by its corners. Crossings with horizontal and
 * vertical lines share one interpolation, which swaps the axes for the vertical ones.
 */
#include "chart/diagram/drawing/geometry/Clipping.h"

namespace {

enum class Side { Above, Below, Left, Right };

PlotPoint Transposed(PlotPoint point) {
    return {point.y, point.x};
}

int RoundClamp(double value, int low, int high) {
    const int lowest = SubtractCoordinates(low, 1);
    return std::isnan(value) ? lowest : std::max(lowest, std::min(RoundToInt(value), AddCoordinates(high, 1)));
}

/// The first point of the segment that lies in the plot.
std::optional<PlotPoint> FindEntry(const Segment& segment, const CRect& plot) {
    const PlotPoint from = segment.from;
    if (IsInPlot(from, plot))
        return from;

    // Only the edges that face the start can be entered. With a plot from 0 to 100, a segment from
    // (-20, 110) to (30, 10) meets the top at X -15, which is outside, and then the left edge at Y
    // 70.
    if (from.y > plot.top || from.y < plot.bottom) {
        const double y = from.y > plot.top ? plot.top : plot.bottom;
        if (const auto x = GetXAtY(segment, y); x && IsInPlot({*x, y}, plot))
            return PlotPoint{*x, y};
    }
    if (from.x > plot.right || from.x < plot.left) {
        const double x = from.x > plot.right ? plot.right : plot.left;
        if (const auto y = GetYAtX(segment, x); y && IsInPlot({x, *y}, plot))
            return PlotPoint{x, *y};
    }
    // Catches an end that is in the plot only by the tolerance, where the segment stops just short
    // of the edge.
    return IsInPlot(segment.to, plot) ? std::optional(segment.to) : std::nullopt;
}

PlotPoint CenterOf(const CRect& plot) {
    return {(plot.left + static_cast<double>(plot.right)) / 2, (plot.top + static_cast<double>(plot.bottom)) / 2};
}

/// The edge through which the centre of the plot sees the point.
Side SideOf(PlotPoint point, const CRect& plot) {
    const PlotPoint center = CenterOf(plot);
    const double dx = point.x - center.x;
    const double dy = point.y - center.y;
    // Compares the offsets in proportion to the plot without dividing. At 200 by 100, an offset of
    // (150, 60) gives 7500 against 6000, so the right side; a tie goes to left or right.
    if (std::abs(dx) * (plot.top - center.y) >= std::abs(dy) * (plot.right - center.x))
        return dx > 0 ? Side::Right : Side::Left;
    return dy > 0 ? Side::Above : Side::Below;
}

bool IsBeside(Side side) {
    return side == Side::Left || side == Side::Right;
}

/// The corner between two adjacent sides.
CPoint CornerOf(Side a, Side b, const CRect& plot) {
    const CRect outside = plot.Inflated(1, -1);
    return {a == Side::Left || b == Side::Left ? outside.left : outside.right,
            a == Side::Above || b == Side::Above ? outside.top : outside.bottom};
}

/// The side on which a segment passes the plot on its way from one side to the opposite one.
Side PassingSide(const Segment& segment, Side start, const CRect& plot) {
    const PlotPoint center = CenterOf(plot);
    if (IsBeside(start))
        return GetYAtX(segment, center.x).value_or(center.y) >= center.y ? Side::Above : Side::Below;
    return GetXAtY(segment, center.y).value_or(center.x) < center.x ? Side::Left : Side::Right;
}

}  // namespace

bool IsInPlot(PlotPoint point, const CRect& plot) {
    constexpr double kTolerance = 1e-6;
    return point.x >= plot.left - kTolerance && point.x <= plot.right + kTolerance &&
           point.y >= plot.bottom - kTolerance && point.y <= plot.top + kTolerance;
}

CPoint RoundClampPoint(PlotPoint point, const CRect& plot) {
    return {RoundClamp(point.x, plot.left, plot.right), RoundClamp(point.y, plot.bottom, plot.top)};
}

std::optional<double> GetXAtY(const Segment& segment, double y) {
    PlotPoint a = segment.from;
    PlotPoint b = segment.to;
    // The negated test also turns away a NaN y, and ends of equal Y would divide by 0.
    if (a.y == b.y || !(y >= std::min(a.y, b.y) && y <= std::max(a.y, b.y)))
        return std::nullopt;
    // Starting from the nearer end keeps the result exact however far away the other is.
    if (std::abs(b.y - y) < std::abs(a.y - y))
        std::swap(a, b);
    return a.x + (b.x - a.x) * ((y - a.y) / (b.y - a.y));
}

std::optional<double> GetYAtX(const Segment& segment, double x) {
    return GetXAtY({Transposed(segment.from), Transposed(segment.to)}, x);
}

std::optional<Segment> ClipSegment(const Segment& segment, const CRect& plot) {
    const auto entry = FindEntry(segment, plot);
    if (!entry)
        return std::nullopt;
    // The exit is the entry of the reversed segment, so the direction is kept. If rounding lets
    // only the first search succeed, the result shrinks to a point.
    return Segment{*entry, FindEntry({segment.to, segment.from}, plot).value_or(*entry)};
}

std::vector<CPoint> GetDetourPoints(const Segment& segment, const CRect& plot) {
    const Side start = SideOf(segment.from, plot);
    const Side end = SideOf(segment.to, plot);
    if (start == end)
        return {};
    // Adjacent sides share one corner; opposite sides need two and a choice of the way round.
    if (IsBeside(start) != IsBeside(end))
        return {CornerOf(start, end, plot)};
    const Side passing = PassingSide(segment, start, plot);
    return {CornerOf(start, passing, plot), CornerOf(passing, end, plot)};
}
