/*
 * Places comments and bar texts inside a plot and formats the text of a bar. Positions are first
 * computed from the point alone; the finished box is then moved into the plot, and PlaceComment
 * moves text and anchor with it. FormatBarText passes a format to Printf only after IsSafeFormat
 * has parsed each of its conversions.
 */
#include "chart/diagram/drawing/geometry/TextPlacement.h"

#include "platform/base/Text.h"

namespace {

/// Takes up to `limit` of the given characters off the front of the text, and tells how many it took.
std::size_t Skip(std::string_view& text, std::string_view characters, std::size_t limit) {
    // find_first_not_of gives npos when all characters match, and text.size() then limits the
    // count.
    const std::size_t count = std::min({text.find_first_not_of(characters), text.size(), limit});
    text.remove_prefix(count);
    return count;
}

/// Takes what follows the "%" of a floating-point conversion off the front of the text.
bool SkipConversion(std::string_view& text) {
    constexpr std::string_view kFlags = "-+ #0";
    constexpr std::string_view kDigits = "0123456789";
    Skip(text, kFlags, kFlags.size());
    Skip(text, kDigits, 2);
    if (Skip(text, ".", 1))
        Skip(text, kDigits, 2);
    Skip(text, "l", 1);
    return Skip(text, "eEfgG", 1) == 1;
}

bool IsSafeFormat(std::string_view format) {
    int conversions = 0;
    for (std::size_t at = format.find('%'); at != format.npos; at = format.find('%')) {
        format.remove_prefix(at + 1);
        // The test for "%%" comes first, so a literal percent sign is not counted: "%5.1f%%" has
        // one conversion, while "%d" fails.
        if (!Skip(format, "%", 1) && (!SkipConversion(format) || ++conversions > 1))
            return false;
    }
    return true;
}

}  // namespace

CommentPlacement PlaceComment(CPoint point, CSize textSize, int style, int margin, const CRect& plot) {
    // Style 0 stands left and above: margin 10, point (50, 50) and a text of 20 by 10 give the
    // anchor (45, 55) and the text corner (25, 65), before any shift.
    const int padding = margin / 2;
    const int distance = padding + ((style & kCommentDistant) ? textSize.cy : 0);
    CSize toAnchor;
    CSize toText = {-textSize.cx / 2, textSize.cy / 2};
    if (const int side = style & kCommentHorizontalMask; side == kCommentLeft || side == kCommentRight) {
        toAnchor.cx = side == kCommentRight ? distance : -distance;
        toText.cx = side == kCommentRight ? 0 : -textSize.cx;
    }
    if (const int side = style & kCommentVerticalMask; side == kCommentAbove || side == kCommentBelow) {
        toAnchor.cy = side == kCommentAbove ? distance : -distance;
        toText.cy = side == kCommentAbove ? textSize.cy : 0;
    }

    const CPoint anchor = point + toAnchor;
    const CPoint text = anchor + toText;
    const CRect box = CRect::FromSize(text, {textSize.cx, -textSize.cy}).Inflated(padding, -padding);
    const CSize shift = ShiftIntoPlot(box, plot);
    return {text + shift, anchor + shift, box.Moved(shift.cx, shift.cy)};
}

CSize ShiftIntoPlot(const CRect& box, const CRect& plot) {
    // A positive toLowEdge means that the box begins before the low edge, and it is tested first.
    // On y the low edge is the bottom, so the arguments swap there.
    const auto shift = [](int toLowEdge, int toHighEdge) {
        return toLowEdge > 0 ? toLowEdge : std::min(toHighEdge, 0);
    };
    const CSize toTopLeft = plot.TopLeft() - box.TopLeft();
    const CSize toBottomRight = plot.BottomRight() - box.BottomRight();
    return {shift(toTopLeft.cx, toBottomRight.cx), shift(toBottomRight.cy, toTopLeft.cy)};
}

CRect TextBoxAbove(CPoint point, CSize textSize, const CRect& plot) {
    const int half = textSize.cx / 2 + 1;
    const CRect box = CRect::FromCorners(point + CSize{-half, textSize.cy}, point + CSize{half, 0});
    // A plot from 0 to 100 moves a box from -6 to 16 by 6, and one from 84 to 106 by -6.
    const int toLeftEdge = SubtractCoordinates(plot.left, box.left);
    return box.Moved(std::min(std::max(toLeftEdge, 0), SubtractCoordinates(plot.right, box.right)), 0);
}

std::string FormatBarText(std::string_view text, double value) {
    if (!text.starts_with('$'))
        return std::string(text);
    const std::string format(text.substr(1));
    return IsSafeFormat(format) ? Printf(format.c_str(), value) : format;
}
