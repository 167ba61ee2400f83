#pragma once

#include "platform/win/DC.h"

// The chart draws with y pointing up: the top of a rectangle is greater than its bottom.

/// Makes y point up, if it does not; the origin and the size of a unit stay.
void PrepareDC(CDC& dc);

/// In the control's window, a logical unit is a pixel and the origin is the top left corner.
constexpr CPoint ClientToLogical(CPoint point) {
    return {point.x, SubtractCoordinates(0, point.y)};
}
constexpr CRect ClientToLogical(const CRect& rect) {
    return CRect::FromCorners(ClientToLogical(rect.TopLeft()), ClientToLogical(rect.BottomRight()));
}
constexpr CPoint LogicalToClient(CPoint point) {
    return ClientToLogical(point);
}

/// How many logical units of an output measure so many hundredths of a millimetre. Fonts and lengths go by it.
struct OutputScale {
    int logical = 0;
    int himetric = 0;

    /// In its present mapping.
    static OutputScale Of(const CDC& dc);

    /// Zero for a scale without extent.
    int ToLogical(int length) const;
    CSize ToLogical(CSize size) const { return {ToLogical(size.cx), ToLogical(size.cy)}; }
    int TextMargin() const;
};
