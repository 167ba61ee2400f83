#pragma once

#include "chart/diagram/QZDiagram.h"

// Setting the ranges of a diagram's axes. Nothing here requests a redraw.

/// For the diagram and for every other one of its control but the XY diagrams.
void SetXRangeAll(CQZDiagram& diagram, double begin, double end);

/// False for a bad index, and in binary and state diagrams.
bool SetYAxisRange(CQZDiagram& diagram, double begin, double end, int index);

/// Fits the Y axes from that index on to the values of their signals in the X range.
void AutoScaleYAxesFrom(CQZDiagram& diagram, int first);
/// Fits the axes with AutoScaling. False without signals, and in binary and state diagrams.
bool AutoScaleYAxes(CQZDiagram& diagram);
/// Likewise, the axes with AutoScaling or EnableZooming.
bool RezoomYAxes(CQZDiagram& diagram);
/// Fits the X axis of an XY diagram to its signals. False for other diagrams and without a visible signal.
bool RezoomXYXAxis(CQZDiagram& diagram);
