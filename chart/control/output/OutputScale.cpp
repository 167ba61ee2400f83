/*
 * Sets the direction of y and measures lengths for an output.
 */
#include "chart/control/output/OutputScale.h"

void PrepareDC(CDC& dc) {
    dc.SetMapMode(MM_ANISOTROPIC);
    // Two points are compared because a displaced origin would distort the result for one alone.
    if (dc.DPtoLP(CPoint{100, 100}).y > dc.DPtoLP(CPoint{}).y)
        dc.ScaleWindowExt(1, 1, -1, 1);
}

OutputScale OutputScale::Of(const CDC& dc) {
    constexpr int kYardstick = 100 * kHimetricPerInch;  // Long enough for rounding not to matter.
    return {dc.HIMETRICtoLP({0, kYardstick}).cy, kYardstick};
}

int OutputScale::ToLogical(int length) const {
    // The ratio loses its sign, so the direction of y does not matter.
    return himetric == 0 ? 0 : RoundToInt(length * std::abs(static_cast<double>(logical) / himetric));
}

int OutputScale::TextMargin() const {
    constexpr int kMargin = 150;
    return ToLogical(kMargin);
}
