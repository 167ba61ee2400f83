/*
 * Draws a text signal as bars that rise or fall from a base line, with a text above each bar if
 * there is room. DrawTextSignal first collects the bars in the drawn range, because the widest
 * text must be known before the first bar is drawn. It then places, draws and labels each bar in
 * turn, and records its rectangle in the signal for hit testing.
 */
#include <array>
#include <vector>

#include "chart/diagram/drawing/Painters.h"
#include "chart/diagram/drawing/geometry/TextPlacement.h"
#include "chart/objects/Drawing.h"

namespace {

/// How much of a category the bars of all signals take up together.
constexpr double kGroupWidth = 0.8;

std::vector<BarPoint> VisibleBars(CQZSignal& signal, ValueRange range) {
    std::vector<BarPoint> bars;
    // Starts at the first whole index above the minimum, but not below 0: a minimum of 2.4 starts
    // at 3, one of -5 at 0.
    for (auto bar = signal.GetTextAt(std::max(Saturate(std::floor(range.min + 1)), 0)); bar && bar->index <= range.max;
         bar = signal.GetNextTextPoint())
        bars.push_back(*bar);
    return bars;
}

/// Returns the normalised rectangle of the bar.
CRect DrawBar(CDC& dc, CPoint foot, CPoint head) {
    // A bar without height draws nothing, yet its flat rectangle is still returned. Otherwise the
    // head moves down one unit, for the polygon and the returned rectangle alike.
    if (head.y != foot.y) {
        --head.y;
        dc.Polygon(std::array<CPoint, 4>{{{foot.x, head.y}, foot, {head.x, foot.y}, head}});
    }
    return CRect::FromCorners(foot, head).Normalized();
}

void DrawBarText(CDC& dc, const CQZDiagram& diagram, const CRect& bar, const std::string& text, int width) {
    const CRect& plot = diagram.Layout().plot;
    const CPoint base = {bar.Center().x, std::max(bar.top, bar.bottom) + diagram.Owner().GetTextMargin()};
    // Every text gets a box of the same width. The shift into the plot is applied vertically only,
    // so the text stays centred over its bar.
    const CRect box = TextBoxAbove(base, {width, GetMultiLineTextExtent(dc, text).cy}, plot);
    DrawMultiLineText(dc, text, box.Moved(0, ShiftIntoPlot(box, plot).cy));
}

}  // namespace

void DrawTextSignal(CDC& dc, CQZDiagram& diagram, int index, int slot, int slotCount) {
    CQZSignal& signal = *diagram.GetSignal(index);
    diagram.Owner().SelectChartFont(dc, ChartFont::TickLabel);
    CPenEx pen(PS_SOLID, 0, signal.GetColor());
    CBrushEx brush(FillBrushOf(signal));
    pen.SelectInto(dc);
    brush.SelectInto(dc);

    const std::vector<BarPoint> bars = VisibleBars(signal, diagram.XAxis().GetDrawnRange());
    int textWidth = 0;
    for (const BarPoint& bar : bars)
        textWidth = std::max(textWidth, GetMultiLineTextExtent(dc, FormatBarText(bar.text, 0)).cx);

    const double slotWidth = kGroupWidth / slotCount;
    const double unitFactor = diagram.GetUnitFactor(signal);
    int barWidth = 0;  // The first that has one decides for all, so that either all texts are shown or none.
    for (const BarPoint& bar : bars) {
        // With two slots each is 0.4 wide, so slot 1 of bar 3 runs from 3.0 to 3.4 and the group
        // from 2.6 to 3.4. Slots count from 0.
        const double left = bar.index - kGroupWidth / 2 + slot * slotWidth;
        const CPoint foot = diagram.CursorValueToPoint({left, signal.GetBarBaseLine()}, signal);
        const CPoint head = diagram.CursorValueToPoint({left + slotWidth, bar.value}, signal);
        // An invalid value gives a flat bar on the base line, so the hit rectangles still match
        // the bars one to one.
        const CRect rect = DrawBar(dc, foot, std::isnan(bar.value) ? CPoint{head.x, foot.y} : head);
        signal.HitRects().push_back(rect);

        if (barWidth < 1)
            barWidth = rect.Width();
        // The text may be as wide as a bar that fills the whole category: a bar 40 wide admits
        // texts up to 50. The unit factor changes only the printed value, not the bar.
        if (signal.GetShowName() && barWidth / kGroupWidth >= textWidth)
            DrawBarText(dc, diagram, rect, FormatBarText(bar.text, bar.value * unitFactor), textWidth);
    }
}
