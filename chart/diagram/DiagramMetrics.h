#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "chart/diagram/QZDiagram.h"

// The texts and measures on which layout, drawing and hit tests must agree. None of them keeps a copy of its own.

// The bits of an axis' Type that only diagrams read.
constexpr int kAxisEqualScale = 0x08;   ///< A Y axis that shows as much per millimetre as the X axis.
constexpr int kAxisTitleBeside = 0x10;  ///< The title stands beside the tick labels instead of among them.
constexpr int kAxisKeepAboveMin = 0x40;
constexpr int kAxisKeepBelowMax = 0x80;

/// As wide as the sample of a curve in the legend.
constexpr std::string_view kLegendSampleText = "XXXXXXXX";

/// A stored length, in tenths of a millimetre, in HIMETRIC.
constexpr int TenthsToHimetric(int length) {
    return Saturate(std::int64_t{length} * 10);
}

/// Unlike std::clamp, takes the bounds of an inverted plot too, and gives `low` for them.
constexpr int ClampCoordinate(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

/// Stored lengths in logical units: by the control once it has been drawn, else by the device.
CSize LengthsToLogical(const CQZDiagram& diagram, const IDiagramDevice& device, CSize lengths);

/// The indexes of the signals that get a legend entry or a row label: enabled, named and with ShowName.
std::vector<int> LabelledSignals(const CQZDiagram& diagram);

/// Label, separator and display unit; without the separator when one of the two is empty.
std::string AxisTitle(const CQZAxis& axis);
/// A value in the axis' display unit and label format.
std::string AxisLabel(const CQZAxis& axis, double value);
/// The client's label of the whole number on the X axis of text points; null when the number itself is shown.
const std::string* CategoryLabel(const CQZDiagram& diagram, double category);

/// The side bits of the X axis, which may be invalid. Binary diagrams have it at the bottom whatever they say.
int XAxisSide(const CQZDiagram& diagram);
/// Where the line of the X axis runs; at the bottom of the plot for an invalid side.
int XAxisLineY(const CQZDiagram& diagram);
/// Where the line of a Y axis runs: through the origin, held inside the plot, or at its position from the layout.
int YAxisLineX(const CQZDiagram& diagram, const CQZAxis& axis);

/// The pixel of a value, held between the pixels of the drawn minimum and maximum.
int PixelInside(const CQZAxis& axis, double value, int first, int last);

/// Bring the ticks up to date for the present plot and label extents; free when nothing has changed.
void CalcXTicks(CQZDiagram& diagram);
void CalcYTicks(const CQZDiagram& diagram, CQZAxis& axis);
