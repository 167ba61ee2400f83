#pragma once

#include "chart/diagram/QZDiagram.h"

// The steps of ArrangeDiagrams that work within the rectangle of one diagram.

/// Measures the title and the axes, places the Y axes and leaves the rest to the plot.
void CalcPlotRect(CQZDiagram& diagram, const IDiagramDevice& device);

/// The Y axes move with the edge that they stand at.
void SetPlotEdges(CQZDiagram& diagram, int left, int right);

/// Takes the room for the legend, if there is one, off the bottom of the plot.
void CalcLegendSize(CQZDiagram& diagram, const IDiagramDevice& device);
