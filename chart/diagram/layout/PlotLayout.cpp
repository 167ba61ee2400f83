/*
 * Narrows the plot of one diagram until titles, axis labels and legend fit around it. The drawn
 * ranges of the axes are settled first, because the labels that get measured are those of the
 * drawn ends. CPlotFitter then moves the edges of the plot inward and records extents and
 * positions in the axes. The legend copies the left and right edges of the plot, so those should
 * be final before it is sized. As y points up, a top edge moves inward by a negative distance and
 * a bottom edge by a positive one.
 */
#include "chart/diagram/layout/PlotLayout.h"

#include <algorithm>
#include <cmath>

#include "chart/diagram/DiagramMetrics.h"

namespace {

CSize Larger(CSize a, CSize b) {
    return {std::max(a.cx, b.cx), std::max(a.cy, b.cy)};
}

// The sum is formed in 64 bits and then saturated, so a huge margin or text extent stops at the
// range of int instead of wrapping around.
void Move(int& edge, std::int64_t distance) {
    edge = Saturate(edge + distance);
}

double Magnitude(const CQZAxis& axis) {
    return std::max(std::abs(axis.GetBegin()), std::abs(axis.GetEnd()));
}

/// Extends every linear axis so that all reach equally far below and above zero, each in its own scale.
void DrawWithCommonZero(std::span<const Owned<CQZAxis>> axes) {
    // Each end is taken as a share of its axis' magnitude. Axes of -20 to 100 and 0 to 10 have
    // shares of -0.2 to 1 and 0 to 1, so the second is drawn from -2 to 10 and both zeros lie at
    // the same height. The starting values lose to the shares of the first linear axis, which lie
    // between -1 and 1.
    double lowest = 1;
    double highest = -1;
    for (const Owned<CQZAxis>& axis : axes) {
        if (const double magnitude = Magnitude(*axis); magnitude != 0 && !axis->IsLogarithmic()) {
            lowest = std::min(lowest, axis->GetBegin() / magnitude);
            highest = std::max(highest, axis->GetEnd() / magnitude);
        }
    }
    for (const Owned<CQZAxis>& axis : axes) {
        const double magnitude = Magnitude(*axis);
        // A bound that is not extended stays exact, so that a tick on it is not lost to rounding.
        const auto extended = [&](double bound, double ratio) {
            // The test for a magnitude of 0 comes first, as an axis from 0 to 0 would otherwise
            // divide zero by zero.
            return magnitude == 0 || axis->IsLogarithmic() || bound / magnitude == ratio ? bound : ratio * magnitude;
        };
        axis->SetDrawnRange(extended(axis->GetBegin(), lowest), extended(axis->GetEnd(), highest));
    }
}

/// Sets the drawn ranges of the Y axes: one row for each binary signal, else a common zero line.
void AlignYAxisRanges(CQZDiagram& diagram) {
    if (diagram.GetDiagramType() == DiagramType::Binary) {
        const int rows = diagram.CountVisibleNamedSignals();
        for (const Owned<CQZAxis>& axis : diagram.YAxes())
            axis->SetDrawnRange(0, rows);
        return;
    }
    for (const Owned<CQZAxis>& axis : diagram.YAxes()) {
        if (axis->GetScaleUnit())
            axis->CalcScaleUnit();
    }
    DrawWithCommonZero(diagram.YAxes());
}

/// Narrows the plot of a diagram from its rectangle, one thing that needs room after the other.
class CPlotFitter {
public:
    // The plot is held by reference, so each step writes straight into the diagram's layout. The
    // margin is 64 bits wide to keep its multiples from overflowing.
    CPlotFitter(CQZDiagram& diagram, const IDiagramDevice& device)
        : m_diagram(diagram),
          m_device(device),
          m_plot(diagram.Layout().plot),
          m_margin(diagram.Owner().GetTextMargin()) {}

    void Fit() {
        m_plot = m_diagram.GetRect();
        Move(m_plot.top, -2 * m_margin);
        Move(m_plot.bottom, 2 * m_margin);
        Move(m_plot.left, m_margin);
        Move(m_plot.right, -m_margin);
        // Kept to tell at the end whether a Y axis has taken room at a side. A side without one
        // gets a second margin: with a margin of 10 and a rectangle starting at 0, the plot starts
        // at 20.
        const CRect inner = m_plot;

        // The X axis is measured before it is reserved because measuring also decides its side.
        // Title and X axis take their height before the Y axes get their ticks.
        MeasureXAxis();
        ReserveTitle();
        ReserveXAxis();
        for (const Owned<CQZAxis>& axis : m_diagram.YAxes()) {
            if (axis->IsEnabled()) {
                MeasureYAxis(*axis);
                ReserveYAxis(*axis);
            }
        }

        if (m_plot.left == inner.left)
            Move(m_plot.left, m_margin);
        if (m_plot.right == inner.right)
            Move(m_plot.right, -m_margin);
    }

private:
    bool IsBinary() const { return m_diagram.GetDiagramType() == DiagramType::Binary; }
    CSize LabelExtent(std::string_view text) const { return m_device.MeasureText(ChartFont::TickLabel, text); }

    CSize EndLabelsExtent(const CQZAxis& axis) const {
        const ValueRange drawn = axis.GetDrawnRange();
        return Larger(LabelExtent(AxisLabel(axis, drawn.min)), LabelExtent(AxisLabel(axis, drawn.max)));
    }

    /// The client's labels within the range; of the numbers beyond them, the outermost are the widest.
    CSize CategoryLabelsExtent() const {
        const CQZAxis& axis = m_diagram.XAxis();
        // Whole numbers strictly between the drawn ends: both 0 to 4 and 0.5 to 3.5 give 1 to 3.
        // From 0 to 1 there is none, as the result is 1 to 0.
        const ValueRange categories = {std::floor(axis.GetDrawnRange().min + 1),
                                       std::ceil(axis.GetDrawnRange().max) - 1};
        CSize extent;
        if (categories.IsEmpty())
            return extent;
        for (const double end : {categories.min, categories.max}) {
            if (!CategoryLabel(m_diagram, end))
                extent = Larger(extent, LabelExtent(axis.FormatLabel(end)));
        }
        const std::span<const std::string> labels = m_diagram.GetTickLabels();
        // Runs over the labels and not over the categories, so a very wide range costs no more
        // than the number of labels.
        for (int category = 0; category < CountOf(labels); ++category) {
            if (categories.Contains(category))
                extent = Larger(extent, LabelExtent(labels[category]));
        }
        return extent;
    }

    CSize XLabelsExtent() const {
        const CQZAxis& axis = m_diagram.XAxis();
        if (!axis.GetShowTickLabels())
            return {};
        if (m_diagram.GetDiagramType() == DiagramType::TextPoints && m_diagram.GetUseTickLabel())
            return CategoryLabelsExtent();
        return axis.IsDateTime() ? LabelExtent(axis.GetSampleLabel()) : EndLabelsExtent(axis);
    }

    CSize YLabelsExtent(const CQZAxis& axis) const {
        if (!axis.GetShowTickLabels())
            return {};
        if (!IsBinary())
            return EndLabelsExtent(axis);
        CSize extent;
        for (const int index : LabelledSignals(m_diagram))
            extent = Larger(extent, m_device.MeasureText(ChartFont::Axis, m_diagram.GetSignal(index)->GetName()));
        return extent;
    }

    void MeasureXAxis() {
        CQZAxis& axis = m_diagram.XAxis();
        // Replaces the side bits and keeps the other flags of the type. ReserveXAxis reads the
        // side set here.
        axis.SetType((axis.GetType() & ~kAxisSideMask) | XAxisSide(m_diagram));
        if (axis.IsEnabled())
            CalcXTicks(m_diagram);
        axis.SetNameExtent(m_device.MeasureText(ChartFont::Axis, AxisTitle(axis)));
        axis.SetLabelExtent(XLabelsExtent());
    }

    void MeasureYAxis(CQZAxis& axis) {
        CalcYTicks(m_diagram, axis);
        if (IsBinary())
            axis.SetType(axis.GetType() & ~kAxisTitleBeside);
        // Without a title extent, ReserveYAxis falls back on the width of the labels, which are
        // the signal names in a binary diagram.
        axis.SetNameExtent(IsBinary() ? CSize{} : m_device.MeasureText(ChartFont::Axis, AxisTitle(axis)));
        axis.SetLabelExtent(YLabelsExtent(axis));
    }

    void ReserveTitle() {
        // A fixed text is measured, so the height taken does not depend on the letters in the
        // title.
        if (m_diagram.GetShowName() && !m_diagram.GetDisplayName().empty())
            Move(m_plot.top, -(m_device.MeasureText(ChartFont::Caption, "Wg").cy + m_margin));
    }

    // With a margin of 10, labels 20 high and a title 25 high, the room is 85 with the title
    // beside, 70 for a date axis with its two rows of labels, and 55 otherwise, where the larger
    // of 40 and 55 counts.
    std::int64_t XAxisRoom(const CQZAxis& axis) const {
        const std::int64_t labels = axis.GetLabelExtent().cy;
        const std::int64_t title = axis.GetNameExtent().cy;
        if (axis.GetType() & kAxisTitleBeside)
            return 4 * m_margin + labels + title;
        if (axis.IsDateTime())
            return 3 * m_margin + 2 * labels;
        return std::max(labels + 2 * m_margin, title + 3 * m_margin);
    }

    void ReserveXAxis() {
        const CQZAxis& axis = m_diagram.XAxis();
        // An axis on neither of these sides takes no room.
        if (axis.IsEnabled() && axis.GetSide() == kAxisTopOrRight)
            Move(m_plot.top, -XAxisRoom(axis));
        else if (axis.IsEnabled() && axis.GetSide() == kAxisBottomOrLeft)
            Move(m_plot.bottom, XAxisRoom(axis));
    }

    // Each axis stands at the edge that it leaves behind, so of several on one side the first is
    // outermost. With a margin of 10, labels 40 wide and a title of 60 by 15, a title beside the
    // axis needs 95, counting its height; otherwise the axis needs 90, counting the wider of title
    // and labels.
    void ReserveYAxis(CQZAxis& axis) {
        const int labels = axis.GetLabelExtent().cx;
        const bool beside = (axis.GetType() & kAxisTitleBeside) != 0;
        if (!beside)
            axis.SetNameExtent(Larger(axis.GetNameExtent(), {labels, 0}));
        const CSize title = axis.GetNameExtent();
        const std::int64_t room = beside ? 4 * m_margin + labels + title.cy : 3 * m_margin + title.cx;

        if (axis.GetSide() == kAxisBottomOrLeft) {
            Move(m_plot.left, room);
            axis.SetPosition(m_plot.left);
        } else if (axis.GetSide() == kAxisTopOrRight) {
            Move(m_plot.right, -room);
            axis.SetPosition(m_plot.right);
        }
    }

    CQZDiagram& m_diagram;
    const IDiagramDevice& m_device;
    CRect& m_plot;
    const std::int64_t m_margin;
};

/// A letter X for each character of the longest name, and the sample of the curve.
CSize LegendCellExtent(const CQZDiagram& diagram, const std::vector<int>& entries, const IDiagramDevice& device) {
    std::size_t length = 0;
    for (const int index : entries)
        length = std::max(length, diagram.GetSignal(index)->GetNames().name.size());
    return device.MeasureText(ChartFont::Axis, std::string(length, 'X').append(kLegendSampleText));
}

}  // namespace

void CalcPlotRect(CQZDiagram& diagram, const IDiagramDevice& device) {
    for (const ShownSignal& entry : diagram.ShownSignals())
        entry.signal->SetLogicalMarkerSize(LengthsToLogical(diagram, device, {0, entry.signal->GetMarkerSize()}).cy);
    diagram.Layout().snapDistance =
        device.HimetricToLogical({TenthsToHimetric(diagram.Cursors().GetSnapDistance()), 0}).cx;
    diagram.CalcXScaleUnit();
    AlignYAxisRanges(diagram);
    CPlotFitter(diagram, device).Fit();
}

void SetPlotEdges(CQZDiagram& diagram, int left, int right) {
    CRect& plot = diagram.Layout().plot;
    // The axes are shifted before the plot gets its new edges, because the distance is taken from
    // the old ones. If the left edge goes from 100 to 120, an axis at 60 goes to 80 and keeps its
    // distance to the plot.
    for (const Owned<CQZAxis>& axis : diagram.YAxes()) {
        if (axis->GetSide() == kAxisBottomOrLeft)
            axis->SetPosition(AddCoordinates(axis->GetPosition(), SubtractCoordinates(left, plot.left)));
        else if (axis->GetSide() == kAxisTopOrRight)
            axis->SetPosition(AddCoordinates(axis->GetPosition(), SubtractCoordinates(right, plot.right)));
    }
    plot.left = left;
    plot.right = right;
}

void CalcLegendSize(CQZDiagram& diagram, const IDiagramDevice& device) {
    const std::vector<int> entries = LabelledSignals(diagram);
    // The legend fields of the layout are left untouched here.
    if (!diagram.HasStyle(DiagramStyle::Legend) || entries.empty())
        return;

    DiagramLayout& layout = diagram.Layout();
    const std::int64_t margin = diagram.Owner().GetTextMargin();
    const CSize cell = LegendCellExtent(diagram, entries, device);
    // At least 1, as it is a divisor. With a margin of 10, cells 110 wide and a plot 500 wide, a
    // column takes 150 and 480 / 150 gives 3 columns; 7 entries then need 3 rows. A plot too
    // narrow for one column still gets one.
    const std::int64_t columnWidth = std::max<std::int64_t>(cell.cx + 4 * margin, 1);
    layout.legendColumns = std::max(Saturate((layout.PlotWidth() - 2 * margin) / columnWidth), 1);
    layout.legendRows = (CountOf(entries) - 1) / layout.legendColumns + 1;

    const std::int64_t height = margin + layout.legendRows * (margin + cell.cy);
    const std::int64_t bottom = layout.bounds.bottom + 2 * margin;
    layout.legend = {layout.plot.left, Saturate(bottom + height), layout.plot.right, Saturate(bottom)};
    // The plot rises by the height of the legend and one unit more, so the room that ReserveXAxis
    // took at the bottom stays between the two.
    Move(layout.plot.bottom, height + 1);
}
