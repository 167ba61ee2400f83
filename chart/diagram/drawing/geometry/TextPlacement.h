#pragma once

#include <string>
#include <string_view>

#include "platform/base/Geometry.h"

// The texts that stand inside a plot. Rectangles have their top above their bottom.

// The bits of a comment's style. In each direction, any other placement centres the text on the point.
constexpr int kCommentHorizontalMask = 0x03;
constexpr int kCommentLeft = 0x00;
constexpr int kCommentRight = 0x02;
constexpr int kCommentVerticalMask = 0x0C;
constexpr int kCommentAbove = 0x00;
constexpr int kCommentBelow = 0x08;
constexpr int kCommentBox = 0x10;
constexpr int kCommentLeader = 0x20;
constexpr int kCommentDistant = 0x40;  ///< One text height further away from the point.
constexpr int kCommentMarker = 0x80;
constexpr int kCommentAutomatic = 0x100;  ///< Placed towards the middle of the plot at every drawing.

struct CommentPlacement {
    CPoint text;    ///< Its top left corner.
    CPoint anchor;  ///< Where the leader line ends.
    CRect box;
};

CommentPlacement PlaceComment(CPoint point, CSize textSize, int style, int margin, const CRect& plot);

/// The move that brings a box into the plot. Where it sticks out on both sides, the left and bottom edges win.
CSize ShiftIntoPlot(const CRect& box, const CRect& plot);

/// A box for a text that is centred over a point, a unit wider on each side. One that is too wide ends at the right
/// edge of the plot; all others stay between its sides.
CRect TextBoxAbove(CPoint point, CSize textSize, const CRect& plot);

/// The text of a bar. What follows a leading "$" is a format for the value, if it has nothing but "%%" and at most one
/// conversion e, f or g with up to two digits of width and precision; otherwise it is shown as it is.
std::string FormatBarText(std::string_view text, double value);
