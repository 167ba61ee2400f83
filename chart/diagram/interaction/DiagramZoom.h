#pragma once

#include "chart/diagram/QZDiagram.h"

// Zooming with the mouse, in logical units. Nothing here requests a redraw.

enum class Zoom { In, Out };

/// Halves or doubles the span of the axis under the point; false when there is none. The control hands a new X range
/// on to the other diagrams.
bool ZoomY(CQZDiagram& diagram, CPoint point, Zoom zoom);

/// Zooms to a rubber band: in X for all diagrams, and in Y when the band lies inside this one. False when the band
/// covers none of the plot's width.
bool ZoomToRect(CQZDiagram& diagram, const CRect& band);

/// Widens the drawn range of the X axis or of a Y axis that is coupled to it, until both have the same scale.
void FitEqualScaleAxes(CQZDiagram& diagram, const IDiagramDevice& device);
