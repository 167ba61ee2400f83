/*
 * Normalizes the rectangle before testing, so exchanged edges do not matter.
 */
#include "framework/PointInRect.h"

bool PointInRect(CPoint point, CRect rect) {
    return rect.Normalized().Contains(point);
}
