#pragma once

#include "chart/diagram/drawing/Painting.h"

// The steps of drawing a diagram that has been laid out. They expect a transparent background and R2_COPYPEN, and may
// leave any stock pen or brush, chart font and text alignment behind. An index is that of a shown signal.

/// Also records the rectangle and the cell of each entry.
void DrawLegend(CDC& dc, CQZDiagram& diagram, Color background);
/// Grid lines, zero lines, axis lines and tick marks.
void DrawGrid(CDC& dc, CQZDiagram& diagram, Strip strip);
/// The titles and labels of the axes. Those that stand in for a legend become the entries of their signals.
void DrawAxes(CDC& dc, CQZDiagram& diagram);
/// The visible signals with their comments and the grid, each at its Z order, clipped to the plot.
void DrawSignals(CDC& dc, CQZDiagram& diagram, Strip strip);
/// A line at each state of each state signal of the control.
void DrawEventLines(CDC& dc, CQZDiagram& diagram);

// The steps of DrawSignals.

/// A sampled, composite, XY or band signal.
void DrawCurve(CDC& dc, CQZDiagram& diagram, int index, Strip strip);
/// Rows count from the bottom.
void DrawBinarySignal(CDC& dc, CQZDiagram& diagram, int index, int row);
void DrawStateSignal(CDC& dc, CQZDiagram& diagram, int index);
/// The bars of a signal, in one of the slots that each category has side by side; they count from the left.
void DrawTextSignal(CDC& dc, CQZDiagram& diagram, int index, int slot, int slotCount);
void DrawComments(CDC& dc, CQZDiagram& diagram, int index);
