#pragma once

#include <optional>
#include <vector>

#include "chart/diagram/drawing/geometry/PlotMapping.h"

// Keeps coordinates drawable. A plot has its top above its bottom, and its edges belong to it.

struct Segment {
    PlotPoint from;
    PlotPoint to;

    bool operator==(const Segment&) const = default;
};

/// Allows for the rounding error of a value that lies on an end of its axis.
bool IsInPlot(PlotPoint point, const CRect& plot);

/// The nearest pixel that lies at most one unit outside the plot. NaN counts as very low.
CPoint RoundClampPoint(PlotPoint point, const CRect& plot);

/// Where the segment meets a horizontal line; none when it does not, or runs along it.
std::optional<double> GetXAtY(const Segment& segment, double y);
/// Where the segment meets a vertical line; none when it does not, or runs along it.
std::optional<double> GetYAtX(const Segment& segment, double x);

/// The part of the segment inside the plot; none when it lies outside.
std::optional<Segment> ClipSegment(const Segment& segment, const CRect& plot);

/// For a segment that misses the plot: the corners, one unit outside, that it passes on its way. An outline through
/// them runs around the plot instead of across it.
std::vector<CPoint> GetDetourPoints(const Segment& segment, const CRect& plot);
