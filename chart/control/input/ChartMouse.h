#pragma once

#include <optional>

#include "chart/control/ChartEvents.h"
#include "chart/control/input/RubberBand.h"
#include "chart/control/model/ChartContent.h"

class CZYNChartCtrl;

/// Decides what the mouse does: drag a thumb, zoom, drag a cursor or select; and tells the host. Points are in client
/// pixels.
class CChartMouse {
public:
    explicit CChartMouse(CZYNChartCtrl& control);

    bool GetZoomMode() const { return m_zoomMode; }
    void SetZoomMode(bool on) { m_zoomMode = on; }
    /// Returns the new state.
    bool TriggerZoomMode() { return m_zoomMode = !m_zoomMode; }
    KeyFlags GetModifierFlags() const { return m_modifierFlags; }
    /// In logical units.
    CPoint GetLastPosition() const { return m_lastMouse; }
    const CRubberBand& RubberBand() const { return m_band; }

    void OnLButtonDown(CPoint point, KeyFlags flags);
    void OnRButtonDown(CPoint point, KeyFlags flags);
    void OnLButtonUp(CPoint point, KeyFlags flags);
    void OnMouseMove(CPoint point, KeyFlags flags);
    void OnLButtonDblClk(CPoint point);
    /// False when there is none.
    bool CancelRubberBand();
    /// Gives the pointer its shape; false leaves that to the window class.
    bool OnSetCursor();

private:
    enum class Button { Left, Right };

    bool HandleMousePress(CPoint point, KeyFlags flags, Button button);
    bool PressCursorBar(CPoint point, KeyFlags flags);
    bool PressInZoomMode(CPoint point, KeyFlags flags, Button button);
    void PressToSelect(CPoint point, KeyFlags flags);
    void FinishRubberBand(CPoint point);
    CRect RemoveRubberBand();
    void ClickInZoomMode(CPoint point);

    bool IsOurs(CPoint point) const;
    bool ReportsButtons() const;
    ChartItem ItemAt(CPoint point) const;
    void FireButtonEvent(ChartEvent event, KeyFlags flags, ChartItem item, CPoint onScreen);

    CZYNChartCtrl& m_control;
    CRubberBand m_band;
    bool m_zoomMode = false;
    std::optional<KeyFlags> m_pressFlags;  ///< Of the press of the left button, until its release.
    KeyFlags m_modifierFlags = 0;
    CPoint m_lastMouse;
};
