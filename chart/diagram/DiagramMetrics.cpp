/*
 * Derives label texts, axis line positions and tick requests from the present state of a diagram.
 * The line positions depend on the plot rectangle in the layout, and the tick calculations also on
 * the label extents of the axes, so both must be up to date before these functions are called.
 */
#include "chart/diagram/DiagramMetrics.h"

CSize LengthsToLogical(const CQZDiagram& diagram, const IDiagramDevice& device, CSize lengths) {
    // HIMETRIC counts hundredths of a millimetre: a stored length of 1500, which is 150 mm,
    // becomes 15000.
    const CSize himetric = {TenthsToHimetric(lengths.cx), TenthsToHimetric(lengths.cy)};
    const std::optional<CSize> logical = diagram.Owner().HimetricToLogical(himetric);
    return logical ? *logical : device.HimetricToLogical(himetric);
}

std::vector<int> LabelledSignals(const CQZDiagram& diagram) {
    std::vector<int> indexes;
    for (int index = 0; index < diagram.GetNumSignals(); ++index) {
        const CQZSignal& signal = *diagram.GetSignal(index);
        if (signal.IsVisibleNamed() && signal.GetShowName())
            indexes.push_back(index);
    }
    return indexes;
}

std::string AxisTitle(const CQZAxis& axis) {
    const Quantity& quantity = axis.GetQuantity();
    if (quantity.label.empty() || quantity.displayUnit.empty())
        return quantity.label + quantity.displayUnit;
    return quantity.label + axis.GetSeparator() + quantity.displayUnit;
}

std::string AxisLabel(const CQZAxis& axis, double value) {
    return axis.FormatLabel(value * axis.GetQuantity().displayFactor);
}

const std::string* CategoryLabel(const CQZDiagram& diagram, double category) {
    const std::span<const std::string> labels = diagram.GetTickLabels();
    const bool used = diagram.GetDiagramType() == DiagramType::TextPoints && diagram.GetUseTickLabel();
    // The range test comes before the conversion to an index. With 3 labels, category 2 gives the
    // last one, while 3 and -1 give null. The pointer leads into the diagram's own labels, so it
    // must not be kept across SetTickLabel, which may resize them.
    return used && category >= 0 && category < CountOf(labels) ? &labels[Saturate(category)] : nullptr;
}

int XAxisSide(const CQZDiagram& diagram) {
    return diagram.GetDiagramType() == DiagramType::Binary ? kAxisBottomOrLeft : diagram.XAxis().GetSide();
}

int XAxisLineY(const CQZDiagram& diagram) {
    const CRect& plot = diagram.Layout().plot;
    switch (XAxisSide(diagram)) {
    case kAxisTopOrRight:
        return plot.top;
    case kAxisAtOrigin: {
        const CQZAxis* axis = diagram.YAxis(0);
        // The bottom goes with the minimum, because y grows upwards. Without a Y axis the origin
        // has no scale to be placed on, and the line runs through the middle.
        return axis ? PixelInside(*axis, diagram.GetOrigin().y, plot.bottom, plot.top) : plot.Center().y;
    }
    default:
        return plot.bottom;
    }
}

int YAxisLineX(const CQZDiagram& diagram, const CQZAxis& axis) {
    if (axis.GetSide() != kAxisAtOrigin)
        return axis.GetPosition();
    const CRect& plot = diagram.Layout().plot;
    return PixelInside(diagram.XAxis(), diagram.GetOrigin().x, plot.left, plot.right);
}

// For a drawn range of 0 to 10 between pixels 100 and 300, the value 12 gives 300. When minimum
// and maximum are equal, the two early returns catch any number, so ValueToPixel does not have to
// scale by an empty range.
int PixelInside(const CQZAxis& axis, double value, int first, int last) {
    const ValueRange drawn = axis.GetDrawnRange();
    if (value <= drawn.min)
        return first;
    if (value >= drawn.max)
        return last;
    return ClampCoordinate(axis.ValueToPixel(value, first, last), first, last);
}

void CalcXTicks(CQZDiagram& diagram) {
    CQZAxis& axis = diagram.XAxis();
    axis.CalcTicks(diagram.GetDiagramType() == DiagramType::TextPoints, diagram.Layout().PlotWidth(),
                   AddCoordinates(axis.GetLabelExtent().cx, diagram.Owner().GetTextMargin()));
}

void CalcYTicks(const CQZDiagram& diagram, CQZAxis& axis) {
    axis.CalcTicks(false, diagram.Layout().PlotHeight(), axis.GetLabelExtent().cy);
}
