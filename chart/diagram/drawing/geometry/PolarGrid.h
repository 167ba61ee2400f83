#pragma once

#include <array>
#include <vector>

#include "chart/diagram/drawing/geometry/PlotMapping.h"

struct PolarGrid {
    std::vector<CRect> circles;  ///< Their normalised boxes.
    /// The radial lines, and chords of the circles that are too large for a device to draw; all clipped to the plot.
    std::vector<std::array<CPoint, 2>> lines;
};

/// Circles `step` apart around the origin, unless they would lie closer than a pixel, and a radial line every `angle`
/// degrees except along the axes. The mapping is linear.
PolarGrid MakePolarGrid(const PlotMapping& mapping, ValuePoint origin, double step, double angle);
