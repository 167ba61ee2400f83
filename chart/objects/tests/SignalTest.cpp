/*
 * Exercises one signal class through its public calls, mostly with fixtures built by the helpers
 * of TestSignals.h and compared with literal values. Many checks depend on call order: a lookup
 * such as GetValueAt also moves the read position that GetNextPoint continues from, and a lookup
 * outside the samples can answer differently when repeated. The cases go from single samples and
 * composite parts over grids, boundaries and arithmetic to signals that refer to others, and end
 * with copying.
 */
#include <numeric>

#include "chart/objects/tests/TestSignals.h"

namespace {

/// Two parts that meet at 30 with different values.
Owned<CQZSignal> MakeJump() {
    // Each part gets four values for three steps because both its edges are samples. Part 0 covers
    // x = 0, 10, 20, 30 and part 1 covers x = 30, 40, 50, 60, so x = 30 holds both 30 and 100.
    auto signal = MakeEquidistant(0, {{30, 10}, {60, 10}}, {});
    signal->GetPart(0)->AppendNext(std::vector<double>{5, 10, 20, 30});
    signal->GetPart(1)->AppendNext(std::vector<double>{100, 110, 120, 130});
    return signal;
}

/// A record with several sample rates whose sections end on a sample. Sample i has the value i + 1.
struct RateSections {
    std::vector<GridSection> sections;
    std::vector<double> times = {-0.1};
    std::vector<double> values;

    RateSections(const std::vector<std::pair<int, double>>& countsAndRates, double boundaryError) {
        for (const auto& [count, rate] : countsAndRates) {
            for (int i = 0; i < count; ++i)
                times.push_back(times.back() + 1 / rate);
            // The end is the time of the section's last sample, moved by the error. It imitates an
            // end that rounding has put slightly before or after that sample.
            sections.push_back({times.back() + boundaryError, 1 / rate});
        }
        values.resize(times.size());
        std::iota(values.begin(), values.end(), 1);
    }

    // The ASSERT macros leave just this function, so a test goes on with its next call after a
    // failure here.
    void ExpectIn(CQZSignal& signal) const {
        const std::vector<ValuePoint> drawn = PointsOf(signal);
        for (std::size_t i = 0; i < times.size(); ++i) {
            ASSERT_NEAR(*signal.GetValueAt(times[i]), values[i], 1e-4) << "sample " << i;
            ASSERT_TRUE(std::ranges::any_of(drawn, [&](ValuePoint p) { return std::abs(p.y - values[i]) < 1e-4; }));
        }
        // The value identifies the sample: a point with y = 101 must lie at times[100]. A sample
        // drawn twice at a boundary passes, while a value outside the record makes at() throw.
        for (const ValuePoint& point : std::span(drawn).subspan(1))
            ASSERT_NEAR(point.x, times.at(RoundToInt(point.y) - 1), 1e-8);
    }
};

}  // namespace

TEST(Signal, StartsAsASine) {
    CQZSignal signal;
    EXPECT_EQ(signal.GetName(), "Signal Pelko");
    // The curve is 50 * sin(x / 2), read linearly between points 0.1 apart. Halfway to 0.1 that
    // gives 50 * sin(0.05) / 2 = 1.2494792, whereas the formula itself would give 1.2498698.
    EXPECT_NEAR(*signal.GetValueAt(0.05), 1.2494792, 1e-7);
    EXPECT_EQ(*signal.GetMinMax(0, 100), Range(-50, 50));
    EXPECT_FALSE(signal.GetValueAt(100.01));
    EXPECT_FALSE(signal.SetData(0, 1, 2));
}

TEST(Signal, NewTypeBringsSampleDataThatThePropertyClears) {
    CQZSignal signal;
    signal.SetSignalType(SignalType::Binary);
    signal.Rewind();
    for (const int expected : {-1, 1, -1, 0})
        EXPECT_EQ(signal.GetNextBinaryPoint(kReferencePart)->value, expected);
    signal.SetSignalType(SignalType::State);
    EXPECT_EQ(signal.GetStateInForce(100)->text, "Fehler\r\nL1");
    EXPECT_EQ(signal.GetMarkerSize(), 30);
    // SetType keeps no sample data: the binary signal still has two parts, but without an x range.
    signal.SetType(SignalType::Binary);
    EXPECT_EQ(signal.GetNumParts(), 2);
    EXPECT_FALSE(signal.GetXRange());
    signal.SetType(SignalType::Band);
    EXPECT_EQ(signal.GetNumParts(), 0);
}

TEST(Signal, SampledValueIsInterpolatedAndNeverInvented) {
    const auto signal = MakeSampled({{10, 4}, {20, 6}, {30, kInvalidValue}, {40, 8}});
    EXPECT_EQ(*signal->GetValueAt(15), 5);
    EXPECT_EQ(*signal->GetValueAt(20), 6);
    // Between a valid and an invalid sample the answer is present but not a number, which differs
    // from the empty answer outside the samples.
    EXPECT_TRUE(std::isnan(*signal->GetValueAt(25)));
    // The order of these four lookups matters. The first one beyond an edge answers nothing, and
    // the same one repeated answers the nearest sample's value, 4 on the left and 8 on the right.
    EXPECT_FALSE(signal->GetValueAt(5));
    EXPECT_EQ(*signal->GetValueAt(5), 4);
    EXPECT_FALSE(signal->GetValueAt(50));
    EXPECT_EQ(*signal->GetValueAt(50), 8);
    signal->SetDrawDiscrete(true);
    // Drawn discretely, a sample's value holds until the next one, so 15 gives the 4 from x = 10
    // and not the mean 5.
    EXPECT_EQ(*signal->GetValueAt(15), 4);
    EXPECT_EQ(*signal->GetValueAt(40), 8);
    // The later x is entered first. The samples are still read by x, and halfway between 3 and 1
    // lies 2.
    EXPECT_EQ(*MakeSampled({{10, 1}, {0, 3}})->GetValueAt(5), 2);
}

TEST(Signal, SampledRangesSkipInvalidSamples) {
    for (const auto& signal : {MakeSampled({{0, kInvalidValue}, {1, 1}, {2, 3}, {3, 9}}),
                               MakeSampled({{3, 9}, {1, 1}, {0, kInvalidValue}, {2, 3}})}) {
        signal->SetOutputFactor(-2);
        // The negative factor turns 1 and 3 into -2 and -6, so the minimum and maximum have to
        // change places.
        EXPECT_EQ(*signal->GetMinMax(0, 2), Range(-6, -2));
        // The range holds nothing but the invalid sample at 0. The first query is therefore empty,
        // and the repeated one falls back to -0.1..0.1.
        EXPECT_FALSE(signal->GetMinMax(-1, 0.5));
        EXPECT_EQ(*signal->GetMinMax(-1, 0.5), Range(-0.1, 0.1));
        // The x range does count the time of the invalid sample.
        EXPECT_EQ(*signal->GetXRange(), Range(0, 3));
    }
}

TEST(Signal, CompositeIterationDoublesBoundariesUnlessHighlighted) {
    const auto signal = MakeJump();
    // The first boundary, where no part ends, has the first part's value: a curve that begins at 5 draws no 0.
    EXPECT_THAT(PointsOf(*signal),
                ArePoints({{0, 5}, {0, 5}, {10, 10}, {20, 20}, {30, 30}, {30, 100}, {40, 110}, {50, 120}, {60, 130}}));
    signal->SetHighlight(true);
    // Highlighting leaves one point per boundary, with the later part's value at 30, and drops the
    // closing point at 60.
    EXPECT_THAT(PointsOf(*signal), ArePoints({{0, 5}, {10, 10}, {20, 20}, {30, 100}, {40, 110}, {50, 120}}));
    // The two values cover x = 0 and 1, and the grid samples without a value are drawn as 0.
    EXPECT_THAT(PointsOf(*MakeEquidistant(0, {{3, 1}}, {7, 8})), ArePoints({{0, 7}, {0, 7}, {1, 8}, {2, 0}, {3, 0}}));
}

TEST(Signal, CompositeLookupsFindTheirPart) {
    const auto signal = MakeJump();
    EXPECT_EQ(*signal->GetValueAt(30), 100);
    EXPECT_EQ(*signal->GetValueAt(15), 15);
    // The lookup at 15 has left the read position there, so the next point is the sample at 20.
    EXPECT_EQ(*signal->GetNextPoint(), (ValuePoint{20, 20}));
    // Positions before the first part give -1 and positions behind the last give the number of
    // parts. The end at 60 still belongs to part 1.
    EXPECT_EQ(signal->FindPartIndex(-1), -1);
    EXPECT_EQ(signal->FindPartIndex(60), 1);
    EXPECT_EQ(signal->FindPartIndex(61), 2);
    // The lower edge contributes its interpolated value 15. The maximum is the sample at 40 and
    // not the 115 that interpolation would give at 45.
    EXPECT_EQ(*signal->GetMinMax(15, 45), Range(15, 110));
    // Samples that never received a value stay out of the range, although drawing shows them as 0.
    EXPECT_EQ(*MakeEquidistant(0, {{9, 1}}, {kInvalidValue, 3, 4})->GetMinMax(0, 9), Range(3, 4));
}

TEST(Signal, ScanToPassesTheSamePointsAsSingleSteps) {
    // The grid has 500 steps of 0.1 and 620 of 0.25, so 900 values leave its tail unfilled and the
    // scan crosses that edge too.
    std::vector<double> values(900);
    for (int i = 0; i < CountOf(values); ++i)
        values[i] = i % 97 == 0 ? kInvalidValue : 2 + std::sin(i * i);
    for (const int mode : {0, 1, 2}) {
        // Reading moves a signal's position, so each way of reading needs a signal of its own. The
        // lookup at -3 starts both inside the first part.
        const auto make = [&] {
            auto signal = MakeEquidistant(-5, {{45, 0.1}, {200, 0.25}}, values);
            signal->SetDrawDiscrete(mode == 1);
            signal->SetHighlight(mode == 2);
            signal->GetValueAt(-3);
            return signal;
        };
        const auto scanned = make();
        const auto stepped = make();
        for (double x = 0; x < 210; x += 3.7) {
            PointRun expected;
            // The empty `last` forces at least one step per run. After that the run stops at the
            // first point at or beyond x.
            while (!expected.last || expected.last->x < x) {
                const auto point = stepped->GetNextPoint();
                // The assignment is intended: it records the end of the signal and leaves the loop
                // in one step.
                if ((expected.ended = !point))
                    break;
                expected.range.Include(point->y);
                expected.last = *point;
            }
            const PointRun run = scanned->ScanTo(x);
            ASSERT_EQ(run.range, expected.range) << mode << " at " << x;
            ASSERT_EQ(run.ended, expected.ended);
            // At the end of the signal the last points are not compared, and `last` is then not
            // dereferenced.
            ASSERT_TRUE(run.ended || run.last->x == expected.last->x);
        }
    }
}

TEST(Signal, EverySampleOfSeveralRatesKeepsItsTime) {
    // The finest step is 1/4800, about 2e-4, so an error of 1e-10 must neither add a sample at a
    // boundary nor lose one.
    for (const double boundaryError : {0.0, 1e-10, -1e-10}) {
        const RateSections record({{100, 1000}, {1, 50}, {333, 4800}, {77, 600}}, boundaryError);
        record.ExpectIn(*MakeEquidistant(record.times[0], record.sections, record.values));

        const auto appended = MakeEquidistant(record.times[0], record.sections, {});
        const auto placed = MakeEquidistant(record.times[0], record.sections, {});
        for (std::size_t i = 0; i < record.times.size(); ++i) {
            // This call passes no time, so the order of the calls alone decides where a value
            // lands.
            appended->SetSucceedingValue(record.values[i]);
            placed->SetValueAt(record.times[i], record.values[i]);
        }
        record.ExpectIn(*appended);
        record.ExpectIn(*placed);
    }
}

TEST(Signal, AppendingOverABoundaryBetweenSamplesCarriesTheValueThere) {
    const auto signal = MakeEquidistant(0, {{1.5, 1}, {2, 0.5}}, {});
    signal->SetOutputFactor(2);
    // The values 10 and 20 belong to x = 1 and x = 2. The boundary at 1.5 lies halfway and gets
    // 15, which the factor 2 turns into 30. The fourth value needs x = 2.5 and moves the end there
    // from 2.
    signal->SetValueArray(0, std::vector<double>{0, 10, 20, 30});
    EXPECT_EQ(*signal->GetValueAt(1.5), 30);
    EXPECT_EQ(*signal->GetValueAt(2), 40);
    EXPECT_EQ(signal->GetXEnd(), 2.5);
    EXPECT_EQ(signal->GetSigPartXEnd(1), 2.5);
}

TEST(Signal, LaterValueArrayKeepsEarlierSamples) {
    const auto signal = MakeEquidistant(0, {{4, 1}}, {1, 2, 3});
    // From here on -1 marks a missing value, so the sample at 4 reads back as not a number.
    signal->SetInvalidY(-1);
    signal->SetValueArray(3, std::vector<double>{4, -1});
    EXPECT_EQ(*signal->GetValueAt(1), 2);
    EXPECT_EQ(*signal->GetValueAt(3), 4);
    EXPECT_TRUE(std::isnan(*signal->GetValueAt(4)));
}

TEST(Signal, PartWithoutUsableGridDeliversNothing) {
    for (const double deltaX : {0.0, -1.0, kInvalidValue, kInfinity}) {
        CQZSignal signal;
        signal.SetSigPartDeltaX(0, deltaX);
        // Without a usable step just the two edges of the default range 0 to 100 remain, both with
        // the value 0.
        EXPECT_THAT(PointsOf(signal), ArePoints({{0, 0}, {100, 0}}));
        signal.ConvertToSample();
        signal.SetSigPartType(0, PartType::Equidistant);
        EXPECT_FALSE(signal.SetValueAt(1, 1));
        EXPECT_TRUE(signal.Inverse(signal));
    }
    CQZSignal signal;
    signal.SetSigPartType(0, PartType::State);
    EXPECT_THAT(PointsOf(signal), ArePoints({{0, 0}, {100, 0}}));
}

TEST(Signal, EndlessFormulasAreCoveredWithBoundedWork) {
    constexpr int kParts = 8;
    constexpr int kTerms = 64;
    CQZSignal signal;
    signal.SetNumSignalParts(kParts);
    for (int part = 0; part < kParts; ++part) {
        signal.SetSigPartType(part, PartType::Formula);
        // At the usual step of 0.1 a part of this length would need 1e15 points. Each term grows
        // to e at 1e14, which makes the expected maximum 64 * e.
        signal.SetSigPartXEnd(part, 1e14 * (part + 1));
        for (int term = 0; term < kTerms; ++term)
            signal.AddFormulaTerm(part, FORMEL::Exponential(1, -1e-14));
    }
    const std::vector<ValuePoint> points = PointsOf(signal);
    EXPECT_LT(CountOf(points) * kTerms, 2 * kMaxComputedValues);
    // The first point comes twice, so index 1001 is step 1000, and 1000 steps of 0.1 reach 100.
    EXPECT_EQ(points[1001].x, 100);
    EXPECT_NEAR(signal.GetMaxY(0, 1e14), kTerms * std::exp(1), 1);
}

TEST(Signal, ArithmeticRefusesToGrowWithoutBounds) {
    CQZSignal sine;
    for (int doubling = 0; doubling < 10; ++doubling)
        ASSERT_TRUE(sine.Sum(sine, sine));
    EXPECT_FALSE(sine.Sum(sine, sine));
    // Two values are given, but the grid to 3e7 with step 1 has thirty million samples, and that
    // size is refused.
    EXPECT_FALSE(sine.Inverse(*MakeEquidistant(0, {{3e7, 1}}, {1, 2})));
    // Ten doublings give the factor 1024. The value also shows that the refused calls left their
    // target unchanged.
    EXPECT_NEAR(*sine.GetValueAt(1), 1024 * 50 * std::sin(0.5), 1e-6);
}

TEST(Signal, BoundariesStayInOrder) {
    const auto signal = MakeEquidistant(0, {{10, 1}, {20, 1}, {30, 1}}, {});
    // Lowering an end pulls the earlier ends down with it, here 10 to 5, and raising one pushes
    // the later ends up.
    signal->SetSigPartXEnd(1, 5);
    EXPECT_THAT(signal->GetPartBoundaries(), testing::ElementsAre(0, 5, 5, 30));
    signal->SetSigPartXEnd(0, 200);
    EXPECT_THAT(signal->GetPartBoundaries(), testing::ElementsAre(0, 200, 200, 200));
    EXPECT_EQ(signal->GetXEnd(), 200);
}

TEST(Signal, BarRangeIncludesZero) {
    const auto signal = MakeSignal(SignalType::Bar);
    signal->SetBarData(1, 3, "a");
    signal->SetBarData(2, 5, "b");
    EXPECT_EQ(*signal->GetMinMax(-5, 3), Range(0, 5));
    // The bar at 2 does not count in a range that ends there, whereas a sampled signal includes
    // its sample at the upper limit.
    EXPECT_EQ(*signal->GetMinMax(0, 2), Range(0, 3));
    EXPECT_EQ(signal->GetTextAt(1)->text, "a");
    // GetTextAt has moved the read position to the first bar, so the second comes next and then
    // nothing.
    EXPECT_EQ(signal->GetNextTextPoint()->value, 5);
    EXPECT_FALSE(signal->GetNextTextPoint());
}

TEST(Signal, CombinesFormulasByTermsAndSamplesByValue) {
    CQZSignal sine;
    const auto result = MakeSignal(SignalType::Binary);
    ASSERT_TRUE(result->Inverse(sine));
    EXPECT_EQ(result->GetSignalType(), SignalType::Composite);
    EXPECT_EQ(result->GetPart(0)->GetType(), PartType::Formula);
    EXPECT_NEAR(*result->GetValueAt(0.05), -1.2494792, 1e-7);
    // The inverted curve is 0 at x = 0 and reaches -50 at x = pi, inside the range.
    EXPECT_EQ(*result->GetMinMax(0, 4), Range(-50, 0));

    const auto jump = MakeJump();
    // Samples and formulas cannot be added to each other, and the refusal leaves the target as it
    // was.
    EXPECT_FALSE(jump->Sum(*jump, sine));
    // The target may also be an operand. The sum is twice the jump, so the difference below is its
    // negative: 20 - 40 = -20 and 130 - 260 = -130. The temporary operand is gone by then, so the
    // result must hold its own samples.
    ASSERT_TRUE(jump->Sum(*jump, *jump));
    ASSERT_TRUE(result->Difference(*MakeJump(), *jump));
    EXPECT_EQ(*result->GetValueAt(20), -20);
    EXPECT_EQ(*result->GetValueAt(60), -130);
}

TEST(Signal, XYFollowsItsReferences) {
    const auto first = MakeSampled({{0, 1}, {1, 2}, {2, 4}});
    const auto second = MakeEquidistant(0, {{3, 1}}, {10, 20, 30, 40});
    second->SetYUnit("A");
    const auto xy = MakeSignal(SignalType::XY);
    ASSERT_TRUE(xy->SetRefSignals(first.get(), second.get()));
    EXPECT_EQ(xy->GetYUnit(), "A");
    // Index -1 is the first pair, (1, 10). Stepping through the points starts after it, at (2,
    // 20).
    EXPECT_EQ(*xy->GetPointByIndex(-1), (ValuePoint{1, 10}));
    EXPECT_THAT(PointsOf(*xy), ArePoints({{2, 20}, {4, 30}}));
    // The limits apply to the x values taken from the first signal and not to time: 1 and 2 lie
    // within 0..3, while 4 does not.
    EXPECT_EQ(*xy->GetMinMax(0, 3), Range(10, 20));
    EXPECT_EQ(Range(xy->GetXYMinX(), xy->GetXYMaxX()), Range(1, 4));

    // With one signal on both axes a value must pair with itself. Advancing a shared position
    // twice per point would give pairs such as (20, 30).
    xy->SetRefSignals(second.get(), second.get());
    EXPECT_THAT(PointsOf(*xy), ArePoints({{20, 20}, {30, 30}}));
    xy->SetRefSignals(first.get(), first.get());
    EXPECT_THAT(PointsOf(*xy), ArePoints({{2, 2}, {4, 4}}));
}

TEST(Signal, XYRangesCoverEverySampleWhateverItsTime) {
    const auto first = MakeSampled({{-1, 9}, {3, 2}, {0, 3}, {2, 4}});
    const auto second = MakeSampled({{-1, 90}, {3, 20}, {0, -30}, {2, 40}});
    const auto xy = MakeSignal(SignalType::XY);
    xy->SetRefSignals(first.get(), second.get());
    // The sample at time -1 counts, because its x value 9 lies within 0..10.
    EXPECT_EQ(*xy->GetMinMax(0, 10), Range(-30, 90));
    EXPECT_EQ(Range(xy->GetXYMinX(), xy->GetXYMaxX()), Range(2, 9));
}

TEST(Signal, ReferencesEndWithEitherSignalAndNeverRecurse) {
    const auto first = MakeSampled({{0, 7}});
    auto second = MakeSampled({{0, -3}});
    const auto band = MakeSignal(SignalType::Band);
    band->SetRefSignals(first.get(), second.get());
    EXPECT_EQ(*band->GetMinMax(0, 1), Range(-3, 7));

    // The copy takes over the band's references, so `first` now refers to itself. Its range must
    // come back empty instead of recursing.
    first->CopyFrom(*band);
    EXPECT_FALSE(first->GetMinMax(0, 1));
    first->SetType(SignalType::Sampled);

    // The client's hold keeps the object in memory after its owner lets go. The band must lose its
    // reference all the same, and the held signal delivers no more points.
    const auto heldByClient = KeepAlive(*second);
    second = {};
    EXPECT_EQ(band->GetRefSignal(0), nullptr);
    EXPECT_THAT(PointsOf(*heldByClient), testing::IsEmpty());
}

TEST(Signal, CopyHasItsOwnPartsAndKeepsItsOwner) {
    // Declared before the copy, which keeps a pointer to it, so that it is destroyed after it.
    RecordingOwner owner;
    const auto source = MakeSampled({{1, 2}});
    source->SetColor(255);
    source->SetZOrder(3);
    source->SetOutputFactor(5);
    source->AddInvalidX(1);
    CQZSignal copy(&owner);
    copy.CopyFrom(*source);
    source->ClearAll();
    // Copying a signal onto itself must not clear it first.
    copy.CopyFrom(copy);
    EXPECT_THAT(PointsOf(copy), ArePoints({{1, 2}}));
    EXPECT_EQ(copy.GetColor(), 255u);
    // The colour and the invalid x are copied, while the z-order stays the copy's own.
    EXPECT_EQ(copy.GetZOrder(), 0);
    EXPECT_TRUE(copy.IsInvalidX(1));
    copy.SetColor(0);
    EXPECT_EQ(owner.level, Redraw::Diagrams);
}
