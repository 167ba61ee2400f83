#pragma once

#include <optional>
#include <vector>

#include "chart/diagram/drawing/geometry/PlotMapping.h"

class CQZSignal;

/// The pixels of a column from top down to bottom, both included.
struct Stroke {
    int x = 0;
    int top = 0;
    int bottom = 0;

    bool operator==(const Stroke&) const = default;
};

/// A curve reduced to the extremes of each column. Neighbouring strokes share a value, so they join.
struct CompressedCurve {
    std::vector<Stroke> strokes;
    /// Stretches that are constant, or swing to and fro within a column. All four edges are included.
    std::vector<CRect> bands;
};

/// A compressed curve as the screen showed it, with what placed it there. The hit test measures against it, so that
/// its cost does not grow with the record.
struct DrawnColumns {
    CRect plot;
    AxisScale x;
    AxisScale y;
    double unitFactor = 1;
    CompressedCurve curve;
};

/// Compresses a composite signal on linear axes over a range of X, with `columns` across the whole plot. None when a
/// column would hold fewer than two samples.
std::optional<CompressedCurve> CompressCurve(CQZSignal& signal, ValueRange range, const PlotMapping& mapping,
                                             int columns);
