/*
 * Draws the comments attached to a signal next to the points they belong to. DrawComments scales
 * each position to the axes, skips those outside the drawn ranges and picks a side for automatic
 * ones. DrawComment then lets PlaceComment lay out the box and paints the pieces from back to
 * front.
 */
#include "chart/diagram/drawing/Painters.h"
#include "chart/diagram/drawing/geometry/TextPlacement.h"
#include "chart/objects/Drawing.h"

namespace {

// Replaces only the two side choices and keeps the other style bits. With ranges 0 to 10 and 0 to
// 100, a point at (3, 80) gets its text right and below. A point exactly in the middle gets right
// and above.
int StyleTowardsMiddle(int style, ValuePoint value, ValueRange xRange, ValueRange yRange) {
    return (style & ~(kCommentHorizontalMask | kCommentVerticalMask)) |
           (value.x <= (xRange.min + xRange.max) / 2 ? kCommentRight : kCommentLeft) |
           (value.y > (yRange.min + yRange.max) / 2 ? kCommentBelow : kCommentAbove);
}

void DrawComment(CDC& dc, const CQZDiagram& diagram, const CQZSignal& signal, const CComment& comment, CPoint point) {
    const CommentPlacement placement = PlaceComment(point, GetMultiLineTextExtent(dc, comment.text), comment.style,
                                                    diagram.Owner().GetTextMargin(), diagram.Layout().plot);
    if (comment.style & kCommentLeader)
        dc.Line(point, placement.anchor);
    if (comment.style & kCommentMarker) {
        CPenEx pen(PS_SOLID, signal.GetMarkerLineWidth(), signal.GetColor());
        pen.SelectInto(dc);
        DrawMarker(dc, point, MarkerStyleOf(signal));
    }
    // The box is filled, so it has to come after the leader and before the text, which it would
    // otherwise cover.
    if (comment.style & kCommentBox)
        dc.Rectangle(placement.box);
    dc.TextOut(placement.text, comment.text);
}

}  // namespace

void DrawComments(CDC& dc, CQZDiagram& diagram, int index) {
    CQZSignal& signal = *diagram.GetSignal(index);
    if (signal.GetComments().empty())
        return;

    // Undoes the alignment, pen and brush on return. The font isn't set here, so the caller's
    // choice applies.
    const SavedDC saved(dc);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(WHITE_BRUSH);

    const int axis = diagram.GetAxisIndexOfSignal(signal);
    const ValueRange xRange = diagram.XAxis().GetDrawnRange();
    const ValueRange yRange = diagram.YAxis(axis)->GetDrawnRange();
    // The signal's output factor applies to x only in XY mode, where x is scaled like a value.
    const double xFactor = signal.GetXYDiagramMode() ? signal.GetOutputFactor() : 1;
    const double yFactor = signal.GetOutputFactor() * diagram.GetUnitFactor(signal);
    for (CComment& comment : signal.GetComments()) {
        const ValuePoint value = {comment.x * xFactor, comment.y * yFactor};
        if (!xRange.Contains(value.x) || !yRange.Contains(value.y))
            continue;
        // The chosen side is stored in the signal's own comment, not just used for this drawing.
        if (comment.style & kCommentAutomatic)
            comment.style = StyleTowardsMiddle(comment.style, value, xRange, yRange);
        DrawComment(dc, diagram, signal, comment, diagram.ValueToPoint(value, axis));
    }
}
