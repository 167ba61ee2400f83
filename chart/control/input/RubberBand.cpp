/*
 * Draws a frame that follows the mouse by inverting pixels, so Toggle must run in pairs with
 * unchanged corners. The order is Start, any number of StretchTo, then End.
 */
#include "chart/control/input/RubberBand.h"

#include <utility>

void CRubberBand::Start(CPoint point) {
    SetCapture(m_window.Handle());
    m_corners = CRect::FromCorners(point, point);
    Toggle();
}

void CRubberBand::StretchTo(CPoint point) {
    // Erases the old frame, which has to happen before the corners change.
    Toggle();
    m_corners = CRect::FromCorners(m_corners.value().TopLeft(), point);
    Toggle();
}

CRect CRubberBand::End() {
    Toggle();
    // Throws std::bad_optional_access if no band was started.
    const CRect corners = std::exchange(m_corners, std::nullopt).value();
    // Another window may have taken the capture meanwhile; it keeps it.
    if (GetCapture() == m_window.Handle())
        ReleaseCapture();
    return corners;
}

void CRubberBand::Toggle() const {
    if (!m_window.HasWindow())
        return;
    CClientDC dc(m_window.Handle());
    Draw(dc);
}

void CRubberBand::Draw(CDC& dc) const {
    if (!m_corners)
        return;
    constexpr LOGBRUSH kInverting = {BS_SOLID, kWhite, 0};
    constexpr DWORD kDots[] = {1, 1};
    const Unique<HPEN> pen(ExtCreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &kInverting, CountOf(kDots), kDots));
    const SavedDC saved(dc);
    dc.SetROP2(R2_XORPEN);
    dc.SetBkMode(TRANSPARENT);
    dc.SelectStockObject(NULL_BRUSH);
    dc.SelectObject(pen.get());
    // The corners run from start to pointer in either direction, so they are ordered just for
    // drawing.
    dc.Rectangle(m_corners->Normalized());
}
