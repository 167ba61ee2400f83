#pragma once

#include "chart/control/model/tests/BareChart.h"

/// Lays the chart out, traces its curves as a paint does, points at it, zooms, exports it, and stores and loads it.
void UseChart(CBareChart& chart);
