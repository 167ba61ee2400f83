/*
 * Drives a real chart window through hand-over, redraw, cursor drag and hit test, and times each.
 * Preparation and checks stay outside the clock, and each operation fails through Require if the
 * window does not show the expected effect. A record must have been handed over before the other
 * operations, since they work on the first plot's curve. Colours and zoom stay changed between
 * calls, while the cursor is dragged back to where it was.
 */
#include "bench/TimedViewer.h"

#include "bench/Measurement.h"
#include "chart/control/ChartIds.h"

namespace {

constexpr int kFirstPlot = 1;  // The diagram above it shows the trigger.
constexpr int kRedraws = 20;
constexpr int kCursorSteps = 200;
constexpr int kHitColumns = 100;
constexpr int kHitRows = 100;
// The same number as ChartEvent::LButtonDblClk.
constexpr DISPID kDoubleClickEvent = 8;

}  // namespace

CTimedViewer::CTimedViewer() {
    FinishPainting();
}

// Painting is part of the figure, so the clock stops only when no update is left. Bringing the
// window to the front happens before it starts.
double CTimedViewer::TimeHandOver(const ComtradeFiles& files) {
    BringToFront();
    const double time = Milliseconds([&] {
        Require(Show(files), "the viewer takes the record");
        FinishPainting();
    });
    RequireFirstCurveOnScreen();
    return time;
}

// Each picture has a colour that none before it had.
double CTimedViewer::TimeRedraw() {
    BringToFront();
    const CChartSignal signal = Chart().Diagram(kFirstPlot).Signals(0);
    const double time = MillisecondsEach(kRedraws, [&](int) {
        // The counter goes on across trials: the first picture uses (200, 1, 0), the twentieth
        // (200, 20, 0), and the next trial starts at (200, 21, 0).
        signal.SetColor(MakeColor(200, 0, 0) + ++m_redraws * MakeColor(0, 1, 0));
        m_chartWindow.Invalidate(false);
        // Invalidate only marks the window. UpdateWindow paints it at once and GdiFlush carries
        // out the batched drawing, so both fall within the measured time.
        m_chartWindow.UpdateWindow();
        GdiFlush();
    });
    RequireFirstCurveOnScreen();
    return time;
}

double CTimedViewer::TimeCursorMove() {
    BringToFront();
    const double start = Chart().GetCursorXValue(0);
    const Texts startRow = Row(1);
    // The drag starts on the cursor line itself, halfway down the first plot.
    const CPoint grip = {PointOf(kFirstPlot, start, 0).x, PlotOf(kFirstPlot).Center().y};
    SendMouseMessage(WM_MOUSEMOVE, grip);
    SendMouseMessage(WM_LBUTTONDOWN, grip, MK_LBUTTON);
    const double time = MillisecondsEach(kCursorSteps, [&](int step) {
        // Step 0 goes one pixel right of the grip and step 199 goes 200 pixels, so each message is
        // a real move. Chart and table are both painted before the next one.
        SendMouseMessage(WM_MOUSEMOVE, {grip.x + 1 + step, grip.y}, MK_LBUTTON);
        m_chartWindow.UpdateWindow();
        Grid().UpdateWindow();
    });
    // The cursor must end within a pixel of 200 to the right, and the table row must differ from
    // the one read before the drag.
    Require(std::abs(PointOf(kFirstPlot, Chart().GetCursorXValue(0), 0).x - grip.x - kCursorSteps) <= 1 &&
                Row(1) != startRow,
            "the cursor and the table follow the mouse");

    // Goes back to the grip before letting go, so that the next trial starts from the same place
    // and has the same room to move.
    SendMouseMessage(WM_MOUSEMOVE, grip, MK_LBUTTON);
    SendMouseMessage(WM_LBUTTONUP, grip);
    return time;
}

// A double click does nothing but report what it hit. It passes over curves that are not interactive.
double CTimedViewer::TimeHitTest() {
    for (int signal = 0; signal < Chart().GetNumSignals(); ++signal)
        Chart().Signals(signal).Put("Interactive", true);
    int hits = 0;
    int misses = 0;
    // The connection lasts until the end of the function. A second argument of 0 or more counts as
    // a hit, a negative one as a miss.
    const CEventConnection events(Chart().Dispatch(), kChartEventsId, [&](DISPID event, auto arguments) {
        if (event == kDoubleClickEvent)
            ++(FromVariant<int>(arguments[1]) >= 0 ? hits : misses);
    });

    // From the top of the first plot down to the bottom of the window, so that the diagrams below
    // it are hit too.
    CRect area = PlotOf(kFirstPlot);
    area.bottom = m_chartWindow.GetClientRect().bottom;
    const double time = MillisecondsEach(kHitColumns * kHitRows, [&](int index) {
        // Walks a grid row by row: index 250 is column 50 of row 2, half way across and 2 percent
        // down.
        SendMouseMessage(WM_LBUTTONDBLCLK, {area.left + index % kHitColumns * area.Width() / kHitColumns,
                                            area.top + index / kHitColumns * area.Height() / kHitRows});
    });
    // The sum shows that each double click was reported exactly once.
    Require(hits > 0 && misses > 0 && hits + misses == kHitColumns * kHitRows, "some points hit a curve, not all");
    return time;
}

void CTimedViewer::ZoomTo(int samples) {
    Chart().Put("XBegin", 1.0);
    // 1,000 samples at 2,000 a second show the time from 1 to 1.5 seconds.
    Chart().Put("XEnd", 1.0 + static_cast<double>(samples) / kSampleRate);
    FinishPainting();
    Require(std::abs(PointOf(kFirstPlot, 1, 0).x - PlotOf(kFirstPlot).left) <= 1 && Chart().Get<double>("XBegin") == 1,
            "the chart zooms");
}

std::vector<BareCurve> CTimedViewer::VisibleCurves(const SampleRecord& record) {
    std::vector<BareCurve> curves;
    for (int diagram = 0; diagram < Chart().GetNumDiagrams(); ++diagram) {
        // A diagram belongs to the channel with the same name. Diagrams without one, such as the
        // trigger's, are passed over.
        const auto channel = std::ranges::find(record.analog, Chart().Diagram(diagram).GetName(), &SampleAnalog::name);
        if (channel == record.analog.end())
            continue;
        const CRect plot = PlotOf(diagram);
        // Diagrams lie from top to bottom, so the first that starts below the window ends the
        // search.
        if (plot.top >= m_chartWindow.GetClientRect().bottom)
            break;
        const auto [lowest, highest] = YRange(diagram);
        // Negative, since pixel rows grow downwards. A plot 100 pixels high for -50 to 50 gives
        // -1, which puts the zero line at its top + 50.
        const double pixelsPerUnit = plot.Height() / (lowest - highest);
        curves.push_back({{channel->raw.begin(), channel->raw.end()},
                          plot.left,
                          plot.right,
                          plot.top - highest * pixelsPerUnit,
                          pixelsPerUnit * channel->step});
    }
    return curves;
}

// Two viewers can be open at once, as when a long record is compared with a short one, so the one
// being timed is raised above the other.
void CTimedViewer::BringToFront() {
    BringWindowToTop(Frame().Parent().Handle());
    FinishPainting();
}

// A paint that brings up a scroll bar asks for another.
void CTimedViewer::FinishPainting() {
    do
        RedrawWindow(Frame().Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    while (GetUpdateRect(m_chartWindow.Handle(), nullptr, FALSE));
    GdiFlush();
}

void CTimedViewer::RequireFirstCurveOnScreen() {
    const CRect plot = PlotOf(kFirstPlot);
    const Color color = Chart().Diagram(kFirstPlot).Signals(0).GetColor();
    // More than half as many pixels as the plot is wide must have the curve's colour, so a few
    // stray ones do not pass.
    Require(CPicture(m_chartWindow).CountPixels(color, plot) > plot.Width() / 2, "the curve is on the screen");
}

CPoint CTimedViewer::PointOf(int diagram, double x, double y) {
    CPoint point;
    Chart().Diagram(diagram).Call("GetClientPoint", 0, x, y, &point.x, &point.y);
    return point;
}

CRect CTimedViewer::PlotOf(int diagram) {
    const auto [lowest, highest] = YRange(diagram);
    // The highest value belongs to the top corner and the lowest to the bottom one.
    return CRect::FromCorners(PointOf(diagram, Chart().Get<double>("XBegin"), highest),
                              PointOf(diagram, Chart().Get<double>("XEnd"), lowest));
}

// The pointer itself stays where it is: moving it would add the display's time to both sides.
void CTimedViewer::SendMouseMessage(UINT message, CPoint point, WPARAM buttons) {
    m_chartWindow.Send(message, buttons, MAKELPARAM(point.x, point.y));
}
