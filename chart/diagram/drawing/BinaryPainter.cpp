/*
 * Draws a binary signal as a horizontal row of bars, lines and gaps. DrawBinarySignal computes the
 * row and draws the reference part first and the value part over it. For each part, CollectRuns
 * turns the changes into stretches of pixels, and DrawPart gives every stretch the shape of its
 * value. Changes that crowd into one pixel column are thinned out on the way, which limits the
 * number of shapes.
 */
#include <vector>

#include "chart/diagram/drawing/Painters.h"

namespace {

enum class BinaryValue : short {
    Pulse = -3,  ///< Low, with a pennant at its start.
    Gap = -2,
    Solid = -1,
    Low = 0,
    High = 1,
};

BinaryValue ToBinaryValue(short code) {
    // The enumeration has short as its fixed underlying type, so any code can be converted before
    // its range is tested. A code such as 5 or -7 becomes a gap and draws nothing.
    const auto value = static_cast<BinaryValue>(code);
    return value >= BinaryValue::Pulse && value <= BinaryValue::High ? value : BinaryValue::Gap;
}

struct Run {
    int left = 0;
    int right = 0;
    BinaryValue value = BinaryValue::Low;

    bool operator==(const Run&) const = default;
};

/// The stretches of equal values across the plot. Where changes crowd, a column gets each value once.
std::vector<Run> CollectRuns(CQZDiagram& diagram, CQZSignalPart& part) {
    const ValueRange range = diagram.XAxis().GetDrawnRange();
    const CRect& plot = diagram.Layout().plot;
    const BinaryValue initial = ToBinaryValue(*part.GetBinaryValueAt(range.min));
    // A pulse already under way at the left edge is shown as a plain low line, since a pennant
    // there would mark a start that isn't in view.
    Run run = {plot.left, plot.right, initial == BinaryValue::Pulse ? BinaryValue::Low : initial};

    std::vector<Run> runs;
    while (const auto change = part.GetNextBinaryPoint()) {
        const double x = change->x + part.GetXOffset();
        const BinaryValue value = ToBinaryValue(change->value);
        if (x > range.max)
            break;
        // A repeated value just extends the current run. A repeated pulse opens a new one, as each
        // pulse has its own pennant.
        if (value == run.value && value != BinaryValue::Pulse)
            continue;

        run.right = PlotXOf(diagram, x);
        // Searches backwards only through runs that start in the same column. If a signal goes
        // high, low and high again within column 50, the second high run from 50 to 50 equals the
        // first and is dropped.
        const auto sameOrEarlier = std::find_if(
            runs.rbegin(), runs.rend(), [&](const Run& other) { return other == run || other.left < run.left; });
        if (sameOrEarlier == runs.rend() || *sameOrEarlier != run)
            runs.push_back(run);
        // The new run provisionally reaches the right edge of the plot, until the next change
        // shortens it.
        run = {run.right, plot.right, value};
    }
    // The last run is still open here. Without any change in range it is the initial value across
    // the whole plot.
    runs.push_back(run);
    return runs;
}

void DrawPart(CDC& dc, CQZDiagram& diagram, const CQZSignal& signal, int partIndex, const CRect& row) {
    CQZSignalPart* part = signal.GetPart(partIndex);
    if (!part)
        return;

    const bool isReference = partIndex == kReferencePart;
    const Color color = isReference ? signal.GetReferenceColor() : signal.GetColor();
    CPenEx pen(signal.GetLineStyle(), 0, color);
    CBrushEx solidBrush(color);
    CBrushEx fillBrush(FillBrushOf(signal));
    pen.SelectInto(dc);

    const int height = row.top - row.bottom;
    const int middle = row.Center().y;
    const int onePixel = dc.DPtoLP(CSize{1, 1}).cx;
    for (const Run& run : CollectRuns(diagram, *part)) {
        switch (run.value) {
        case BinaryValue::High:
        case BinaryValue::Solid:
            if (run.value == BinaryValue::Solid)
                solidBrush.SelectInto(dc);
            else if (isReference)
                dc.SelectStockObject(NULL_BRUSH);
            else
                fillBrush.SelectInto(dc);
            // Rectangle leaves out its right edge, so one device pixel is added. That also makes a
            // run of zero width show as one column.
            dc.Rectangle({run.left, row.top, run.right + onePixel, row.bottom});
            break;
        case BinaryValue::Gap:
            break;
        case BinaryValue::Low:
            dc.Line({run.left, middle}, {run.right, middle});
            break;
        case BinaryValue::Pulse:
            // Selected for the pennant, because an earlier run may have left another brush in the
            // device context.
            fillBrush.SelectInto(dc);
            dc.Line({run.left, middle}, {run.right, middle});
            DrawMarker(dc, {run.left, middle}, {MarkerKind::Pennant, height / 2, signal.GetMarkerLineWidth()});
            break;
        }
    }
}

}  // namespace

void DrawBinarySignal(CDC& dc, CQZDiagram& diagram, int index, int row) {
    CQZSignal& signal = *diagram.GetSignal(index);
    const CRect& plot = diagram.Layout().plot;
    // Each row is one unit of the axis high, and its bar takes the middle 0.6: row 2 covers 2.2 to
    // 2.8.
    CRect bar = {plot.left, diagram.ValueToPoint({0, row + 0.8}, 0).y, plot.right,
                 diagram.ValueToPoint({0, row + 0.2}, 0).y};
    signal.HitRects().push_back(bar.Normalized());

    // An odd height has a middle for the line.
    if (bar.Height() % 2 == 0)
        --bar.bottom;
    if (signal.IsReferenceShown())
        DrawPart(dc, diagram, signal, kReferencePart, bar.Inflated(0, -std::max(std::abs(bar.Height()) / 6, 2)));
    DrawPart(dc, diagram, signal, kValuePart, bar);
}
