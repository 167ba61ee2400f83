#pragma once

#include "chart/diagram/DiagramDevice.h"
#include "platform/base/Geometry.h"

class IDiagramOwner;

/// Where the parts of a diagram lie, in logical units with y pointing up. The extents of an axis' title and labels and
/// the position of a Y axis are kept by the axis.
struct DiagramLayout {
    CRect bounds = {0, 0, 1500, -700};
    CRect plot = {};  ///< Inverted when the diagram is too small for its labels.
    CRect legend = {};
    int legendColumns = 1;
    int legendRows = 0;
    int snapDistance = 0;

    int Height() const { return SubtractCoordinates(bounds.top, bounds.bottom); }
    int PlotWidth() const { return plot.Width(); }
    int PlotHeight() const { return SubtractCoordinates(plot.top, plot.bottom); }
    /// Whether there is room for signals.
    bool HasPlot() const { return PlotWidth() > 0 && PlotHeight() > 0; }
};

struct StackHeights {
    int total = 0;
    int shared = 0;  ///< The sum of the plots that are sized by RelativeSize.
};

/// Shares the height that the enabled diagrams have among them anew, stacks them from the top of the first and lays
/// each out, with one left and one right edge for all plots. With `absolute`, a diagram that would be sized by
/// RelativeSize gets its minimum height.
StackHeights ArrangeDiagrams(IDiagramOwner& owner, const IDiagramDevice& device, bool absolute);

/// Gives all diagrams the leftmost and the rightmost of their edges.
void AlignWidths(IDiagramOwner& owner);
