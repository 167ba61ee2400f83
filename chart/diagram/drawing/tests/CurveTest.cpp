/*
 * Runs curves, compressed strokes and filled bands through a small plot and compares the resulting
 * points. The fixture holds the mapping and two signals and is itself the output of CCurveTracer,
 * so Trace collects polylines and markers in its members. Compress and Band work on the same
 * signal without the tracer, and CountWalkedPoints measures how much WalkCurve hands on. Tests
 * change the signal or the X range and then call these helpers again.
 */
#include <gmock/gmock.h>

#include "chart/diagram/drawing/geometry/BandTracer.h"
#include "chart/diagram/drawing/geometry/Compression.h"
#include "chart/diagram/drawing/geometry/CurveTracer.h"
#include "chart/diagram/drawing/tests/TestSignals.h"
#include "chart/diagram/tests/FakeDiagramOwner.h"

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

using Line = std::vector<CPoint>;
using Lines = std::vector<Line>;

constexpr double kGap = kInvalidValue;

Lines LinesOf(const Polylines& polylines) {
    Lines lines;
    for (const std::span<const CPoint> line : polylines.Lines())
        lines.emplace_back(line.begin(), line.end());
    return lines;
}

/// Values are pixels here, unless a test says otherwise.
class CurveTest : public testing::Test, private ICurveOutput {
protected:
    // WalkCurve feeds the tracer, which reports back through the private overrides below; batches
    // is read only after Finish. The markers stay in their member until the next call, for tests
    // that check them.
    Lines Trace(CCurveTracer::Options options = {}) {
        batches.clear();
        markers.clear();
        CCurveTracer tracer(mapping, options, *this);
        WalkCurve(signal, mapping.x.GetRange(), mapping.x, CurveEnd::HoldLastValue, tracer);
        tracer.Finish();

        Lines lines;
        for (const Polylines& batch : batches)
            std::ranges::copy(LinesOf(batch), std::back_inserter(lines));
        return lines;
    }

    int CountWalkedPoints() {
        struct Counter final : ICurveConsumer {
            void AddPoint(ValuePoint, bool) override { ++count; }
            int count = 0;
        } counter;
        WalkCurve(signal, mapping.x.GetRange(), mapping.x, CurveEnd::Stop, counter);
        return counter.count;
    }

    CompressedCurve Compress() { return CompressCurve(signal, mapping.x.GetRange(), mapping, 100).value(); }
    ValueRange CompressedExtremes() {
        ValueRange extremes;
        for (const Stroke& stroke : Compress().strokes)
            extremes.Include({static_cast<double>(stroke.bottom), static_cast<double>(stroke.top)});
        return extremes;
    }

    Lines Band(FillMode mode) {
        Lines polygons;
        TraceBand(signal, other, mode, mapping.x.GetRange(), mapping,
                  [&](std::span<const CPoint> polygon) { polygons.emplace_back(polygon.begin(), polygon.end()); });
        return polygons;
    }

    void SetXRange(double min, double max) { mapping.x = CAxisMapping({min, max}, 0, 100); }

    // 100 by 100 units with one value to the unit on both axes, so expected points can be read as
    // samples.
    PlotMapping mapping{{0, 50, 100, -50}, {0, 100}, {-50, 50}};
    CQZSignal signal;
    CQZSignal other;
    std::vector<Polylines> batches;
    Line markers;

private:
    void DrawPolylines(const Polylines& pieces) override { batches.push_back(pieces); }
    void DrawMarkers(std::span<const CPoint> centers) override {
        markers.insert(markers.end(), centers.begin(), centers.end());
    }
};

TEST_F(CurveTest, BreaksAtGapsAndEdges) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // In order: no samples; a peak above the plot, cut at y 50; a line across the whole plot;
    // gaps, where the lone sample at 40 draws nothing; an infinite value, whose flanks become
    // vertical because ToPixel limits it to 1e100; and X running backwards, which keeps the order
    // of the samples.
    const struct {
        std::vector<ValuePoint> samples;
        Lines lines;
    } cases[] = {
        {{}, {}},
        {{{10, 40}, {30, 60}, {50, 40}}, {{{10, 40}, {20, 50}}, {{40, 50}, {50, 40}}}},
        {{{-100, -150}, {200, 150}}, {{{0, -50}, {100, 50}}}},
        {{{0, kGap}, {10, 1}, {20, 2}, {30, kGap}, {40, 4}, {50, kGap}, {60, 6}, {70, 7}},
         {{{10, 1}, {20, 2}}, {{60, 6}, {70, 7}}}},
        {{{10, 0}, {20, kInfinity}, {30, 0}}, {{{10, 0}, {10, 50}}, {{30, 50}, {30, 0}}}},
        {{{50, 0}, {20, 10}, {80, 20}}, {{{50, 0}, {20, 10}, {80, 20}}}},
    };
    for (const auto& test : cases) {
        SetSamples(signal, test.samples);
        EXPECT_EQ(Trace(), test.lines) << &test - cases;
    }
}

TEST_F(CurveTest, InvalidXIsTestedBeforeTheLogarithm) {
    // Five decades on 100 units make 20 units each. The invalid X are plain values, so 1 and 1000
    // remove the first and the fourth sample and split the curve.
    mapping.x = CAxisMapping({1, 100000, true}, 0, 100);
    SetSamples(signal, {{1, 0}, {10, 1}, {100, 2}, {1000, 3}, {10000, 4}, {100000, 5}});
    signal.AddInvalidX(1);
    signal.AddInvalidX(1000);
    EXPECT_EQ(Trace(), (Lines{{{20, 1}, {40, 2}}, {{80, 4}, {100, 5}}}));
}

TEST_F(CurveTest, StepsHaveMarkersOnlyAtTheirSamples) {
    SetSamples(signal, {{10, 1}, {20, 2}, {30, 3}}).SetDrawDiscrete(true);
    EXPECT_EQ(Trace({.markers = true}), (Lines{{{10, 1}, {20, 1}, {20, 2}, {30, 2}, {30, 3}}}));
    EXPECT_EQ(markers, (Line{{10, 1}, {20, 2}, {30, 3}}));

    SetGrid(signal, 50, std::vector{1.0, 2.0, 3.0}).SetDrawDiscrete(true);
    EXPECT_EQ(Trace({.markers = true}), (Lines{{{0, 1}, {50, 1}, {50, 2}, {100, 2}, {100, 3}}}));
    EXPECT_EQ(markers, (Line{{50, 2}, {100, 3}}));
}

TEST_F(CurveTest, AnOutlineRunsAroundThePlotAndIsNotStrokedThere) {
    SetSamples(signal, {{10, 40}, {30, 60}, {20, 300}, {-300, 0}, {10, 0}});
    // What lies outside runs one unit beyond the plot, here at y 51 and x -1, so the outline stays
    // in one piece; VisibleRuns then leaves out the stretch along that border.
    EXPECT_EQ(Trace({.fill = true}),
              (Lines{{{10, 40}, {20, 50}, {20, 51}, {30, 51}, {20, 51}, {-1, 51}, {-1, 0}, {0, 0}, {10, 0}}}));
    EXPECT_EQ(LinesOf(VisibleRuns(batches[0], mapping.plot)),
              (Lines{{{10, 40}, {20, 50}, {20, 51}}, {{-1, 0}, {0, 0}, {10, 0}}}));
}

TEST_F(CurveTest, BatchesJoinAndOutlinesStayWhole) {
    std::vector<ValuePoint> zigzag;
    for (int index = 0; index < 7000; ++index)
        zigzag.push_back({index % 2 * 100.0, index / 200.0});
    SetSamples(signal, zigzag);

    const Lines lines = Trace({.markers = true});
    // Each batch starts with the last point of the one before, otherwise a segment would be
    // missing between them. Markers must not be repeated with it, hence exactly 7000.
    ASSERT_THAT(lines, SizeIs(3));
    EXPECT_EQ(lines[0].back(), lines[1].front());
    EXPECT_EQ(lines[1].back(), lines[2].front());
    EXPECT_THAT(markers, SizeIs(7000));
    EXPECT_THAT(Trace({.fill = true}), ElementsAre(SizeIs(7000)));
}

TEST_F(CurveTest, ACompositeIsCutAtTheEdgesAndHoldsItsLastValue) {
    SetGrid(signal, 20, std::vector{0.0, 40.0, 20.0});
    EXPECT_EQ(Trace(), (Lines{{{0, 0}, {20, 40}, {40, 20}, {100, 20}}}));
    // The ends are interpolated: halfway between 0 and 40 gives 20 at X 10, and halfway between 40
    // and 20 gives 30 at X 30.
    SetXRange(10, 30);
    EXPECT_EQ(Trace(), (Lines{{{0, 20}, {50, 40}, {100, 30}}}));
    SetXRange(60, 70);
    EXPECT_EQ(Trace(), (Lines{{{0, 20}, {100, 20}}}));
}

// Nothing is drawn before the first sample, not even where the plot begins first: no 0 that no part holds.
TEST_F(CurveTest, ACompositeBeginsAtItsFirstSample) {
    SetGrid(signal, 20, std::vector{40.0, 20.0});
    EXPECT_EQ(Trace(), (Lines{{{0, 40}, {20, 20}, {100, 20}}}));
    SetXRange(-20, 80);
    EXPECT_EQ(Trace(), (Lines{{{20, 40}, {40, 20}, {100, 20}}}));
    SetXRange(-80, -10);
    EXPECT_EQ(Trace(), Lines{});
}

TEST_F(CurveTest, TheZerosBehindTheSamplesAreOneLineUnlessTheyHaveMarkers) {
    SetGrid(signal, 1, std::vector{10.0, 40.0});
    // The samples from 2 to 80 count as 0 and collapse into one line, and the point at 100 comes
    // from holding the last value. With markers, all 81 samples from 0 to 80 are delivered.
    signal.SetXEnd(80);
    EXPECT_EQ(Trace(), (Lines{{{0, 10}, {1, 40}, {2, 0}, {80, 0}, {100, 0}}}));
    signal.SetShowMarker(true);
    EXPECT_EQ(CountWalkedPoints(), 81);
}

TEST_F(CurveTest, AnXYCurveStartsAtTheFirstSamples) {
    CQZSignal third;
    SetSamples(other, {{-2, 10}, {-1, 20}, {1, 30}});
    SetSamples(third, {{-2, 1}, {-1, 2}, {1, 3}});
    signal.SetType(SignalType::XY);
    EXPECT_THAT(Trace(), IsEmpty());
    // The values of the first reference become X and those of the second Y, paired in order; their
    // own X of -2 lies outside the plot and still counts.
    signal.SetRefSignals(&other, &third);
    EXPECT_EQ(Trace(), (Lines{{{10, 1}, {20, 2}, {30, 3}}}));
}

TEST_F(CurveTest, LongRecordsCostWhatIsVisibleAndKeepTheirPeaks) {
    std::vector<double> x(100000);
    std::vector<double> y(x.size());
    for (int index = 0; index < CountOf(x); ++index)
        x[index] = index / 1000.0;
    y[31111] = 45;
    y[31112] = -35;
    signal.SetType(SignalType::Sampled);
    signal.SetValueArray(SampleRows{x, y});
    EXPECT_LT(CountWalkedPoints(), 300);
    EXPECT_THAT(Trace(), ElementsAre(AllOf(Contains(CPoint{31, 45}), Contains(CPoint{31, -35}))));
    signal.AddInvalidX(x[70123]);
    EXPECT_THAT(Trace(), SizeIs(2));

    // About 50 samples remain in view, and the cost must follow them and not the 100000 in the
    // record.
    SetXRange(50, 50.05);
    EXPECT_LT(CountWalkedPoints(), 55);
    SetGrid(signal, 0.001, y);
    EXPECT_LT(CountWalkedPoints(), 55);
}

TEST_F(CurveTest, CompressionNeedsTwoSamplesAColumn) {
    SetGrid(signal, 0.5, std::vector<double>(201));
    // 200 steps on 100 columns are just two each; 101 columns fall short and give no result, while
    // 0 columns give a result without strokes.
    EXPECT_TRUE(CompressCurve(signal, {0, 100}, mapping, 100));
    EXPECT_FALSE(CompressCurve(signal, {0, 100}, mapping, 101));
    EXPECT_THAT(CompressCurve(signal, {0, 100}, mapping, 0)->strokes, IsEmpty());
}

TEST_F(CurveTest, CompressionKeepsASpikeAtAnySample) {
    for (const bool discrete : {false, true}) {
        // 730 steps on 100 columns are 7.3 each, so the column borders fall at changing places
        // between the samples.
        for (int spike = 0; spike <= 730; ++spike) {
            std::vector<double> values(731, 5);
            values[spike] = 40;
            SetGrid(signal, 100 / 730.0, values).SetDrawDiscrete(discrete);
            ASSERT_EQ(CompressedExtremes(), (ValueRange{5, 40})) << spike;
        }
    }
}

TEST_F(CurveTest, StrokesJoinAndInvalidColumnsStayEmpty) {
    std::vector<double> values(1001, 10);
    std::fill(values.begin() + 205, values.end(), 30);
    std::fill(values.begin() + 500, values.begin() + 605, kGap);
    SetGrid(signal, 0.1, values);
    const std::vector<Stroke> strokes = Compress().strokes;
    // Samples 500 to 604 are invalid, which empties columns 50 to 59; column 60 still has valid
    // ones from 60.5 on. Hence 90 strokes, and index 50 is column 60.
    ASSERT_THAT(strokes, SizeIs(90));
    EXPECT_EQ(strokes[19], (Stroke{19, 10, 10}));
    EXPECT_EQ(strokes[20], (Stroke{20, 30, 10}));
    EXPECT_EQ(strokes[50], (Stroke{60, 30, 30}));
    EXPECT_EQ(strokes.back(), (Stroke{99, 30, 30}));

    // Two values to the unit now: the half before the first sample is one flat band at 0, and the
    // stroke at 50 reaches from there up to 10.
    SetXRange(-100, 100);
    EXPECT_THAT(Compress().bands, ElementsAre(CRect{0, 0, 50, 0}));
    EXPECT_EQ(Compress().strokes.front(), (Stroke{50, 10, 0}));
}

TEST_F(CurveTest, AnAnalyticSineMatchesItsSamples) {
    for (const FORMEL& sine : {FORMEL::Sine(20, 0.3, 1), FORMEL::Sine(-20, 2, 0), FORMEL::Sine(20, -4, 2)}) {
        SetTerm(signal, 0.001, sine).SetOutputFactor(-2);
        const std::vector<Stroke> strokes = Compress().strokes;
        ASSERT_THAT(strokes, SizeIs(100));
        for (const Stroke& stroke : strokes) {
            ValueRange sampled;
            for (int step = 0; step <= 200; ++step)
                sampled.Include(-2 * sine.Product(stroke.x + step / 200.0));
            EXPECT_NEAR(stroke.top, sampled.max, 0.51);
            EXPECT_NEAR(stroke.bottom, sampled.min, 0.51);
        }
    }
    SetTerm(signal, 0.001, FORMEL::Sine(-20, -100, 0)).SetOutputFactor(2);
    EXPECT_THAT(Compress().bands, ElementsAre(CRect{0, 40, 100, -40}));
}

TEST_F(CurveTest, AGridTooFineToStepThroughIsProbed) {
    SetTerm(signal, 1e-9, FORMEL::Sine(20, 0.3, 0)).AddFormulaTerm(0, FORMEL::Sine(10, 0.3, 0));
    EXPECT_LT(CountWalkedPoints(), 5000);
    EXPECT_EQ(Trace().back().back(), (CPoint{100, -30}));
    EXPECT_EQ(CompressedExtremes(), (ValueRange{-30, 30}));
}

TEST_F(CurveTest, EachPartIsCompressedInItsOwnWay) {
    SetTerm(signal, 0.1, FORMEL::Sine(10, 0.5, 0)).SetNumSignalParts(3);
    signal.SetSigPartXEnd(0, 30.5);
    signal.SetSigPartXEnd(1, 60);
    signal.SetSigPartDeltaX(2, 20);
    signal.SetValueAt(30.7, -45);
    signal.SetValueAt(80, 40);
    signal.SetValueAt(100, 0);

    const std::vector<Stroke> strokes = Compress().strokes;
    EXPECT_THAT(strokes, Contains(testing::FieldsAre(30, testing::_, -45)));
    // The last part is a straight line from (60, 0) to (80, 40), 2 up per column, so column 70
    // spans 20 to 22. Behind the peak it falls as fast, from 40 to 38.
    EXPECT_THAT(strokes, Contains(Stroke{70, 22, 20}));
    EXPECT_THAT(strokes, Contains(Stroke{80, 40, 38}));
}

TEST_F(CurveTest, EndsWhenXDoesNotAdvance) {
    SetTerm(signal, 0.001, FORMEL::Sine(10, 1, 0));
    // Doubles near 1e17 are 16 apart, so adding 0.001 leaves X unchanged, and a loop that waits
    // for X to grow would never end.
    signal.SetXEnd(2e17);
    SetXRange(1e17, 1e17 + 32);
    EXPECT_THAT(Compress().strokes, SizeIs(testing::Le(100)));
    SetXRange(0, 100);
    for (const double step : {0.0, -1.0, kInvalidValue}) {
        signal.GetPart(0)->SetDeltaX(step);
        CompressCurve(signal, {0, 100}, mapping, 100);
        EXPECT_LT(CountWalkedPoints(), 5);
    }
}

TEST_F(CurveTest, ABandIsFilledWhereItsModeSays) {
    SetSamples(signal, {{0, -10}, {40, 30}});
    SetSamples(other, {{-50, 0}, {90, 0}});
    // The first curve is y = x - 10 and meets the second at X 10, where the one-sided modes cut.
    // The band spans only the X that both curves have, 0 to 40.
    EXPECT_EQ(Band(FillMode::Between), (Lines{{{0, -10}, {40, 30}, {40, 0}, {0, 0}}}));
    EXPECT_EQ(Band(FillMode::FirstAbove), (Lines{{{10, 0}, {40, 30}, {40, 0}}}));
    EXPECT_EQ(Band(FillMode::FirstBelow), (Lines{{{0, 0}, {10, 0}, {0, -10}}}));

    // The gap leaves the lone sample at 0 without a band. The last flank rises 41 per unit, so at
    // X 31 it reaches y 51, one above the plot, and is held there.
    SetSamples(signal, {{0, 10}, {10, kGap}, {20, 10}, {30, 10}, {40, 420}});
    EXPECT_EQ(Band(FillMode::Between), (Lines{{{20, 10}, {30, 10}, {30, 0}, {20, 0}},
                                              {{30, 10}, {31, 51}, {40, 51}, {40, 51}, {40, 0}, {30, 0}}}));
}

TEST_F(CurveTest, ADenseBandKeepsItsPeakWithAFewPolygonsAColumn) {
    std::vector<double> values(20001, 10);
    values[12345] = 45;
    SetGrid(signal, 0.005, values).SetXBegin(-1);
    SetSamples(other, {{-50, 0}, {150, 0}});
    const Lines polygons = Band(FillMode::FirstAbove);
    // About 200 samples fall on each column, but the limit allows only some four polygons per
    // column, and the peak must still be a corner.
    EXPECT_LT(polygons.size(), 420u);
    EXPECT_THAT(polygons, Contains(Contains(testing::Field(&CPoint::y, 45))));
}

}  // namespace
