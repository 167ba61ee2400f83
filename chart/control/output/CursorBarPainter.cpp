/*
 * Paints the cursor bar from a CCursorBar that already knows all its rectangles: background first,
 * then the sunken groove of the track, then the enabled thumbs. An empty strip draws nothing, and
 * an empty track leaves the bare background.
 */
#include "chart/control/output/CursorBarPainter.h"

namespace {

constexpr CSize kColorInset = {4, 3};
constexpr int kFocusGap = 2;

void DrawDottedFrame(CDC& dc, const CRect& rect) {
    for (int x = rect.left; x < rect.right; x += 2) {
        dc.SetPixel({x, rect.top}, kBlack);
        dc.SetPixel({x, rect.bottom - 1}, kBlack);
    }
    for (int y = rect.top; y < rect.bottom; y += 2) {
        dc.SetPixel({rect.left, y}, kBlack);
        dc.SetPixel({rect.right - 1, y}, kBlack);
    }
}

void DrawThumb(CDC& dc, const CRect& rect, Color color, bool active) {
    // With a rect 20 wide the colour field is 12 wide. The dotted frame then spans 16, so it falls
    // on the grey edge, while the solid black frame lies one pixel outside rect.
    const CRect inner = rect.Inflated(-kColorInset.cx, -kColorInset.cy);
    dc.FillSolidRect(rect, GetSysColor(COLOR_3DFACE));
    dc.Draw3dRect(rect, GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DSHADOW));
    dc.FillSolidRect(inner, color);
    if (active) {
        dc.Draw3dRect(rect.Inflated(1, 1), kBlack, kBlack);
        DrawDottedFrame(dc, inner.Inflated(kFocusGap, kFocusGap));
    }
}

}  // namespace

void PaintCursorBar(CDC& dc, const CCursorBar& bar, Color background) {
    if (bar.GetStrip().IsEmpty())
        return;
    dc.FillSolidRect(bar.GetStrip(), background);
    const CRect track = bar.GetTrack();
    if (track.IsEmpty())
        return;
    const CRect groove{track.left - 1, track.top + 1, AddCoordinates(track.right, 1), track.bottom - 4};
    dc.Draw3dRect(groove, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));

    const SavedDC saved(dc);
    dc.IntersectClipRect(track);
    // Counting down paints thumb 0 last, so it stays on top where thumbs overlap.
    for (int thumb = kCursorCount - 1; thumb >= 0; --thumb) {
        if (bar[thumb].enabled)
            DrawThumb(dc, bar.GetThumbRect(thumb), bar[thumb].color, bar.GetActiveThumb() == thumb);
    }
}
