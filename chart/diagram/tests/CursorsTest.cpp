/*
 * Drives the two cursors of a diagram with mouse moves and checks their values, the scrolling they
 * ask for and the drawings that the fake device records. The order of the moves matters, because a
 * press, a drag and a release differ only in the flags of successive calls. A derived fixture adds
 * an XY curve whose marker is dragged from point to point while a time diagram beside it shows the
 * resulting value. The search for the nearest sample, on which snapping rests, is checked for
 * several kinds of signal and at the end of a long record.
 */
#include "chart/diagram/interaction/DiagramHitTest.h"
#include "chart/diagram/interaction/SampleSearch.h"
#include "chart/diagram/tests/DiagramFixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Drawing = CFakeDevice::CursorDrawing;

/// The cursors stand at 30 and 70, and the snap distance is 1.
class DiagramCursors : public DiagramFixture {
protected:
    DiagramCursors() { Prepare(diagram); }

    static CQZDiagram& Prepare(CQZDiagram& target) {
        SetRoundPlot(target);
        for (const int cursor : {0, 1}) {
            target.Cursors().SetCursorEnabled(cursor, true);
            target.Cursors().SetCursorXValue(cursor, cursor == 0 ? 30 : 70);
        }
        return target;
    }

    // The edges go into a binary diagram of their own, so snapping has to look beyond the diagram
    // of the cursor. The value flips at each edge, starting with 1: {50, 60} rises at 50 and falls
    // at 60.
    CQZSignal& AddEdges(std::initializer_list<double> edges) {
        CQZSignal& signal = *owner.AddDiagram(DiagramType::Binary).GetSignal(0);
        signal.ClearAll();
        signal.SetStickCursor(true);
        short value = 0;
        for (const double x : edges)
            signal.SetBinaryValue(x, value ^= 1, kValuePart);
        return signal;
    }

    // The default y is the height of Y = 0, the middle of the plot.
    bool Mouse(int x, KeyFlags flags, int y = -300) { return cursors.TrackCursors({x, y}, flags, device); }
    ValueRange Values() const { return {cursors.GetCursorValue(0), cursors.GetCursorValue(1)}; }

    CDiagramCursors& cursors = diagram.Cursors();
};

TEST_F(DiagramCursors, DragMovesTheCursorInEveryDiagram) {
    CQZDiagram& other = Prepare(owner.AddDiagram());
    EXPECT_FALSE(Mouse(305, 0));
    EXPECT_TRUE(Mouse(305, kLeftButton));
    EXPECT_EQ(owner.keyboardMode, KeyboardMode::Cursor1);
    EXPECT_THAT(device.drawings, IsEmpty());

    // The press was 5 units to the right of the cursor at 300. That offset is kept, so 405 gives
    // 40 and not 40.5. A y of -700, below the plot, does not end the drag.
    EXPECT_TRUE(Mouse(405, kLeftButton, -700));
    EXPECT_EQ(other.Cursors().GetCursorValue(0), 40);
    EXPECT_THAT(
        device.drawings,
        ElementsAre(Drawing{&diagram, 0, CursorPoints::Cached, 300}, Drawing{&diagram, 0, CursorPoints::Fresh, 400},
                    Drawing{&other, 0, CursorPoints::Cached, 300}, Drawing{&other, 0, CursorPoints::Fresh, 400}));

    // Past the plot the value stops at the end of the axis, 100, and the cursor may cross the
    // other one. The release at 500 leaves it there.
    Mouse(5000, kLeftButton);
    EXPECT_FALSE(Mouse(500, 0));
    EXPECT_THAT(Values(), IsRange(100, 70));
}

TEST_F(DiagramCursors, PressPicksAMovableCursor) {
    // The cursors now stand at 300 and 305. The point lies exactly on the second, yet the first is
    // expected: order decides between cursors in reach, not distance.
    cursors.SetCursorXValue(1, 30.5);
    EXPECT_EQ(cursors.HitTestCursors({305, -300}), 0);
    cursors.SetCursorInteractive(0, false);
    EXPECT_EQ(cursors.HitTestCursors({305, -300}), 1);

    // 316 is 11 units from the movable cursor at 305, one more than the snap distance.
    EXPECT_FALSE(Mouse(316, kLeftButton));
    EXPECT_EQ(owner.keyboardMode, KeyboardMode::Caret);
    // The button is still down from the miss, so reaching the cursor now does not pick it up.
    EXPECT_FALSE(Mouse(305, kLeftButton));

    diagram.SetType(DiagramType::TextPoints);
    cursors.SetCursorEnabled(0, true);
    EXPECT_FALSE(cursors.IsDrawn(0));
}

TEST_F(DiagramCursors, ShiftMovesBothFromWhenItIsPressed) {
    Mouse(700, kLeftButton);
    Mouse(600, kLeftButton);
    // Pressing Shift at 600 fixes the distance between the cursors as it is then, 30 to 60. The 50
    // units that follow add 5 to both, giving 35 and 65.
    Mouse(600, kLeftButton | kShiftKey);
    Mouse(650, kLeftButton | kShiftKey);
    EXPECT_THAT(Values(), IsRange(35, 65));
}

TEST_F(DiagramCursors, MovingOutwardsAtAnEdgeScrolls) {
    // 41 is not yet at the edge, while 30 is, so the left scroll comes there. 35 is still close to
    // the edge but moves inwards and adds none.
    for (const int x : {300, 41, 30, 35, 970})
        Mouse(x, kLeftButton);
    EXPECT_THAT(owner.scrolls, ElementsAre(ScrollDirection::Left, ScrollDirection::Right));

    cursors.SetXPanning(false);
    Mouse(980, kLeftButton);
    EXPECT_EQ(owner.scrolls.size(), 2u);

    cursors.SetXPanning(true);
    // The scroll request now destroys the diagram whose cursors are handling the move. The call
    // must still return true, and nothing after it may use diagram or cursors.
    owner.client = [&] { owner.diagrams.clear(); };
    EXPECT_TRUE(Mouse(990, kLeftButton));
    EXPECT_THAT(owner.diagrams, IsEmpty());
}

TEST_F(DiagramCursors, ArchivedButtonModeMovesThemUnseen) {
    CArchive stored;
    stored << 0 << true << 0;
    CArchive archive(stored.Stored());
    cursors.SerializeMode(archive);

    // In this mode no cursor has to be hit. The right button moves the second cursor by 500 to
    // 550, from 70 to 75; the left one then moves the first by 550 to 450, from 30 to 20.
    for (const auto& [x, flags] : {std::pair{500, kRightButton}, {550, kRightButton | kLeftButton}, {450, kLeftButton}})
        EXPECT_TRUE(Mouse(x, flags));
    EXPECT_THAT(Values(), IsRange(20, 75));
    EXPECT_THAT(device.drawings, IsEmpty());
}

TEST_F(DiagramCursors, SnapsToEdgesThenHairLineCurvesThenOthers) {
    AddEdges({50, 60});
    EXPECT_EQ(cursors.SnapCursorX(0, 50.4), 50);
    EXPECT_EQ(cursors.SnapCursorX(0, 52), 52);

    SetSamples(Signal(0), {{0, 0}, {50.3, 0}, {52.1, 0}, {100, 0}}).SetStickCursor(true);
    SetSamples(Signal(1), {{0, 0}, {52.9, 0}, {100, 0}}).SetStickCursor(true);
    Signal(1).SetYHairCursor(0, true);
    // The sample at 50.3 is nearer to 50.4, but an edge within the snap distance goes first.
    EXPECT_EQ(cursors.SnapCursorX(0, 50.4), 50);
    EXPECT_EQ(cursors.SnapCursorX(0, 50), 50);
    // Signal 1 has a hair line for the first cursor, so its sample at 52.9 beats the nearer 52.1.
    // The second cursor has none there and takes 52.1.
    EXPECT_EQ(cursors.SnapCursorX(0, 52), 52.9);
    EXPECT_EQ(cursors.SnapCursorX(1, 52), 52.1);

    EXPECT_EQ(cursors.SnapCursorX(1, 58), 58);
    cursors.SetCursorSticked(1, true);
    // A sticked cursor goes to the nearest sample at whatever distance: 52.9 is 5.1 away from 58.
    // The edge at 60, though nearer, does not count.
    cursors.SetCursorX(1, 58, device, true);
    EXPECT_EQ(cursors.GetCursorValue(1), 52.9);
    // Without snapping the value is kept even beyond the axis; just the drawn position is held at
    // the plot's right edge.
    cursors.SetCursorX(1, 158, device, false);
    EXPECT_EQ(cursors.GetCursorValue(1), 158);
    EXPECT_EQ(cursors[1].position.x, 1000);
}

TEST_F(DiagramCursors, NearestSampleOfEachKindOfSignal) {
    const auto nearest = [](CQZSignal& signal, double x) { return FindNearestSampleX(signal, x, {-20, 90}); };

    CQZSignal& grid = Signal(0);
    grid.SetDeltaX(8);
    EXPECT_EQ(nearest(grid, 3), 0);
    // 20 lies halfway between 16 and 24, and the later sample wins a tie.
    EXPECT_EQ(nearest(grid, 20), 24);
    // The answer is held to the end of the range, 90, although that is no multiple of 8.
    EXPECT_EQ(nearest(grid, 95), 90);
    EXPECT_EQ(nearest(grid, -1), std::nullopt);

    CQZSignal& sorted = SetSamples(Signal(1), {{10, 0}, {20, 0}, {40, 0}});
    EXPECT_EQ(nearest(sorted, 10), 10);
    EXPECT_EQ(nearest(sorted, 30), 40);
    EXPECT_EQ(nearest(sorted, 9), std::nullopt);
    EXPECT_EQ(nearest(sorted, 41), std::nullopt);
    // The offset shifts the samples to 15, 25 and 45, so 25 is now nearest to 30.
    sorted.GetPart(0)->SetXOffset(5);
    EXPECT_EQ(nearest(sorted, 30), 25);
    // Out of order, the first stretch that spans 28 runs from 40 to 20. Its nearer end is
    // expected, not the 29 that follows.
    EXPECT_EQ(nearest(SetSamples(Signal(1), {{40, 0}, {20, 0}, {29, 0}}), 28), 20);

    CQZSignal& states = owner.signals.Add();
    states.SetType(SignalType::State);
    EXPECT_EQ(nearest(states, 0), std::nullopt);
    for (const double x : {-30.0, -10.0, 50.0})
        states.SetStateValue(x, 0, "");
    EXPECT_EQ(nearest(states, -9), -10);
    // Unlike samples, a state also answers behind the last one, as long as x is within the range.
    EXPECT_EQ(nearest(states, 80), 50);
    EXPECT_EQ(nearest(states, 91), std::nullopt);

    CQZSignal& edges = AddEdges({10, 30});
    EXPECT_EQ(nearest(edges, -19), 10);
    // Edges of the reference part are searched together with those of the value part: 16 is 6 from
    // 10 and 8 from 24.
    edges.SetBinaryValue(24, 1, kReferencePart);
    EXPECT_EQ(nearest(edges, 16), 10);
    EXPECT_EQ(nearest(edges, 26), 24);
    EXPECT_EQ(nearest(edges, 30), 30);
}

// Walking the samples from their start at each move would take this test far beyond its time limit.
TEST_F(DiagramCursors, MouseMovesDoNotWalkALongRecord) {
    constexpr int kSamples = 500'000;
    std::vector<ValuePoint> points;
    for (int index = 0; index < kSamples; ++index)
        points.push_back({static_cast<double>(index), 80});
    SetSamples(Signal(0), points).SetStickCursor(true);
    Signal(1).SetXEnd(kSamples);
    Signal(1).SetDeltaX(1);
    Signal(1).SetStickCursor(true);
    // Showing the last 100 units makes a search from the start pass nearly half a million samples
    // for each of the 20,000 moves.
    diagram.XAxis().SetRange(kSamples - 101, kSamples - 1);

    for (int move = 0; move < 20'000; ++move) {
        const int x = move % 1000;
        const int step = x / 10;
        // The point asked for lies 0.2 behind a sample, well within the snap distance of 1. The y
        // of -140 below is the height of the value 80.
        ASSERT_EQ(cursors.SnapCursorX(0, kSamples - 100.8 + step), kSamples - 101 + step);
        ASSERT_EQ(HitTestCurves(diagram, {x, -140}, true), 0);
    }
}

/// The diagram shows an XY curve, with the marker of the first cursor on its first point.
class DiagramMarkers : public DiagramCursors {
protected:
    DiagramMarkers() {
        diagram.SetType(DiagramType::XY);
        // The base prepared a time diagram; the cursors are set up again after the change of type.
        Prepare(diagram);
        Signal(1).SetSignalType(SignalType::XY);
        // Paired by time, the signals give the points (10, 0) at 30, (50, 50) at 40, (90, 0) at 50
        // and (101, 0) at 60. The last lies just outside the X axis.
        Signal(1).SetRefSignals(&SetSamples(owner.signals.Add(), {{30, 10}, {40, 50}, {50, 90}, {60, 101}}),
                                &SetSamples(owner.signals.Add(), {{30, 0}, {40, 50}, {50, 0}, {60, 0}}));
        Signal(1).SetYHairCursor(0, true);
        diagram.ShownSignals()[1].cursorPoints[0] = CPoint{100, -300};
    }

    CQZDiagram& time = Prepare(owner.AddDiagram());
};

TEST_F(DiagramMarkers, DropMovesTheCursorToTheNearestVisiblePoint) {
    // A marker is picked up from as far as 30 units away, not from 31.
    EXPECT_EQ(cursors.HitTestXYCursors({131, -300}), std::nullopt);
    EXPECT_TRUE(Mouse(130, kLeftButton));
    EXPECT_FALSE(cursors.IsDrawn(0));
    // The point for 60 would be at x = 1010, only 11 units away, but it is outside the plot. The
    // visible one at 900 is taken, which sets the cursor to 50.
    EXPECT_TRUE(Mouse(999, kLeftButton));
    EXPECT_TRUE(Mouse(999, 0));

    EXPECT_TRUE(cursors.IsDrawn(0));
    EXPECT_EQ(time.Cursors().GetCursorValue(0), 50);
    EXPECT_EQ(device.drawings.back(), (Drawing{&time, 0, CursorPoints::Fresh, 500}));
}

TEST_F(DiagramMarkers, DragEndsOutsideThePlotOrWithItsSignal) {
    Mouse(100, kLeftButton);
    EXPECT_FALSE(Mouse(-5, kLeftButton));
    EXPECT_TRUE(cursors.IsDrawn(0));
    Mouse(500, 0);

    // The press succeeds at the old place because leaving the plot put the marker back there.
    ASSERT_TRUE(Mouse(100, kLeftButton));
    // The dragged signal disappears before the release, which then has to drop the picked point
    // and leave the value at 30.
    diagram.SetNumSignals(1);
    Mouse(500, 0);
    EXPECT_FALSE(cursors.HasPickedPoint());
    EXPECT_EQ(cursors.GetCursorValue(0), 30);
}

TEST_F(DiagramMarkers, FollowACursorWhoseValueLiesOutsideTheirXRange) {
    diagram.XAxis().SetRange(-1, 1);
    cursors.UpdatePositions();
    time.Cursors().SetCursorX(0, 40, device, false);
    // The X axis of an XY diagram does not show time, so a value of 40 outside -1 to 1 must not
    // suppress the drawing. The position is merely held at the plot's edge.
    EXPECT_THAT(device.drawings, testing::Contains(Drawing{&diagram, 0, CursorPoints::Fresh, 1000}));
}

}  // namespace
