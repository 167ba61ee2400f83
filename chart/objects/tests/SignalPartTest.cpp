/*
 * Checks how a CQZSignalPart stores, looks up and delivers its points, for equidistant, formula,
 * binary, state and sampled data. The SampledPart fixture holds a signal of three samples, (1,
 * 10), (2, 20) and (3, 30). Its tests edit through the signal or directly through its first part,
 * then read the points back with PointsOf. The recording owner keeps the redraw level and strip
 * that an edit reports until a test takes them.
 */
#include "chart/objects/tests/TestSignals.h"

namespace {

using Doubles = std::vector<double>;

class SampledPart : public testing::Test {
protected:
    // The order matters: the signal points to the owner, and part refers into the signal.
    RecordingOwner owner;
    Owned<CQZSignal> signal = MakeSampled({{1, 10}, {2, 20}, {3, 30}}, &owner);
    CQZSignalPart& part = *signal->GetPart(0);
};

}  // namespace

TEST(SignalPart, EquidistantValues) {
    CQZSignalPart part;
    part.SetDeltaX(0.5);
    // Writing rounds X / DeltaX to the nearest index: -0.3 gives -1 and is refused, 0.1 gives 0
    // and 0.4 gives 1.
    EXPECT_FALSE(part.SetValueAt(-0.3, 9));
    part.SetValueAt(0.1, 1);
    EXPECT_EQ(*part.GetValueAt(0.25), 1);
    part.SetValueAt(0.4, 3);
    EXPECT_EQ(*part.GetValueAt(0.25), 2);
    // Past the last point the line is continued for less than one DeltaX: from 1 and 3 it reaches
    // 4 at 0.75, and at 1 there is no value.
    EXPECT_EQ(*part.GetValueAt(0.75), 4);
    EXPECT_FALSE(part.GetValueAt(1));
    EXPECT_EQ(*part.GetPointByIndex(1), (ValuePoint{0.5, 3}));
    EXPECT_FALSE(part.SetValueAt(1e12, 1));
    part.SetDrawDiscrete(true);
    EXPECT_EQ(*part.GetValueAt(0.25), 1);
    // A discrete part delivers a sample in two phases, first its X with the previous value and
    // then with its own, which draws the step.
    EXPECT_EQ(*part.GetNextPoint(), (ValuePoint{0.5, 1}));
    EXPECT_FALSE(part.GetDiscretePhase());
    EXPECT_EQ(*part.GetNextPoint(), (ValuePoint{0.5, 3}));
}

TEST(SignalPart, OnlyTheIteratorIgnoresThePhaseOfAnExponential) {
    CQZSignalPart part(nullptr, 1, {{1, 0, 0, 1}});
    EXPECT_EQ(*part.GetValueAt(0), 0);
    // The lookup gives 0 at X 0, while the iterator's point at X 1 has exp(-1), as if the curve
    // had started at 0.
    EXPECT_EQ(*part.GetNextPoint(), (ValuePoint{1, std::exp(-1)}));
    part.SetFormula({FORMEL::Exponential(2, 0)});
    EXPECT_EQ(part.GetMinMax(0, 9), Range(2, 2));
}

TEST(SignalPart, SineRangeHoldsForAllSigns) {
    for (const FORMEL& term : {FORMEL::Sine(2, 1, 0.3), FORMEL::Sine(-2, 1, 0.3), FORMEL::Sine(2, -1, 0.3)}) {
        for (int from = 0; from < 7; ++from) {
            for (const int length : {1, 2, 4, 7}) {
                // Has to start out empty, or a zero that the curve never takes could widen it.
                // Both ends of the interval are sampled because an extreme may lie there.
                ValueRange sampled;
                for (int i = 0; i <= 200 * length; ++i)
                    sampled.Include(term.Product(from + i / 200.0));
                EXPECT_NEAR(term.SineRange(from, from + length).min, sampled.min, 1e-4);
                EXPECT_NEAR(term.SineRange(from, from + length).max, sampled.max, 1e-4);
            }
        }
    }
}

TEST(SignalPart, BinaryValuesStaySortedAndOnlyLookupsUseTheOffset) {
    CQZSignalPart part(nullptr, PartType::Binary);
    part.SetBinaryValueAt(3, 5);
    part.SetBinaryValueAt(1, 1);
    // Replaces the 5 at the same X, so the iterator finds two points below.
    part.SetBinaryValueAt(3, 0);
    EXPECT_FALSE(part.SetBinaryValueAt(kInvalidValue, 1));
    part.SetXOffset(10);
    // Lookups subtract the offset: 12 means 2, where the value set at 1 still holds. 10.5 means
    // 0.5, before the first point, and gives 0. The iterator returns the stored X.
    EXPECT_EQ(*part.GetBinaryValueAt(12), 1);
    EXPECT_EQ(*part.GetBinaryValueAt(13), 0);
    EXPECT_EQ(*part.GetBinaryValueAt(10.5), 0);
    EXPECT_EQ(part.GetNextBinaryPoint()->x, 1);
    EXPECT_EQ(part.GetNextBinaryPoint()->x, 3);
    EXPECT_FALSE(part.GetNextBinaryPoint());
}

TEST(SignalPart, StateInForceIsTheLastAtOrBeforeX) {
    CQZSignalPart part(nullptr, PartType::State);
    for (const int x : {3, 1, 2})
        part.SetStateAt(x, x, std::to_string(x));
    // Before the first state there is still a result to dereference, with marker 0.
    const std::pair<double, int> cases[] = {{0.5, 0}, {1, 1}, {1.5, 1}, {2, 2}, {5, 3}};
    for (const auto& [x, marker] : cases)
        EXPECT_EQ(part.GetStateInForce(x)->marker, marker) << x;
}

TEST_F(SampledPart, DeliversStaircasesFactorsAndOffsets) {
    signal->SetDrawDiscrete(true);
    EXPECT_THAT(PointsOf(*signal), ArePoints({{1, 10}, {1, 10}, {2, 10}, {2, 20}, {3, 20}, {3, 30}}));
    signal->SetOutputFactor(2);
    part.SetXOffset(1);
    EXPECT_EQ(part.PointAt(2), (ValuePoint{4, 60}));
    signal->SetXYDiagramMode(true);
    // In XY mode the factor applies to X as well, before the offset: 3 * 2 + 1 = 7. The lookup
    // goes the other way: (4 - 1) / 2 = 1.5, where the staircase holds 10, times 2 gives 20.
    EXPECT_EQ(part.PointAt(2), (ValuePoint{7, 60}));
    EXPECT_EQ(*signal->GetValueAt(4), 20);
}

TEST_F(SampledPart, NoticesEveryLossOfOrder) {
    // Index 4 leaves a gap at index 3, which is filled with zeros, so an X of 0 follows the 3.
    const std::function<void(CQZSignal&)> edits[] = {[](CQZSignal& s) { s.SetData(4, 9, 0); },
                                                     [](CQZSignal& s) { s.SetData(0, 2.5, 0); },
                                                     [](CQZSignal& s) { s.InsertData(1, 3, 0); },
                                                     [](CQZSignal& s) { s.SetValueAt(kInvalidValue, 0); },
                                                     [](CQZSignal& s) {
                                                         s.SetValueArray({Doubles{5, 4}, Doubles{0, 0}});
                                                     },
                                                     [](CQZSignal& s) {
                                                         s.ReplaceDataBlock({Doubles{0}, Doubles{0}}, Doubles{2});
                                                     }};
    for (const auto& edit : edits) {
        CQZSignal copy;
        copy.CopyFrom(*signal);
        // An insertion in order and a removal must not clear the sorted state; without this check
        // a part that is never sorted would pass.
        copy.InsertData(1, 1.5, 0);
        copy.RemoveData(1);
        EXPECT_TRUE(copy.GetPart(0)->IsSorted());
        edit(copy);
        EXPECT_FALSE(copy.GetPart(0)->IsSorted()) << &edit - edits;
    }
}

TEST_F(SampledPart, BadIndexesChangeNothing) {
    const Doubles one = {1};
    EXPECT_FALSE(part.SetPoint(-1, 0, 0));
    EXPECT_FALSE(part.SetPoint(INT32_MAX, 0, 0));
    // Index 3 would append; 4 would leave a gap, which inserting does not allow.
    EXPECT_FALSE(part.InsertPoint(4, 0, 0));
    EXPECT_FALSE(part.RemovePoint(3));
    EXPECT_FALSE(part.InsertDataBlock({one, one}, -2));
    // The arguments are the first and last index, so 2 to 1 is refused, whereas a start at the end
    // removes nothing and returns the count of 3.
    EXPECT_FALSE(part.RemoveDataBlock(2, 1));
    EXPECT_EQ(part.RemoveDataBlock(3, INT32_MAX), 3);
    // The first target is valid and the second is not. The block is refused as a whole, so targets
    // must be checked before anything is written.
    for (const double target : {-1.0, kInvalidValue, 1e10})
        EXPECT_FALSE(part.ReplaceDataBlock({Doubles{0, 0}, Doubles{0, 0}}, Doubles{0, target}));
    EXPECT_THAT(PointsOf(*signal), ArePoints({{1, 10}, {2, 20}, {3, 30}}));
}

TEST_F(SampledPart, BlocksMarkTheStripThatChanges) {
    // Discards what building the fixture may have reported.
    owner.TakeLevel();
    EXPECT_EQ(signal->InsertDataBlock(-1, {Doubles{4, 5}, Doubles{40, 50}}), 5);
    // The strip starts at 3, not 4, because the line from the old last point to the first new one
    // is new as well.
    EXPECT_EQ(owner.TakeStrip(), Range(3, 5));
    EXPECT_EQ(owner.TakeLevel(), Redraw::Strip);
    signal->SetData(1, 2, 0);
    EXPECT_EQ(owner.TakeStrip(), Range(1, 3));

    owner.TakeLevel();
    EXPECT_EQ(signal->RemoveDataBlock(0, 99), 0);
    EXPECT_EQ(owner.TakeLevel(), Redraw::None);
    EXPECT_EQ(signal->InsertDataBlock(-1, {}), 0);
    EXPECT_TRUE(owner.invalidated);

    EXPECT_EQ(signal->ReplaceDataBlock({Doubles{8, 7}, Doubles{1, 2}}, Doubles{2, 0}), 3);
    // The targets 2 and 0 leave index 1 as a zero-filled gap, and its X of 0 does not widen the
    // strip.
    EXPECT_EQ(owner.TakeStrip(), Range(7, 8));
    EXPECT_THAT(PointsOf(*signal), ArePoints({{7, 2}, {0, 0}, {8, 1}}));
}

TEST_F(SampledPart, MergeSortsWithTheKnownGaps) {
    // The pass with gap 3 carries the first sample behind the one with the same X.
    EXPECT_EQ(signal->MergeDataBlock({Doubles{0, 1}, Doubles{0, 11}}), 5);
    // Appending gives X 1, 2, 3, 0, 1. Gap 3 swaps the first with the fourth and the second with
    // the fifth, giving 0, 1, 3, 1, 2 with the new 11 ahead of the old 10. Gap 1 keeps that order
    // of equals.
    EXPECT_THAT(PointsOf(*signal), ArePoints({{0, 0}, {1, 11}, {1, 10}, {2, 20}, {3, 30}}));
    EXPECT_TRUE(part.IsSorted());
}

TEST_F(SampledPart, ShowsExternalArraysAsFarAsBothReach) {
    const Doubles x = {0, 1, 2, 3};
    const std::vector<float> y = {5, 6, 7, 8, 9};
    part.SetExternalYArray(ExternalArray{{}, {}, y}, 2, 10);
    part.SetExternalXArray({{}, x, {}}, 2, 10);
    // A negative start is refused and leaves the array set before in place.
    part.SetExternalXArray({{}, x, {}}, -1, 10);
    EXPECT_THAT(PointsOf(*signal), ArePoints({{2, 7}, {3, 8}}));
    EXPECT_EQ(part.GetNumPoints(), 5);
    // The 9 has no X to go with it and so does not count towards the range.
    EXPECT_EQ(*signal->GetMinMax(0, 9), Range(7, 8));
    EXPECT_EQ(*signal->GetValueAt(2.5), 7.5);
}

TEST(SignalPart, RangesLeaveOutWhatNoAxisCanShow) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const Owned<CQZSignal> signal =
        MakeSampled({{1, 10}, {2, kInfinity}, {3, -5}, {4, kInvalidValue}, {5, -kInfinity}, {6, 30}, {7, 2}});
    // Both limits, -5 and 30, come after an infinite value, so skipping one must not end the
    // search.
    EXPECT_EQ(*signal->GetMinMax(0, 9), Range(-5, 30));
}
