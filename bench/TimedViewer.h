#pragma once

#include "bench/Yardsticks.h"
#include "viewer/tests/ViewerTest.h"

/// A viewer whose operations give their milliseconds, up to the finished picture, and check their outcome.
class CTimedViewer : private TestViewer {
public:
    CTimedViewer();

    double TimeHandOver(const ComtradeFiles& files);
    /// Drawing the diagrams anew, not just showing the picture that the chart keeps.
    double TimeRedraw();
    /// One step of dragging a cursor line with the mouse, the value table included.
    double TimeCursorMove();
    /// Finding what lies at a point, for points all over the analog diagrams.
    double TimeHitTest();

    /// Shows only so many samples, from the first second on.
    void ZoomTo(int samples);
    /// The curves that are in the window, where the chart draws them. It does not draw the others.
    std::vector<BareCurve> VisibleCurves(const SampleRecord& record);

private:
    void BringToFront();
    void FinishPainting();
    void RequireFirstCurveOnScreen();
    CPoint PointOf(int diagram, double x, double y);
    CRect PlotOf(int diagram);
    void SendMouseMessage(UINT message, CPoint point, WPARAM buttons = 0);

    CWindow m_chartWindow = ChartWindow();
    int m_redraws = 0;
};
