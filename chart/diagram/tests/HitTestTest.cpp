/*
 * Checks which curve, legend entry or axis lies under a point of the diagram. Small curves with
 * heights that are easy to compute fix the tolerance and the precedence between layers. Larger
 * ones compare the quick searches with a slower answer to the same question: sorted samples with a
 * full walk, and the columns kept from drawing with the samples themselves. Those comparisons
 * probe a grid of points and count the hits first, so that an empty result cannot pass as
 * agreement.
 */
#include <cmath>

#include "chart/diagram/drawing/geometry/Compression.h"
#include "chart/diagram/interaction/DiagramHitTest.h"
#include "chart/diagram/tests/DiagramFixture.h"

namespace {

class DiagramHitTest : public DiagramFixture {
protected:
    DiagramHitTest() { SetRoundPlot(diagram); }

    std::optional<int> Curve(int x, int y) { return HitTestCurves(diagram, {x, y}, true); }

    /// Whether each point of a grid across the plot, from its top down to y = -100, hits a curve.
    std::vector<bool> HitsOnGrid(int xStep, int top, int yStep) {
        // Results are stored column by column from the lowest y upwards, so runs with equal steps
        // can be compared index by index.
        std::vector<bool> hits;
        for (int x = 0; x < 1000; x += xStep) {
            for (int y = top; y < -100; y += yStep)
                hits.push_back(Curve(x, y).has_value());
        }
        return hits;
    }
};

TEST_F(DiagramHitTest, NearestCurveOfTheTopLayerWins) {
    SetSamples(Signal(0), {{0, 0}, {100, 0}});
    SetSamples(Signal(1), {{0, 4}, {100, 4}});
    // The curves run at -300 and -292, so this point is 1 unit from the first and 7 from the
    // second.
    EXPECT_EQ(Curve(500, -299), 0);
    EXPECT_EQ(Curve(500, -293), 1);
    // The tolerance of 10 is exclusive: a point exactly 10 units away misses.
    EXPECT_EQ(Curve(500, -310), std::nullopt);
    EXPECT_EQ(Curve(-1, -300), std::nullopt);

    Signal(1).SetZOrder(1);
    // The upper layer wins at 7 units although the lower curve is 1 unit away. At -305 the upper
    // one is 13 away, so the lower gets its turn.
    EXPECT_EQ(Curve(500, -299), 1);
    EXPECT_EQ(Curve(500, -305), 0);

    Signal(0).SetInteractive(true);
    // With false as the last argument, just interactive signals count. The point is 7 units from
    // signal 0, which is therefore found despite the nearer signal 1.
    EXPECT_EQ(HitTestCurves(diagram, {500, -293}, false), 0);
    diagram.SetNumYAxis(0);
    EXPECT_EQ(Curve(500, -300), std::nullopt);
}

TEST_F(DiagramHitTest, CurveIsHitOnlyWhereItIsDrawn) {
    diagram.SetNumSignals(1);
    // The axis is in volts, so 0.1 kV is drawn at 100. The invalid value leaves a gap from 30 to
    // 50, and the last point makes the curve run backwards.
    SetSamples(Signal(0), {{10, 0}, {30, 0.1}, {40, kInvalidValue}, {50, 0.1}, {90, 0.1}, {60, -0.05}}).SetYUnit("kV");
    // Halfway from (10, 0) to (30, 100) the curve is at 50, which is y = -200.
    EXPECT_EQ(Curve(200, -200), 0);
    EXPECT_EQ(Curve(400, -105), std::nullopt);
    // On the way back from (90, 100) to (60, -50) the curve passes 25 at X = 75, which is y =
    // -250.
    EXPECT_EQ(Curve(750, -250), 0);

    // This style draws markers without a line, so the middle of a stretch no longer answers but a
    // place near a sample does.
    Signal(0).SetLineStyle(5);
    EXPECT_EQ(Curve(200, -200), std::nullopt);
    EXPECT_EQ(Curve(103, -303), 0);
}

TEST_F(DiagramHitTest, SearchNearThePointFindsWhatTheWholeWalkFinds) {
    // The same zigzag three times: on a grid, as sorted samples, and backwards, which has to be walked.
    std::vector<ValuePoint> points;
    for (int index = 0; index <= 20; ++index)
        points.push_back({index * 5.0, std::round(80 * std::sin(index * 1.3))});
    diagram.SetNumSignals(3);
    Signal(0).SetSigPartType(0, PartType::Equidistant);
    Signal(0).SetDeltaX(5);
    for (const ValuePoint& point : points)
        Signal(0).SetValueAt(point.x, point.y);
    SetSamples(Signal(1), points);
    SetSamples(Signal(2), {points.rbegin(), points.rend()});

    const auto hitsOf = [&](int signal) {
        // One signal is enabled at a time, so a hit can come from no other curve.
        for (int index = 0; index < 3; ++index)
            Signal(index).SetEnabled(index == signal);
        return HitsOnGrid(13, -490, 17);
    };
    const std::vector<bool> walked = hitsOf(2);
    EXPECT_GT(std::ranges::count(walked, true), 100);
    EXPECT_EQ(hitsOf(0), walked);
    EXPECT_EQ(hitsOf(1), walked);
}

TEST_F(DiagramHitTest, SingleSamplesOfALongRecordAreFound) {
    // 200 samples a pixel, with lone peaks at ever other places of the stretches in which they are searched.
    constexpr int kSamples = 200'000;
    // The peaks are 49.9 units apart, which places them differently against the pixels each time.
    constexpr int kPeakEvery = 9973;
    diagram.SetNumSignals(1);
    Signal(0).SetSigPartType(0, PartType::Equidistant);
    Signal(0).SetDeltaX(100.0 / kSamples);
    for (int index = 0; index <= kSamples; ++index)
        Signal(0).SetValueAt(index * 100.0 / kSamples, index % kPeakEvery == 0 ? 80 : 0);

    // The last peak, at sample 199,460, is left out: 25 units to its right would be off the plot.
    for (int peak = 0; peak < kSamples - kPeakEvery; peak += kPeakEvery) {
        const int x = RoundToInt(peak * 1000.0 / kSamples);
        // At y = -200 the spike is a nearly vertical line, so the distance is the horizontal
        // offset, and 10 or more misses.
        for (int offset = 1; offset < 13; ++offset)
            EXPECT_EQ(Curve(x + offset, -200).has_value(), offset < 10) << x << " + " << offset;
        // Midway between two peaks both are out of reach and the base line at -300 alone decides:
        // 9 units hit, 10 do not.
        EXPECT_EQ(Curve(x + 25, -291), 0);
        EXPECT_EQ(Curve(x + 25, -290), std::nullopt);
    }
}

TEST_F(DiagramHitTest, TheColumnsOfTheScreenAnswerAsTheSamplesDo) {
    // Fifty periods of a sine across the plot, at 400 samples a pixel, with a lone spike and a formula part.
    constexpr int kSamples = 400'000;
    diagram.SetNumSignals(1);
    CQZSignal& signal = Signal(0);
    signal.SetNumSignalParts(2);
    signal.SetSigPartType(0, PartType::Equidistant);
    signal.SetSigPartXEnd(0, 80);
    signal.SetSigPartType(1, PartType::Formula);
    signal.SetSigPartDeltaX(1, 0.001);
    signal.AddFormulaTerm(1, FORMEL::Sine(20, 3, 0));
    signal.SetSigPartDeltaX(0, 80.0 / kSamples);
    for (int index = 0; index <= kSamples; ++index)
        signal.SetValueAt(index * 80.0 / kSamples, index == kSamples / 3 ? 95 : 60 * std::sin(index * 0.0008));

    const auto hits = [&](int tolerance) {
        // The tolerance stays set after the call, so the checks at the end run with the last one,
        // 10.
        owner.toolTipDistance = tolerance;
        return HitsOnGrid(7, -495, 5);
    };
    // The picture lies within a pixel of the samples.
    const std::vector<bool> near = hits(8);
    // Both runs must precede the setting of the drawn columns, since they take their answers from
    // the samples.
    const std::vector<bool> within = hits(12);
    EXPECT_GT(std::ranges::count(near, true), 1000);
    EXPECT_GT(std::ranges::count(within, false), 1000);

    // The columns are built with the plot and scales the diagram has now; they answer as long as
    // these still match.
    const PlotMapping mapping(diagram.Layout().plot, diagram.XAxis().GetScale(), diagram.YAxis(0)->GetScale());
    const auto drawn = std::make_shared<const DrawnColumns>(
        DrawnColumns{mapping.plot, diagram.XAxis().GetScale(), diagram.YAxis(0)->GetScale(), 1,
                     CompressCurve(signal, mapping.x.GetRange(), mapping, 1000).value()});
    diagram.ShownSignals()[0].drawnColumns = drawn;
    const std::vector<bool> pictured = hits(10);
    for (std::size_t index = 0; index < pictured.size(); ++index) {
        // With a pixel of difference allowed, a hit at 8 from the samples must be one at 10 from
        // the columns, and that in turn one at 12 from the samples.
        EXPECT_TRUE(!near[index] || pictured[index]) << index;
        EXPECT_TRUE(!pictured[index] || within[index]) << index;
    }

    // Columns of another picture, or of a curve of markers alone, are not used.
    DrawnColumns blank = *drawn;
    // Emptied columns for the same picture show who answers: a miss means that they were used, a
    // hit that the samples were.
    blank.curve = {};
    diagram.ShownSignals()[0].drawnColumns = std::make_shared<const DrawnColumns>(std::move(blank));
    EXPECT_FALSE(Curve(500, -300));
    // Another Y range no longer matches the columns, so the samples answer. Restoring it makes the
    // columns match again, which leaves the line style as the one reason for the last hit.
    diagram.YAxis(0)->SetRange(-100, 101);
    EXPECT_TRUE(Curve(500, -300));
    diagram.YAxis(0)->SetRange(-100, 100);
    signal.SetLineStyle(5);
    EXPECT_TRUE(Curve(500, -300));
}

TEST_F(DiagramHitTest, XYCurvesAndDrawnRectangles) {
    Signal(0).SetSignalType(SignalType::XY);
    // Paired by time, the points are (80, 50) and (20, -50). Their line crosses the middle of the
    // plot, far from either end.
    Signal(0).SetRefSignals(&SetSamples(owner.signals.Add(), {{0, 80}, {1, 20}}),
                            &SetSamples(owner.signals.Add(), {{0, 50}, {1, -50}}));
    Signal(1).SetSignalType(SignalType::Band);
    // A band is hit by the rectangles stored for it, not by its samples.
    Signal(1).HitRects() = {{100, -200, 150, -250}};
    EXPECT_EQ(Curve(500, -300), 0);
    EXPECT_EQ(Curve(120, -220), 1);
}

TEST_F(DiagramHitTest, LegendPlotMarginOrNothing) {
    diagram.ShownSignals()[1].legendRect = {0, -550, 100, -600};
    // The legend lies below the plot and still answers when the search is limited to the plot.
    EXPECT_EQ(HitTest(diagram, {50, -599}, {.plotOnly = true}), 1);
    EXPECT_EQ(HitTest(diagram, {500, -110}, {.plotOnly = true}), kWholeDiagram);
    EXPECT_EQ(HitTest(diagram, {500, -50}, {.plotOnly = true}), kNoItem);
    EXPECT_EQ(HitTest(diagram, {500, -50}, {}), kWholeDiagram);
    Signal(1).SetEnabled(false);
    // The entry of a disabled signal does not answer, and the whole diagram does not take its
    // place.
    EXPECT_EQ(HitTest(diagram, {50, -599}, {}), kNoItem);
}

TEST_F(DiagramHitTest, AxesAreHitAlongTheirLines) {
    // The X axis now runs at Y = 50, which is y = -200, and the second Y axis at X = 30, which is
    // x = 300. Here a distance of exactly 10 still hits.
    diagram.SetOrigin({30, 50});
    diagram.SetNumYAxis(2);
    diagram.YAxis(1)->SetType(kAxisAtOrigin);
    EXPECT_TRUE(HitTestXAxis(diagram, {700, -210}));
    EXPECT_FALSE(HitTestXAxis(diagram, {700, -211}));
    EXPECT_EQ(HitTestYAxes(diagram, {-5, -400}), 0);
    EXPECT_EQ(HitTestYAxes(diagram, {309, -400}), 1);
    // The point is in line with the axis but above the plot, where the axis has ended.
    EXPECT_EQ(HitTestYAxes(diagram, {300, -50}), std::nullopt);

    diagram.YAxis(1)->SetEnabled(false);
    EXPECT_EQ(HitTestYAxes(diagram, {300, -400}), std::nullopt);
    diagram.SetEnabled(false);
    EXPECT_FALSE(HitTestXAxis(diagram, {700, -200}));
}

}  // namespace
