#pragma once

#include <optional>

#include "chart/control/model/CursorBar.h"
#include "chart/control/model/Scrolling.h"
#include "chart/control/output/OutputScale.h"
#include "chart/diagram/GdiDevice.h"

class CZYNChartCtrl;

/// What the control's window shows: an off-screen picture of cursor bar, caption and diagrams, redrawn only as far as
/// the redraw level asks, with cursors, caret and rubber band on top. It also keeps the scroll bars.
class CChartScreen {
public:
    explicit CChartScreen(CZYNChartCtrl& control) : m_control(control) {}

    /// Both rectangles are in pixels.
    void Paint(CDC& dc, const CRect& bounds, const CRect& invalid);
    /// Has the strip of X painted in which data changed.
    void InvalidateDirtyXRange();

    /// Of the last paint, in logical units: the client area below the cursor bar.
    const CRect& GetDrawRect() const { return m_drawRect; }
    /// Of caption and diagrams, in pixels.
    int GetTotalHeight() const { return m_view.total; }
    /// Until the next layout.
    void SetTotalHeight(int height) { m_view.total = height; }
    /// In HIMETRIC; none before the first paint.
    std::optional<CSize> GetChartExtent() const;

    CCursorBar& CursorBar() { return m_cursorBar; }
    /// Moves the thumbs to the cursors, and shows that at once.
    void RedrawCursorBar();

    void UpdateXScrollBar();
    /// Where the user holds the thumb of SB_HORZ or SB_VERT.
    int GetTrackPosition(int bar) const;
    void OnVScroll(ScrollCode code);
    void ScrollIntoView(int diagram);

private:
    void FitTo(CSize size);
    void UpdatePicture(CDC& dc, const CRect& invalid);
    void LayOut(CDC& dc);
    void DrawDiagrams(CDC& dc);
    void DrawStrips(CDC& dc, const CRect& invalid);
    void DrawCursorBar(CDC& dc);
    void DrawOverlays(CDC& dc);
    void SetScrollBar(int bar, const std::optional<ScrollBarState>& state);
    void ScrollTo(const VerticalView& view);

    CZYNChartCtrl& m_control;
    std::optional<CMemoryDC> m_picture;
    CRect m_drawRect;
    VerticalView m_view;
    CCursorBar m_cursorBar;
};

/// The control's window outside a paint: prepared, and clipped to the area of the diagrams.
class CChartClientDC : public CClientDC {
public:
    explicit CChartClientDC(CZYNChartCtrl& control);

    const IDiagramDevice& Device() const { return m_device; }

private:
    CGdiDevice m_device;
};
