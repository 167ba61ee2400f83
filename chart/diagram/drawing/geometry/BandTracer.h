#pragma once

#include <functional>
#include <span>

#include "chart/diagram/drawing/geometry/PlotMapping.h"

class CQZSignal;

/// Where the area between two curves is filled. Any other code fills nothing.
enum class FillMode : short { Between = 0, FirstAbove = 1, FirstBelow = 2 };

using PolygonSink = std::function<void(std::span<const CPoint>)>;

/// Gives the area between two sampled or composite signals over a range of X as polygons, one for each step from a
/// point of either to the next. They reach one unit beyond the plot at most, and have no width where points crowd.
void TraceBand(CQZSignal& first, CQZSignal& second, FillMode mode, ValueRange range, const PlotMapping& mapping,
               const PolygonSink& sink);
