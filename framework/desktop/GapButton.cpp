/*
 * Places and draws the caption button that moves a frame into a gap. GapButtonRect derives the
 * place from the window's size and the system's border metrics. DrawGapButton works from the
 * outside in: two bevels, the face, then a glyph of two frames scaled to the face. Its device
 * context must use the same coordinates as the rectangle.
 */
#include "framework/desktop/GapButton.h"

namespace {

// The two frames of the glyph, in percent of the button's face.
constexpr CRect kLargeFrame{5, 30, 84, 100};
constexpr CRect kSmallFrame{5, 50, 65, 100};
constexpr int kLinePercent = 7;

void DrawRect(CDC& dc, const CRect& rect, Color color, int width) {
    dc.FillSolidRect({rect.left, rect.top, rect.right, rect.top + width}, color);
    dc.FillSolidRect({rect.left, rect.bottom - width, rect.right, rect.bottom}, color);
    dc.FillSolidRect({rect.left, rect.top, rect.left + width, rect.bottom}, color);
    dc.FillSolidRect({rect.right - width, rect.top, rect.right, rect.bottom}, color);
}

void DrawGlyph(CDC& dc, const CRect& face, int lineWidth, int colorIndex) {
    const auto x = [&](int percent) { return face.left + MulDiv(face.Width(), percent, 100); };
    const auto y = [&](int percent) { return face.top + MulDiv(face.Height(), percent, 100); };
    // Half the blank space above the large frame: on a face 20 high that frame starts 6 below the
    // top, so both frames rise by 3 and the glyph is centred.
    const int raise = (y(kLargeFrame.top) - face.top) / 2;
    for (const CRect& frame : {kLargeFrame, kSmallFrame}) {
        const CRect rect{x(frame.left), y(frame.top), x(frame.right), y(frame.bottom)};
        DrawRect(dc, rect.Moved(0, -raise), GetSysColor(colorIndex), lineWidth);
    }
}

void DrawBevel(CDC& dc, const CRect& rect, int topLeft, int bottomRight, bool swapped) {
    dc.Draw3dRect(rect, GetSysColor(swapped ? bottomRight : topLeft), GetSysColor(swapped ? topLeft : bottomRight));
}

}  // namespace

CRect GapButtonRect(CWindow frame) {
    if (IsIconic(frame.Handle()))
        return {};
    const CRect window = frame.GetWindowRect();
    const CRect aboveClient{0, 0, window.Width(), frame.ToScreen({}).y - window.top};
    const int borderX = GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXFRAME);
    const int borderY = GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYFRAME);
    const CRect strip = aboveClient.Inflated(-borderX, -borderY).Moved(0, 1);
    const int height = strip.Height();
    // A strip 18 high gives a button 20 wide that starts 85 left of the strip's right end, which
    // leaves 65 for the caption's own buttons.
    return CRect::FromSize({strip.right - 4 * height - 13, strip.top}, {height + 2, height});
}

void DrawGapButton(CDC& dc, const CRect& button, bool pressed, bool enabled) {
    DrawBevel(dc, button, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, pressed);
    DrawBevel(dc, button.Inflated(-1, -1), COLOR_3DLIGHT, COLOR_BTNSHADOW, pressed);
    const CRect face = button.Inflated(-2, -2);
    dc.FillSolidRect(face, GetSysColor(COLOR_BTNFACE));

    const CRect glyph = pressed ? face.Moved(1, 1) : face;
    const int lineWidth = std::max(1, (button.Width() - 1) * kLinePercent / 100);
    // The disabled look is a light copy one pixel down and to the right, which must be drawn first
    // so that the darker glyph covers it.
    if (!enabled)
        DrawGlyph(dc, glyph.Moved(1, 1), lineWidth, COLOR_BTNHIGHLIGHT);
    DrawGlyph(dc, glyph, lineWidth, enabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW);
}
