/*
 * Checks how axes get their ranges, first from the samples by rezooming and then from clicks and
 * bands by zooming. The scaling tests write samples, rezoom and compare the resulting range, where
 * the usual margin is 5% of the span on each side. The zoom tests work on a fixed plot, so that
 * each pixel position stands for a known value. Limits, units, logarithmic axes and coupled axes
 * each change these results, and the expected numbers show how.
 */
#include <cfloat>
#include <limits>

#include "chart/diagram/DiagramMetrics.h"
#include "chart/diagram/interaction/DiagramZoom.h"
#include "chart/diagram/layout/DiagramScaling.h"
#include "chart/diagram/tests/DiagramFixture.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

class DiagramScaling : public DiagramFixture {
protected:
    // One signal is left, so that the samples given to Rezoomed alone decide the range unless a
    // test adds more.
    DiagramScaling() { diagram.SetNumSignals(1); }

    // Replaces the samples of the first signal only; other signals keep theirs and still count. It
    // also checks that the range drawn is the range stored.
    ValueRange Rezoomed(double first, double last) {
        SetSamples(Signal(0), {{10, first}, {90, last}});
        EXPECT_TRUE(RezoomYAxes(diagram));
        EXPECT_EQ(axis.GetDrawnRange(), RangeOf(axis));
        return RangeOf(axis);
    }

    // Tests go on using this reference after SetType, so the first Y axis has to remain the same
    // object.
    CQZAxis& axis = *diagram.YAxis(0);
};

TEST_F(DiagramScaling, RezoomFitsTheData) {
    // The span of 10 gets 0.5 on each side. A single value is first widened by a tenth of itself,
    // or by 0.1 at zero: 5 becomes 4.5 to 5.5, and the margin of 0.05 gives 4.45 to 5.55.
    EXPECT_THAT(Rezoomed(0, 10), IsRange(-0.5, 10.5));
    EXPECT_THAT(Rezoomed(5, 5), IsRange(4.45, 5.55));
    EXPECT_THAT(Rezoomed(-5, -5), IsRange(-5.55, -4.45));
    EXPECT_THAT(Rezoomed(0, 0), IsRange(-0.11, 0.11));

    // The axis stays in V, so 0 to 10 kV count as 0 to 10000 before the margin of 500.
    Signal(0).SetYUnit("kV");
    EXPECT_THAT(Rezoomed(0, 10), IsRange(-500, 10500));
    axis.SetType(kAxisLogarithmic);
    // On a logarithmic axis the margin goes only on top: 1000 to 11000 gains 500 at the upper end.
    EXPECT_THAT(Rezoomed(1, 11), IsRange(1000, 11500));
}

TEST_F(DiagramScaling, LeavesOutValuesThatNoAxisCanShow) {
    diagram.SetNumSignals(2);
    SetSamples(Signal(1), {{20, kInfinity}, {30, 4}, {40, -kInfinity}, {50, kInvalidValue}});
    EXPECT_THAT(Rezoomed(0, 10), IsRange(-0.5, 10.5)) << "an infinite value took the other signal's scale";
    // Only the 4 of the other signal is left: 3.6 to 4.4, plus 0.04 on each side.
    EXPECT_THAT(Rezoomed(kInfinity, kInfinity), IsRange(3.56, 4.44));

    SetSamples(Signal(1), {});
    // The difference of these two values overflows to infinity, so the range must be cut until its
    // span is finite, yet stay huge.
    const ValueRange huge = Rezoomed(-DBL_MAX, DBL_MAX);
    EXPECT_TRUE(std::isfinite(huge.max - huge.min)) << huge.min << " " << huge.max;
    EXPECT_LT(huge.min, -1e307);
}

TEST_F(DiagramScaling, RezoomKeepsToTheLimits) {
    axis.SetMinMax(0, 8);
    EXPECT_THAT(Rezoomed(0, 10), IsRange(0, 8));
    EXPECT_THAT(Rezoomed(2, 4), IsRange(1.9, 4.1));
    // Data wholly outside the limits leaves nothing to fit, so the full limits are shown.
    EXPECT_THAT(Rezoomed(20, 30), IsRange(0, 8));
    axis.SetRezoomToMinMax(true);
    EXPECT_THAT(Rezoomed(2, 4), IsRange(0, 8));
}

TEST_F(DiagramScaling, DisabledSignalsCountOnlyWhenAllAre) {
    diagram.SetNumSignals(2);
    SetSamples(Signal(1), {{50, 100}}).SetEnabled(false);
    EXPECT_THAT(Rezoomed(0, 10), IsRange(-0.5, 10.5));
    // With every signal disabled all of them count again: 0 to 100, plus 5 on each side.
    Signal(0).SetEnabled(false);
    EXPECT_THAT(Rezoomed(0, 10), IsRange(-5, 105));
}

TEST_F(DiagramScaling, AxisWithoutDataWidensAndOnlyWhenItTakesPart) {
    SetSamples(Signal(0), {});
    // Without data, autoscaling leaves the range alone, whereas rezooming adds 5% of the span of
    // 200 at both ends.
    AutoScaleYAxes(diagram);
    EXPECT_THAT(RangeOf(axis), IsRange(-100, 100));
    RezoomYAxes(diagram);
    EXPECT_THAT(RangeOf(axis), IsRange(-110, 110));
    EXPECT_FALSE(RezoomYAxes(owner.AddDiagram(DiagramType::Binary)));
}

TEST_F(DiagramScaling, BarsStandOnTheXAxisWithRoomForTheirTexts) {
    diagram.SetType(DiagramType::TextPoints);
    diagram.SetXAxisType(kAxisBottomOrLeft);
    diagram.Layout().plot = {0, 0, 100, -112};
    Signal(0).SetBarData(1, 100, "");
    RezoomYAxes(diagram);
    // The bar of 100 is raised to 112 to leave room for its text, then gains 5% on top. The lower
    // end gets no margin, as the bars stand there.
    EXPECT_THAT(RangeOf(axis), IsRange(0, 112 * 1.05));
}

TEST_F(DiagramScaling, XYDiagramsKeepTheirOwnXRange) {
    CQZDiagram& xy = owner.AddDiagram(DiagramType::XY);
    CQZDiagram& otherXY = owner.AddDiagram(DiagramType::XY);
    SetXRangeAll(xy, 5, 6);
    // Reaches the diagrams that share X but neither of the XY diagrams.
    SetXRangeAll(diagram, 1, 2);
    EXPECT_THAT(RangeOf(diagram.XAxis()), IsRange(1, 2));
    EXPECT_THAT(RangeOf(xy.XAxis()), IsRange(5, 6));
    EXPECT_THAT(RangeOf(otherXY.XAxis()), IsRange(0, 100));

    SetSamples(Signal(0), {{0, -3}, {1, 4}});
    xy.GetSignal(0)->SetSignalType(SignalType::XY);
    // Both references are the same signal, so its Y values -3 to 4 serve as X values. Together
    // with the samples at 2 to 9 they give -3 to 9, without a margin.
    xy.GetSignal(0)->SetRefSignals(&Signal(0), &Signal(0));
    SetSamples(*xy.GetSignal(1), {{2, 0}, {9, 0}});
    EXPECT_TRUE(RezoomXYXAxis(xy));
    EXPECT_THAT(RangeOf(xy.XAxis()), IsRange(-3, 9));
    EXPECT_FALSE(RezoomXYXAxis(diagram));
}

class DiagramZoom : public DiagramFixture {
protected:
    // The expected values fit a plot from (0, -100) to (1000, -500), which puts a Y of 0 at -300.
    DiagramZoom() { SetRoundPlot(diagram); }

    CQZAxis& xAxis = diagram.XAxis();
    CQZAxis& yAxis = *diagram.YAxis(0);
};

TEST_F(DiagramZoom, ClickOnTheXAxisZoomsWithinItsLimits) {
    struct Case {
        ValueRange range, limits;
        int x;
        Zoom zoom;
        ValueRange expected;
    };
    // Zooming halves or doubles the span around the clicked value, then shifts it into the limits.
    // In the third case 200 is the value 0, so -25 to 25 moves to 0 to 50. A span wider than the
    // limits is cut to them.
    const Case cases[] = {
        {{0, 100}, {-100, 200}, 500, Zoom::In, {25, 75}}, {{0, 100}, {-100, 200}, 500, Zoom::Out, {-50, 150}},
        {{-20, 80}, {0, 200}, 200, Zoom::In, {0, 50}},    {{0, 100}, {-500, 120}, 500, Zoom::Out, {-80, 120}},
        {{0, 100}, {0, 120}, 500, Zoom::Out, {0, 120}},
    };
    for (const Case& c : cases) {
        // SetMinMax does not clip a range already set; the third case depends on still starting at
        // -20.
        xAxis.SetRange(c.range.min, c.range.max);
        xAxis.SetMinMax(c.limits.min, c.limits.max);
        EXPECT_TRUE(ZoomY(diagram, {c.x, -300}, c.zoom));
        EXPECT_THAT(xAxis.GetDrawnRange(), IsRange(c.expected.min, c.expected.max));
    }

    xAxis.SetType(kAxisAtOrigin | kAxisLogarithmic);
    xAxis.SetRange(1, 1e4);
    xAxis.SetMinMax(-100, 1e6);
    ZoomY(diagram, {500, -300}, Zoom::In);
    // Four decades are halved around 100, the middle of the axis. The negative limit has no
    // logarithm and must not disturb this.
    EXPECT_THAT(RangeOf(xAxis), IsRange(10, 1000));
    EXPECT_FALSE(ZoomY(diagram, {500, -200}, Zoom::In));
}

TEST_F(DiagramZoom, ClickOnAYAxisZoomsAroundZeroIfItIsShown) {
    // The click is at 75, but zero is in sight and stays the centre; otherwise the result would be
    // 25 to 125.
    EXPECT_TRUE(ZoomY(diagram, {0, -150}, Zoom::In));
    EXPECT_THAT(RangeOf(yAxis), IsRange(-50, 50));

    yAxis.SetMinMax(-60, 500);
    yAxis.SetRezoomToMinMax(true);
    ZoomY(diagram, {0, -150}, Zoom::Out);
    // Doubling gives -100 to 100, and the lower end is cut at -60 instead of shifting the range.
    EXPECT_THAT(RangeOf(yAxis), IsRange(-60, 100));

    yAxis.SetType(kAxisBottomOrLeft | kAxisLogarithmic);
    yAxis.SetRezoomToMinMax(false);
    yAxis.SetRange(1, 1e4);
    ZoomY(diagram, {0, -300}, Zoom::In);
    EXPECT_THAT(RangeOf(yAxis), IsRange(10, 1000));
}

TEST_F(DiagramZoom, CoupledAxesFollowEachOther) {
    diagram.SetType(DiagramType::XY);
    // Sets the plot again after the change of type, so that the pixel positions below still hold.
    SetRoundPlot(diagram);
    yAxis.SetType(kAxisBottomOrLeft | kAxisEqualScale | kAxisKeepBelowMax);
    yAxis.SetMinMax(0, 150);
    ZoomY(diagram, {500, -300}, Zoom::Out);
    EXPECT_THAT(RangeOf(xAxis), IsRange(-50, 150));
    // Y doubles along with X to -200 to 200. Only the maximum of 150 cuts it; the minimum of 0
    // does not.
    EXPECT_THAT(RangeOf(yAxis), IsRange(-200, 150));

    ZoomY(diagram, {0, -450}, Zoom::In);
    EXPECT_THAT(RangeOf(xAxis), IsRange(0, 100));
}

TEST_F(DiagramZoom, EqualScaleWidensTheShorterAxis) {
    diagram.Layout().plot = {0, 0, 400, -200};
    yAxis.SetType(kAxisEqualScale);
    xAxis.SetRange(0, 20);
    const auto fit = [&](double begin, double end) {
        yAxis.SetRange(begin, end);
        FitEqualScaleAxes(diagram, device);
        return yAxis.GetDrawnRange();
    };
    // X shows 20 units on 400 pixels, so Y needs 10 units on 200 and grows evenly around 2. When Y
    // is the coarser one, X grows instead.
    EXPECT_THAT(fit(0, 4), IsRange(-3, 7));
    EXPECT_THAT(fit(0, 20), IsRange(0, 20));
    EXPECT_THAT(xAxis.GetDrawnRange(), IsRange(-10, 30));

    yAxis.SetType(kAxisEqualScale | kAxisKeepBelowMax);
    yAxis.SetMax(5);
    // The 10 units needed would end at 7, so they are moved down to end at the maximum. X is back
    // at 0 to 20 because fitting widens only the drawn range.
    EXPECT_THAT(fit(0, 4), IsRange(-5, 5));
    EXPECT_THAT(xAxis.GetDrawnRange(), IsRange(0, 20));
}

TEST_F(DiagramZoom, BandZoomsYOnlyInsideTheDiagram) {
    CQZDiagram& other = owner.AddDiagram();
    EXPECT_FALSE(ZoomToRect(diagram, {-50, -200, -10, -300}));

    // The band leaves the diagram, so it zooms X alone, cut at the plot's left edge, and the other
    // diagram follows.
    EXPECT_TRUE(ZoomToRect(diagram, {500, -200, -50, -700}));
    EXPECT_THAT(RangeOf(other.XAxis()), IsRange(0, 50));
    EXPECT_THAT(RangeOf(yAxis), IsRange(-100, 100));

    xAxis.SetEnd(1e7);  // Allows no span below 10.
    xAxis.SetRange(0, 50);
    // The band would leave X a span of 5, which is too small, so X stays. Y still zooms, with the
    // band's upper edge cut to the top of the plot.
    EXPECT_TRUE(ZoomToRect(diagram, {100, -50, 200, -300}));
    EXPECT_THAT(RangeOf(xAxis), IsRange(0, 50));
    EXPECT_THAT(RangeOf(yAxis), IsRange(0, 100));
}

}  // namespace
