#pragma once

#include "chart/control/model/Scrolling.h"
#include "chart/diagram/interaction/DiagramZoom.h"

class CZYNChartCtrl;

/// Zooms and scrolls the X range that the diagrams share. All but the setters fire RangeChanged when they act.
class CXRange {
public:
    explicit CXRange(CZYNChartCtrl& control) : m_control(control) {}

    void SetXBegin(double begin);
    void SetXEnd(double end);
    void SetXMin(double min);
    void SetXMax(double max);

    /// Shows the range between the cursors and fits the Y axes.
    void ZoomCursors();

    // These three need EnableXZooming.
    void ZoomAll();
    void RezoomXAxis();
    void RezoomYAxis();

    /// Zooms the axis under the logical point; false when there is none.
    bool ZoomAxisAt(CPoint point, Zoom zoom);
    /// To a rubber band in logical units.
    void ZoomToBand(const CRect& band);
    void OnHScroll(ScrollCode code);

private:
    void SetLimit(double& limit, double value);
    void OnShownRangeSet();
    void ShowWholeRange();
    void RezoomYAxes();
    void TakeRangeOf(const CQZDiagram& diagram);
    void OnZoomed();

    CZYNChartCtrl& m_control;
};
