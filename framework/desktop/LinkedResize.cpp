/*
 * Computes new rectangles for windows that move along with another: FollowFrame shifts single
 * edges, ScaleWithArea stretches whole rectangles, and both leave the actual moving to the caller.
 */
#include "framework/desktop/LinkedResize.h"

namespace {

void FollowEdge(int& edge, int before, int after) {
    // When the frame's edge goes from 290 to 320, a sibling's edge at 300 lands on 320 and one at
    // 330 stays.
    if (edge >= std::min(before, after) && edge <= std::max(before, after))
        edge = after;
}

void KeepExtent(int& start, int& end, int minimum, bool keepStart) {
    if (keepStart)
        end = std::max(end, start + minimum);
    else
        start = std::min(start, end - minimum);
}

int Scale(int coordinate, int before, int after) {
    return Saturate(std::floor(static_cast<double>(coordinate) / before * after + 0.5));
}

}  // namespace

CRect FollowFrame(CRect sibling, const CRect& before, const CRect& after, CSize minimum) {
    if (sibling.top < after.bottom && sibling.bottom > after.top) {
        FollowEdge(sibling.right, before.left, after.left);
        FollowEdge(sibling.left, before.right, after.right);
    }
    // This sees the edges moved above, so a sibling that now ends at the frame's side does not
    // follow vertically too.
    if (sibling.left < after.right && sibling.right > after.left) {
        FollowEdge(sibling.bottom, before.top, after.top);
        FollowEdge(sibling.top, before.bottom, after.bottom);
    }
    // A left neighbour pushed by a growing frame keeps its left side and gives way on the right
    // only down to the minimum; a right neighbour keeps its right side.
    KeepExtent(sibling.left, sibling.right, minimum.cx, after.left < before.left || after.right < before.right);
    KeepExtent(sibling.top, sibling.bottom, minimum.cy, after.top < before.top || after.bottom < before.bottom);
    return sibling;
}

CRect ScaleWithArea(const CRect& window, CSize before, CSize after) {
    if (before.cx <= 0 || before.cy <= 0)
        return window;
    // Edges are scaled one by one, not as widths, so windows that share an edge still share it
    // after rounding.
    return {Scale(window.left, before.cx, after.cx), Scale(window.top, before.cy, after.cy),
            Scale(window.right, before.cx, after.cx), Scale(window.bottom, before.cy, after.cy)};
}
