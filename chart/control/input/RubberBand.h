#pragma once

#include <optional>

#include "platform/win/DC.h"
#include "platform/win/Wnd.h"

/// The dotted frame that the user drags open in a window, which has the mouse captured meanwhile. In client pixels.
class CRubberBand {
public:
    explicit CRubberBand(const CWindow& window) : m_window(window) {}

    bool IsShown() const { return m_corners.has_value(); }
    void Start(CPoint point);
    void StretchTo(CPoint point);
    /// Erases it. Its top left corner is the one where it started.
    CRect End();

    /// With XOR, so that a second call erases.
    void Draw(CDC& dc) const;

private:
    void Toggle() const;

    const CWindow& m_window;
    std::optional<CRect> m_corners;
};
