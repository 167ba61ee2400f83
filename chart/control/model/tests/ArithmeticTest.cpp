/*
 * Checks the chart's arithmetic without a window: scrolling in x and y, splitting diagrams over
 * pages, the cursor bar, the order of Tab and the bookkeeping of redraws. The scrolling and paging
 * tests compare returned values, while the cursor bar and redraw tests drive one object through
 * steps that build on each other. MakeBar gives the bar tests a common start. In the table tests,
 * the streamed pointer difference is the index of the failing row.
 */
#include <gtest/gtest.h>

#include "chart/control/model/CursorBar.h"
#include "chart/control/model/Pagination.h"
#include "chart/control/model/RedrawState.h"
#include "chart/control/model/Scrolling.h"
#include "chart/control/model/TabOrder.h"

namespace {

constexpr ValueRange kWhole = {-100, 200};

/// 0 to 100 over the pixels 100 to 500, with the thumbs at the pixels 220 and 380.
CCursorBar MakeBar() {
    CCursorBar bar;
    bar.SetLayout({0, 0, 600, 21}, {100, 500, {0, 100}});
    for (const int thumb : {0, 1}) {
        bar.SetThumbEnabled(thumb, true);
        bar.SetValue(thumb, thumb == 0 ? 30 : 70);
    }
    return bar;
}

}  // namespace

// A line is a tenth of the shown span and a page is the whole of it. A move past an end is cut but
// keeps the width: a line back from {-95, 5} gives {-100, 0}. Track positions count in 10000ths of
// the whole range, so 5000 means -100 + 0.5 * 300 = 50. An empty result means that nothing
// changes.
TEST(XScrolling, KeepsTheSpanInsideTheWholeRange) {
    using enum ScrollCode;
    const struct {
        ValueRange shown;
        ScrollCode code;
        std::optional<ValueRange> expected;
        int track = 0;
    } cases[] = {
        {{0, 100}, LineBack, {{-10, 90}}},
        {{0, 100}, LineForward, {{10, 110}}},
        {{0, 50}, PageBack, {{-50, 0}}},
        {{0, 50}, PageForward, {{50, 100}}},
        {{-95, 5}, LineBack, {{-100, 0}}},
        {{50, 150}, PageForward, {{100, 200}}},
        {{0, 100}, Start, {{-100, 0}}},
        {{0, 100}, End, {{100, 200}}},
        {{0, 100}, ThumbTrack, {{50, 150}}, 5000},
        {{0, 100}, ThumbPosition, {{100, 200}}, 10000},
        {{50, 150}, ThumbTrack, {}, 5000},
        {{100, 200}, LineForward, {}},
        {{-100, 0}, PageBack, {}},
        {{-500, -400}, Done, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScrollXRange(c.shown, kWhole, c.code, c.track), c.expected) << &c - cases;
}

TEST(XScrolling, BarIsShownForAPartOfARange) {
    // The span starts 100 into a range of 300 and is 100 long, so its place and its size both come
    // to about 10000 / 3.
    EXPECT_EQ(XScrollBarFor({0, 100}, kWhole), (ScrollBarState{10000, 3334, 3333}));
    EXPECT_FALSE(XScrollBarFor(kWhole, kWhole));
    EXPECT_FALSE(XScrollBarFor({-1e300, 1e300}, kWhole));
    EXPECT_FALSE(XScrollBarFor({5, 5}, {5, 5}));
}

TEST(VerticalScrolling, StopsAtBothEnds) {
    using enum ScrollCode;
    // With 400 of 1000 visible, the position ends at 600. A line is 40 and a page 400.
    const struct {
        int from;
        ScrollCode code;
        int expected;
    } cases[] = {{0, LineForward, 40},    {580, LineForward, 600}, {20, LineBack, 0},
                 {100, PageForward, 500}, {500, PageBack, 100},    {300, Start, 0},
                 {0, End, 600},           {0, ThumbTrack, 123},    {77, Done, 77}};
    for (const auto& c : cases)
        EXPECT_EQ((VerticalView{1000, 400, c.from}.Scrolled(c.code, 123).position), c.expected) << &c - cases;
    EXPECT_EQ((VerticalView{300, 400, 50}.MovedTo(50).position), 0);
    EXPECT_FALSE((VerticalView{400, 400, 0}.ScrollBar()));
}

TEST(VerticalScrolling, BringsAnItemIntoView) {
    // The window reaches from 0 down to -400. An item ending at -450 needs 50 more, one starting
    // at 80 needs 80 less, and the first item goes to 0 rather than to 200 - 170 = 30.
    const auto showing = [](int top, int bottom, bool isFirst = false) {
        return VerticalView{2000, 400, 200}.Showing({0, top, 100, bottom}, {0, 0, 100, -400}, isFirst).position;
    };
    EXPECT_EQ(showing(-100, -300), 200);
    EXPECT_EQ(showing(-300, -450), 250);
    EXPECT_EQ(showing(80, -100), 120);
    EXPECT_EQ(showing(-300, -900), 500) << "too high: its top";
    EXPECT_EQ(showing(170, -100, true), 0);
}

TEST(Pagination, KeepsDiagramsWhole) {
    // The starts have one entry more than there are pages. The first page holds 2400, later ones
    // 2700. Two diagrams of 1200 just fit the first, but a caption of 80, counted on each page,
    // pushes the second on, to end at -80 - 1200 = -1280. A diagram of 2500 leaves the first page
    // empty, and one of 5000 gets a page to itself.
    const struct {
        std::vector<int> heights;
        int caption;
        std::vector<int> starts;
        int endY;
    } cases[] = {
        {{1500, 1500, 1000}, 0, {0, 1, 3}, -2500}, {{1200, 1200}, 0, {0, 2}, -2700},
        {{1200, 1200}, 80, {0, 1, 2}, -1280},      {{2500, 100}, 0, {0, 0, 2}, -2600},
        {{100, 5000, 100}, 0, {0, 1, 2, 3}, -100},
    };
    for (const auto& c : cases) {
        const PageTable table = Paginate(c.heights, {0, 0, 1900, -2700}, -300, c.caption);
        EXPECT_EQ(table.starts, c.starts);
        EXPECT_EQ(table.endY, c.endY);
    }
}

TEST(CursorBar, DragsTheGrabbedThumbAndWithShiftBoth) {
    CCursorBar bar = MakeBar();
    // The press is 3 pixels beside the thumb, and the drag keeps that offset: 303 means pixel 300,
    // which is (300 - 100) / 4 = 50. Leaving the strip at y 90 does not end the drag.
    ASSERT_TRUE(bar.OnMouse({223, 8}, kLeftButton));
    EXPECT_EQ(bar.GetActiveThumb(), 0);
    bar.OnMouse({303, 90}, kLeftButton);
    EXPECT_EQ(std::pair(bar[0].value, bar[1].value), std::pair(50.0, 70.0));

    bar.OnMouse({303, 90}, kLeftButton | kShiftKey);
    // 40 pixels are 10 units, and both thumbs move by them, so they stay 20 apart.
    bar.OnMouse({343, 90}, kLeftButton | kShiftKey);
    EXPECT_EQ(std::pair(bar[0].value, bar[1].value), std::pair(60.0, 80.0));

    bar.OnMouse({603, 8}, kLeftButton);
    EXPECT_EQ(std::pair(bar[0].value, bar[1].value), std::pair(100.0, 80.0));
    EXPECT_EQ(bar.EdgeScroll(38), ScrollDirection::Right);
    bar.OnMouse({490, 8}, kLeftButton);
    EXPECT_FALSE(bar.EdgeScroll(38)) << "moving away from the edge";
    EXPECT_FALSE(bar.OnMouse({490, 8}, 0));
}

TEST(CursorBar, IgnoresDragsThatBeginElsewhere) {
    CCursorBar bar = MakeBar();
    bar.SetThumbEnabled(1, false);
    // The button goes down where no enabled thumb is, so moving over the other thumb with it held
    // must not grab that one.
    EXPECT_FALSE(bar.OnMouse({380, 8}, kLeftButton));
    EXPECT_FALSE(bar.OnMouse({220, 8}, kLeftButton));
    EXPECT_EQ(bar[0].value, 30);
}

TEST(CursorBar, KeysStepTheActiveThumb) {
    CCursorBar bar = MakeBar();
    EXPECT_FALSE(bar.OnKey(Key::Right, false));
    bar.SetActiveThumb(1);
    EXPECT_FALSE(bar.OnKey(Key::Up, false));
    // A step is 0.5 on this range of 100, and ten times that when the second argument is true.
    bar.OnKey(Key::Right, false);
    EXPECT_EQ(bar[1].value, 70.5);
    bar.OnKey(Key::Left, true);
    EXPECT_EQ(bar[1].value, 65.5);

    bar.SetLayout(bar.GetStrip(), {100, 500, {0, 0}});
    bar.OnKey(Key::Left, true);
    EXPECT_EQ(bar[1].value, 65.5) << "a range without extent moves nothing";
}

TEST(TabOrder, LeadsThroughEnabledCursorsAndCaretAndOut) {
    using enum KeyboardMode;
    const auto walk = [](const ChartSettings& settings, TabDirection direction) {
        std::vector modes = {ModeOnEntry(direction, settings)};
        // The bound ends the walk if the modes should ever run in a circle.
        while (modes.size() < 9 && KeepsTab(modes.back(), direction, settings))
            modes.push_back(ModeAfterTab(modes.back(), direction, settings));
        return modes;
    };
    ChartSettings settings;
    EXPECT_EQ(walk(settings, TabDirection::Forward), std::vector{Caret});
    EXPECT_EQ(walk(settings, TabDirection::Backward), std::vector{Caret});
    settings.cursorBarEnabled = true;
    EXPECT_EQ(walk(settings, TabDirection::Forward), (std::vector{Cursor1, Cursor2, Caret}));
    EXPECT_EQ(walk(settings, TabDirection::Backward), (std::vector{Caret, Cursor2, Cursor1}));
    settings.editMode = false;
    EXPECT_EQ(walk(settings, TabDirection::Forward), (std::vector{Cursor1, Cursor2}));
    EXPECT_EQ(walk(settings, TabDirection::Backward), (std::vector{Cursor2, Cursor1}));

    settings.cursors[0].enabled = settings.cursors[1].enabled = false;
    // ModeAfterTab names the caret even with editMode off; in the walks above, KeepsTab is what
    // stops before it.
    EXPECT_EQ(ModeAfterTab(None, TabDirection::Forward, settings), Caret);
    EXPECT_EQ(ModeAfterTab(Caret, TabDirection::Backward, settings), None);
}

TEST(RedrawState, KeepsNewDataPendingDuringAFullRepaint) {
    CRedrawState state;
    state.SetRedrawLevel(Redraw::Diagrams);
    // A new state already asks for a layout, and a lower level does not bring it down.
    EXPECT_EQ(state.GetRedrawLevel(), Redraw::Layout);
    EXPECT_TRUE(state.RequestRepaint());
    EXPECT_FALSE(state.RequestRepaint());
    state.AddDirtyXRange(10, 20);
    // The range is held back, not lost: after OnPainted it joins 5 to 12 and comes out as 5 to 20.
    EXPECT_FALSE(state.TakeDirtyXRange());

    state.OnPainted();
    EXPECT_EQ(state.GetRedrawLevel(), Redraw::None);
    state.AddDirtyXRange(5, 12);
    EXPECT_EQ(state.TakeDirtyXRange(), (ValueRange{5, 20}));
    EXPECT_FALSE(state.TakeDirtyXRange());
}
