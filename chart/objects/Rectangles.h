#pragma once

#include "platform/base/Geometry.h"

// Tests for rectangles with their edges in any order, as the chart's upward y axis makes them.

constexpr bool PtInRectNormalized(CPoint point, const CRect& rect) {
    return rect.Normalized().Contains(point);
}

/// Edges included.
constexpr bool RectInRect(const CRect& inner, const CRect& outer) {
    const CRect a = inner.Normalized();
    const CRect b = outer.Normalized();
    return a.top >= b.top && a.bottom <= b.bottom && a.left >= b.left && a.right <= b.right;
}

constexpr bool RectsIntersect(const CRect& a, const CRect& b) {
    return a.Normalized().Intersects(b.Normalized());
}
