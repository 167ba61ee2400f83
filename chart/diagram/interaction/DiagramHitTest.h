#pragma once

#include <optional>

#include "chart/diagram/QZDiagram.h"

// What lies under a point, in logical units of the last layout.

struct HitOptions {
    bool plotOnly = false;  ///< The margins around plot and legend entries do not count as the diagram.
    bool includeNonInteractive = false;
};

/// The index of a shown signal, kWholeDiagram or kNoItem.
int HitTest(const CQZDiagram& diagram, CPoint point, HitOptions options);

/// The index of the nearest signal within the tooltip distance, among those of the highest ZOrder that have one.
std::optional<int> HitTestCurves(const CQZDiagram& diagram, CPoint point, bool includeNonInteractive);

bool HitTestXAxis(const CQZDiagram& diagram, CPoint point);
/// The index of the first axis whose line is near.
std::optional<int> HitTestYAxes(const CQZDiagram& diagram, CPoint point);
