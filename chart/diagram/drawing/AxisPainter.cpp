/*
 * Draws the texts of a diagram's axes: titles, tick labels, dates and the row names of binary
 * diagrams. Each title is drawn before the labels of its axis and returns the zone that they must
 * avoid; Y labels also keep clear of the X axis's labels. Logical Y grows upwards, so a text's top
 * is the larger number and its box extends downwards. On the way, the legend places of signals are
 * recorded for row names, and for Y titles when there is no legend.
 */
#include "chart/diagram/DiagramMetrics.h"
#include "chart/diagram/drawing/AxisTitlePainter.h"
#include "chart/diagram/drawing/Painters.h"
#include "chart/objects/Rectangles.h"

namespace {

/// A line through the middle of the plot must not have its texts change sides with the rounding of each new size.
constexpr int kMiddleTolerance = 1;

bool HasTitleBeside(const CQZAxis& axis) {
    return (axis.GetType() & kAxisTitleBeside) != 0;
}

bool IsZeroTick(const CQZAxis& axis, double tickValue) {
    constexpr double kRoundingShare = 1e-9;
    const ValueRange range = axis.GetDrawnRange();
    // Allows for rounding in the tick values: with a range of -100 to 100 and a user factor of 1,
    // anything within 0.0000002 of zero counts. Tick values carry the user factor, the range does
    // not, hence the division.
    return !axis.IsLogarithmic() &&
           std::abs(tickValue / axis.GetUserFactor()) <= kRoundingShare * (range.max - range.min);
}

/// Where the texts of a Y axis go.
struct YLabelColumn {
    int lineX = 0;
    bool onLeft = true;
    int right = 0;  ///< The edge on which the labels are aligned.
};

// Reads the plot, the margin and the line of the X axis once, when constructed, so the layout must
// be finished by then and must not change while it draws.
class CAxisPainter {
public:
    CAxisPainter(CDC& dc, CQZDiagram& diagram)
        : m_dc(dc),
          m_diagram(diagram),
          m_owner(diagram.Owner()),
          m_xAxis(diagram.XAxis()),
          m_plot(diagram.Layout().plot),
          m_margin(m_owner.GetTextMargin()),
          m_xSide(XAxisSide(diagram)),
          m_xLineY(XAxisLineY(diagram)) {}

    void DrawXAxis();
    void DrawYAxis(int index);

private:
    CRect DrawXTitle();
    void DrawXLabels(const CRect& titleZone);
    void DrawDateLabels();
    std::string XLabel(int tick) const;
    bool AreXTextsAbove() const;
    int XRowTop(int row) const;
    int FirstYLineX() const;
    CRect XLabelBand() const;

    YLabelColumn ColumnOf(const CQZAxis& axis) const;
    void DrawRowNames(int right);
    CRect DrawYTitle(int index, const YLabelColumn& column);
    CPoint YTitleCenter(const CQZAxis& axis, const YLabelColumn& column, CSize title) const;
    void MakeTitleTheEntry(int axisIndex, const CRect& box);
    void DrawYLabels(const CQZAxis& axis, int right, const CRect& titleZone);

    void PrepareText(ChartFont font, UINT alignment) const;
    // Puts the edges in order first, since a text box has its top above its bottom and the margin
    // has to widen it on every side.
    CRect ZoneAround(const CRect& box) const { return box.Normalized().Inflated(m_margin, m_margin); }

    // The order of these members matters: the margin is initialised through m_owner, which must
    // come before it.
    CDC& m_dc;
    CQZDiagram& m_diagram;
    IDiagramOwner& m_owner;
    const CQZAxis& m_xAxis;
    CRect m_plot;
    int m_margin;
    int m_xSide;
    int m_xLineY;
};

void CAxisPainter::DrawXAxis() {
    if (!m_xAxis.IsEnabled())
        return;
    // A date axis has no title, and the empty zone holds back no labels.
    const CRect titleZone = m_xAxis.IsDateTime() ? CRect{} : DrawXTitle();
    if (m_xAxis.GetShowTickLabels()) {
        DrawXLabels(titleZone);
        DrawDateLabels();
    }
}

/// Returns the zone that labels keep out of.
CRect CAxisPainter::DrawXTitle() {
    const CAxisTitlePainter title(m_dc, m_owner, m_xAxis);
    const CSize size = title.GetSize();
    const bool beside = HasTitleBeside(m_xAxis);
    const int labelRow = beside ? m_xAxis.GetLabelExtent().cy : 0;
    // A title beside the axis stands beyond the row of labels; any other shares their row at one
    // end of the plot, and labels in its way are left out. With the line at 500, a margin of 10
    // and labels 30 high, a title beside and below starts at 500 - 30 - 30 = 440.
    const int top = AreXTextsAbove()
                        ? m_xLineY + 3 * m_margin + labelRow + (beside ? m_xAxis.GetNameExtent().cy : size.cy)
                        : m_xLineY - 3 * m_margin - labelRow;

    const CQZAxis* yAxis = m_diagram.YAxis(0);
    // When both axes run through the origin and cross in the right half, the title moves to the
    // left end, away from the Y axis.
    const bool crossesOnRight = m_xSide == kAxisAtOrigin && yAxis && yAxis->IsEnabled() &&
                                yAxis->GetSide() == kAxisAtOrigin &&
                                FirstYLineX() > m_plot.Center().x + kMiddleTolerance;
    int left = m_plot.right - m_margin - size.cx;
    if (beside)
        left = m_plot.Center().x - size.cx / 2;
    else if (crossesOnRight)
        left = m_plot.left + m_margin;

    const CRect box = CRect::FromSize({left, top}, {size.cx, -size.cy});
    title.Draw(box);
    // Without a text there is no zone either, or the margins around nothing could still suppress a
    // label.
    return size.cx > 0 ? ZoneAround(box) : CRect{};
}

void CAxisPainter::DrawXLabels(const CRect& titleZone) {
    PrepareText(ChartFont::TickLabel, TA_CENTER);
    const int top = XRowTop(0);
    const int yLineX = FirstYLineX();
    const CRect yLineZone = {yLineX - m_margin, m_plot.top, yLineX + m_margin, m_plot.bottom};
    for (int tick = 0; tick < m_xAxis.GetTickCount(); ++tick) {
        if (!m_xAxis.IsTickOnOtherLevel(tick))
            continue;
        const std::string text = XLabel(tick);
        const CSize size = m_dc.GetTextExtent(text);
        const int x = XOfTick(m_xAxis, m_xAxis.GetTickValue(tick), m_plot);
        // The text is centred on x, so the box reaches half its width to either side: 180 to 220
        // for a width of 40 at 200. A label that would cross the plot's edge, the title or the
        // first Y axis's line is dropped whole.
        const CRect box = CRect{x, top, x, top - size.cy}.Inflated(size.cx / 2, 0);
        if (box.left > m_plot.left && box.right < m_plot.right && !RectsIntersect(box, titleZone) &&
            !RectsIntersect(box, yLineZone))
            m_dc.TextOut({x, top}, text);
    }
}

/// Each date starts at its boundary. Where they crowd, every other one is shown.
void CAxisPainter::DrawDateLabels() {
    PrepareText(ChartFont::TickLabel, TA_LEFT);
    const int count = m_xAxis.GetTickCount2();
    const auto startOf = [&](int tick) {
        // A date that began left of the plot gets its label at the left edge, so the start of the
        // plot is dated too.
        return AddCoordinates(std::max(XOfTick(m_xAxis, m_xAxis.GetTickValue2(tick), m_plot), m_plot.left), m_margin);
    };
    for (int tick = 0; tick < count; ++tick) {
        const std::string_view text = m_xAxis.GetTickLabel2(tick);
        const int left = startOf(tick);
        const int room = SubtractCoordinates(tick + 1 < count ? startOf(tick + 1) : m_plot.right, left);
        // Ticks with an even index are drawn only if the text and two margins fit before the next
        // date; odd ones are drawn regardless, over the room their neighbours give up. With texts
        // 80 wide, a margin of 10 and dates 70 apart, 100 does not fit into 70, and only dates 1,
        // 3, 5 and so on appear.
        if (left <= m_plot.right + m_margin && (m_dc.GetTextExtent(text).cx + 2 * m_margin <= room || tick % 2 == 1))
            m_dc.TextOut({left, XRowTop(1)}, text);
    }
}

std::string CAxisPainter::XLabel(int tick) const {
    if (m_xAxis.IsDateTime())
        return std::string(m_xAxis.GetTickLabel(tick));
    const double value = m_xAxis.GetTickValue(tick);
    // The 0.1 makes up for ticks that rounding has put just below a whole number: 2.9999 still
    // finds category 3, while 2.5 finds 2. Without a category the number itself is shown.
    const std::string* category = CategoryLabel(m_diagram, std::floor(value + 0.1));
    return category ? *category : AxisLabel(m_xAxis, value);
}

bool CAxisPainter::AreXTextsAbove() const {
    // A line through the origin in the lower half has its texts above, towards the larger part of
    // the plot. With the middle at 200, a line at 199 still has them below, and one at 198 above.
    return m_xSide == kAxisTopOrRight || (m_xSide == kAxisAtOrigin && m_xLineY < m_plot.Center().y - kMiddleTolerance);
}

/// Rows count away from the line of the axis.
int CAxisPainter::XRowTop(int row) const {
    const int height = m_xAxis.GetLabelExtent().cy;
    // Gives the upper edge of the row. For a line at 500, a margin of 10 and a height of 30, rows
    // 0 and 1 start at 480 and 450 below the line, or at 550 and 580 above it.
    return AreXTextsAbove() ? m_xLineY + 2 * m_margin + (row + 1) * height : m_xLineY - 2 * m_margin - row * height;
}

int CAxisPainter::FirstYLineX() const {
    const CQZAxis* axis = m_diagram.YAxis(0);
    if (axis && axis->GetSide() == kAxisAtOrigin)
        return YAxisLineX(m_diagram, *axis);
    // Without a Y axis the left edge of the plot serves as its line.
    return axis && axis->GetSide() == kAxisTopOrRight ? m_plot.right : m_plot.left;
}

/// The line of the X axis with its labels; the label font must be selected.
CRect CAxisPainter::XLabelBand() const {
    if (!m_xAxis.IsEnabled())
        return {};
    const int top = XRowTop(0);
    const int height = m_dc.GetTextExtent(AxisLabel(m_xAxis, m_xAxis.GetLastTickRun().first)).cy;
    // Covers the line and the labels on whichever side they are. With the line at 500, a margin of
    // 10 and a height of 30, the band runs from 510 down to 450 for labels below, and from 550
    // down to 490 for labels above.
    return {m_plot.left, std::max(top, m_xLineY + m_margin), m_plot.right, std::min(top - height, m_xLineY - m_margin)};
}

void CAxisPainter::DrawYAxis(int index) {
    // The index must be valid, as the axis is not checked for null.
    const CQZAxis& axis = *m_diagram.YAxis(index);
    const YLabelColumn column = ColumnOf(axis);
    if (m_diagram.GetDiagramType() == DiagramType::Binary) {
        if (axis.GetShowTickLabels())
            DrawRowNames(column.right);
        return;
    }
    const CRect titleZone = DrawYTitle(index, column);
    if (axis.GetShowTickLabels())
        DrawYLabels(axis, column.right, titleZone);
}

YLabelColumn CAxisPainter::ColumnOf(const CQZAxis& axis) const {
    const int x = YAxisLineX(m_diagram, axis);
    const bool onLeft = axis.GetSide() == kAxisBottomOrLeft ||
                        (axis.GetSide() != kAxisTopOrRight && x >= m_plot.left + m_plot.Width() / 2);
    // Labels are right-aligned on both sides. For a line at 100, a margin of 10 and labels up to
    // 40 wide, the edge is 80 on the left and 160 on the right, where the widest label then starts
    // at 120.
    return {x, onLeft, onLeft ? x - 2 * m_margin : x + 2 * m_margin + axis.GetLabelExtent().cx};
}

void CAxisPainter::DrawRowNames(int right) {
    PrepareText(ChartFont::Axis, TA_RIGHT);
    const int rows = m_diagram.CountVisibleNamedSignals();
    // At least one row is assumed, to avoid dividing by zero when no signal has a name to show.
    const double rowHeight = static_cast<double>(m_diagram.Layout().PlotHeight()) / std::max(rows, 1);
    int rowsBelow = 0;
    // Runs backwards because rows are counted from the bottom, which puts the first signal at the
    // top.
    for (int index = m_diagram.GetNumSignals() - 1; index >= 0; --index) {
        ShownSignal& shown = m_diagram.ShownSignals()[index];
        if (!shown.signal->IsVisibleNamed())
            continue;
        // Counted before the test for the name, so a signal with a hidden name still takes up its
        // row.
        const int row = rowsBelow++;
        if (!shown.signal->GetShowName())
            continue;

        const std::string name = shown.signal->GetName();
        const CSize size = m_dc.GetTextExtent(name);
        // Half the text height above the middle of the row. With rows 100 high, row 0 has its
        // middle 50 above the plot's bottom, and a text 20 high starts at 60.
        const int top = m_plot.bottom + Saturate((row + 0.5) * rowHeight) + size.cy / 2;
        shown.legendRect = CRect{right - size.cx, top, right, top - size.cy}.Inflated(m_margin, -m_margin / 2);
        // Legend rows count from the top instead: of three rows, the lowest (0) becomes cell row
        // 2.
        shown.legendCell = {0, rows - row - 1};
        GetSelectionColor(m_dc, m_diagram, index);
        m_dc.TextOut({right, top}, name);
    }
}

/// Returns the zone that labels keep out of.
CRect CAxisPainter::DrawYTitle(int index, const YLabelColumn& column) {
    using Direction = CAxisTitlePainter::Direction;
    const CQZAxis& axis = *m_diagram.YAxis(index);
    const Direction turned = column.onLeft ? Direction::Upward : Direction::Downward;
    const CAxisTitlePainter title(m_dc, m_owner, axis, HasTitleBeside(axis) ? turned : Direction::Across);
    const CRect box = title.BoxAround(YTitleCenter(axis, column, title.GetSize()));
    // Without a legend, the title serves as the legend entry of the signals on this axis.
    if (!m_diagram.HasStyle(DiagramStyle::Legend))
        MakeTitleTheEntry(index, box);
    title.Draw(box);
    return title.GetSize().cx > 0 ? ZoneAround(box) : CRect{};
}

CPoint CAxisPainter::YTitleCenter(const CQZAxis& axis, const YLabelColumn& column, CSize title) const {
    if (HasTitleBeside(axis)) {
        // The labels end two margins plus their width from the line, which leaves three margins up
        // to the middle of the title: 50 + 40 = 90 for a margin of 10 and labels 40 wide.
        const int distance = 5 * m_margin + axis.GetLabelExtent().cx;
        return {column.lineX + (column.onLeft ? -distance : distance), m_plot.Center().y};
    }

    // A title across lines up with the labels: it ends two margins before the line on the left and
    // starts two margins after it on the right.
    const int right = column.onLeft ? column.lineX - 2 * m_margin : column.lineX + 2 * m_margin + title.cx;
    // Counted from the left edge, which matters for odd widths: a title 41 wide gets right - 21,
    // not right - 20.
    const int x = right - title.cx + title.cx / 2;
    if (axis.GetSide() != kAxisAtOrigin)
        return {x, m_plot.top};
    const bool crossesHigh =
        m_xAxis.IsEnabled() && m_xSide == kAxisAtOrigin && m_xLineY > m_plot.Center().y + kMiddleTolerance;
    // On an axis through the origin, the title goes to the bottom of the plot if the X axis
    // crosses in the upper half, and to the top otherwise, so that it stays away from the
    // crossing.
    return {x, crossesHigh ? m_plot.bottom + title.cy / 2 + m_margin : m_plot.top - 2 * m_margin};
}

void CAxisPainter::MakeTitleTheEntry(int axisIndex, const CRect& box) {
    for (int index = 0; index < m_diagram.GetNumSignals(); ++index) {
        ShownSignal& shown = m_diagram.ShownSignals()[index];
        // Signals that share the axis all get the same box and cell.
        if (m_diagram.GetAxisIndexOfSignal(*shown.signal) == axisIndex) {
            shown.legendRect = box;
            shown.legendCell = {axisIndex, 0};
            GetSelectionColor(m_dc, m_diagram, index);
        }
    }
}

void CAxisPainter::DrawYLabels(const CQZAxis& axis, int right, const CRect& titleZone) {
    PrepareText(ChartFont::TickLabel, TA_RIGHT);
    // Needs the tick label font selected just above, because it measures a label.
    const CRect xLabelBand = XLabelBand();
    for (int tick = 0; tick < axis.GetTickCount(); ++tick) {
        const double value = axis.GetTickValue(tick);
        if (!axis.IsTickOnOtherLevel(tick) || (axis.GetSide() == kAxisAtOrigin && IsZeroTick(axis, value)))
            continue;
        const std::string text = AxisLabel(axis, value);
        const CSize size = m_dc.GetTextExtent(text);
        // Raised by half the text height to centre the label on its tick: a text 30 high at 200
        // runs from 215 down to 185.
        const CPoint corner = {right, AddCoordinates(YOfTick(axis, value, m_plot), size.cy / 2)};
        // The corner is the upper right one, so both sizes are negative to extend the box left and
        // down.
        const CRect box = CRect::FromSize(corner, {-size.cx, -size.cy});
        if (!RectsIntersect(box, titleZone) && !RectsIntersect(box, xLabelBand))
            m_dc.TextOut(corner, text);
    }
}

void CAxisPainter::PrepareText(ChartFont font, UINT alignment) const {
    m_owner.SelectChartFont(m_dc, font);
    // With TA_TOP, the Y passed to TextOut is the upper edge of the text, on which the box
    // calculations depend.
    m_dc.SetTextAlign(alignment | TA_TOP);
}

}  // namespace

void DrawAxes(CDC& dc, CQZDiagram& diagram) {
    CAxisPainter painter(dc, diagram);
    painter.DrawXAxis();
    // Conversions that name no axis go by the first enabled one from here on.
    diagram.SetCurrentYAxis(0);
    // Goes backwards so that the first enabled axis is the last to be made current, and stays so
    // after drawing. If none is enabled, axis 0 remains current.
    for (int index = diagram.GetNumYAxis() - 1; index >= 0; --index) {
        if (diagram.YAxis(index)->IsEnabled()) {
            diagram.SetCurrentYAxis(index);
            painter.DrawYAxis(index);
        }
    }
}
