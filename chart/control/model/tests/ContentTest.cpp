/*
 * Checks a chart's content as a whole: storing and loading, the layout of the stack, and selection
 * by mouse and keyboard. The archive tests load bytes written by StoreSharedSignal or numbers
 * written by hand, including ones that must be refused. The selection tests compare the short text
 * from CBareChart after each step, and the steps depend on their order.
 */
#include "chart/control/model/ChartSelection.h"
#include "chart/control/model/tests/BareChart.h"
#include "chart/diagram/tests/DiagramFixture.h"

namespace {

/// Two diagrams that both show the chart's own signal.
std::vector<std::uint8_t> StoreSharedSignal() {
    CBareChart chart(2);
    CQZSignal& shared = SetSamples(chart.content.Signals().Add(), {{1, 2}, {3, 4}});
    for (const auto& diagram : chart.content.Diagrams())
        diagram->AddSignal(&shared);
    chart.settings.pageEnabled = {false, true, false, true, false, true};
    chart.settings.reportResizing = true;
    return chart.Store();
}

}  // namespace

TEST(ChartArchive, RestoresSharingAndFlags) {
    CBareChart chart(5);
    chart.Load(StoreSharedSignal());
    ASSERT_EQ(chart.content.DiagramCount(), 2);
    // A diagram has two signals of its own, so the added one is at index 2. Comparing pointers
    // shows that loading yields one shared signal and not a copy for each diagram.
    for (const auto& diagram : chart.content.Diagrams())
        EXPECT_EQ(diagram->GetSignal(2), chart.content.Signals().Get(0));
    EXPECT_EQ(chart.content.Signals().Get(0)->GetLinkId(), kNoLinkId);
    EXPECT_THAT(chart.settings.pageEnabled, testing::ElementsAre(false, true, false, true, false, true));
    EXPECT_TRUE(chart.settings.reportResizing && chart.settings.useAbsoluteHeight);
}

TEST(ChartArchive, LoadsTheOldestFormAndSkipsUnknownPages) {
    CBareChart chart(1);
    CArchive oldest;
    // The oldest form begins with the number of diagrams, where later ones begin with -1 and a
    // version. It holds no settings, so loading must reset the flags that were set here.
    oldest << 1;
    chart.content.GetDiagram(0)->Store(oldest);
    chart.settings.reportResizing = chart.settings.useAbsoluteHeight = true;
    chart.Load(oldest.Stored());
    EXPECT_EQ(chart.content.DiagramCount(), 1);
    EXPECT_EQ(chart.settings.pageEnabled, ChartSettings().pageEnabled);
    EXPECT_FALSE(chart.settings.reportResizing || chart.settings.useAbsoluteHeight);

    CArchive eightPages;
    // After the fifth number, 8, come eight page flags and then reportResizing. Six pages are
    // known, so the last two flags must be read and dropped, or the final 1 would not be reached.
    for (const int value : {-1, 3, 0, 0, 8, 0, 0, 0, 0, 0, 1, 0, 0, 1})
        eightPages << value;
    chart.Load(eightPages.Stored());
    EXPECT_THAT(chart.settings.pageEnabled, testing::ElementsAre(false, false, false, false, false, true));
    EXPECT_TRUE(chart.settings.reportResizing);
}

TEST(ChartArchive, RefusesImpossibleNumbers) {
    // In turn: a version above the known ones, a negative and a far too large number in third
    // place, and negative numbers in fourth and fifth place.
    const std::vector<int> cases[] = {
        {-1, 5, 0, 0, 0, 0}, {-1, 4, -1, 0, 0, 0}, {-1, 4, 40000, 0}, {-1, 4, 0, -1, 0, 0}, {-1, 4, 0, 0, -1, 0}};
    for (const auto& values : cases) {
        CArchive archive;
        for (const int value : values)
            archive << value;
        EXPECT_THROW(CBareChart().Load(archive.Stored()), CFormatError) << &values - cases;
    }
}

TEST(ChartArchive, CutOffLeavesAUsableChartWithoutLinkIds) {
    const std::vector<std::uint8_t> whole = StoreSharedSignal();
    // Each size is short of the whole, so loading must throw. What was read until then stays in
    // the chart, which must still lay out, store and load.
    for (std::size_t size = 0; size < whole.size(); size += 13) {
        CBareChart chart;
        EXPECT_THROW(chart.Load(Bytes(whole).first(size)), CFormatError) << size;
        for (const auto& diagram : chart.content.Diagrams()) {
            for (const auto& signal : diagram->OwnedSignals().Entries())
                ASSERT_EQ(signal->GetLinkId(), kNoLinkId) << size;
        }
        chart.LayOut();
        chart.Load(chart.Store());
    }
}

TEST(ChartLayout, TheHeightReachesTheLastDiagram) {
    CBareChart chart(2);
    const DiagramList diagrams = chart.content.EnabledDiagrams();
    EXPECT_EQ(chart.LayOut(), 400);
    const int plots = diagrams[0]->Layout().PlotHeight() + diagrams[1]->Layout().PlotHeight();
    // Stretching to 200 percent doubles the plots alone, so the height grows by their former sum.
    // The 2 allows for rounding.
    EXPECT_NEAR(chart.LayOut({.stretchPercent = 200}), 400 + plots, 2);

    diagrams[1]->SetRelativeSize(90);
    const int height = chart.LayOut();
    EXPECT_GT(height, 400) << "the first diagram's minimum";
    EXPECT_EQ(diagrams[1]->GetRect().bottom, -height);

    {
        // The minimum sizes return when the scope ends, even though a diagram is removed within
        // it. From then on diagrams[1] points to nothing and must not be used.
        const ScopedNoMinimumSizes exactFit(chart.content);
        EXPECT_EQ(chart.LayOut(), 400);
        chart.content.SetDiagramCount(1);
    }
    EXPECT_EQ(diagrams[0]->GetMinimumHeight(), 300);
}

TEST(ChartSelection, FollowsClicks) {
    CBareChart chart(4);
    chart.LayOut();
    CChartSelection selection(chart.content);
    const struct {
        ChartItem item;
        KeyFlags flags;
        // Shift selects from the last item clicked without it, so 3 and then 0 both count from 1.
        // Control toggles one item. A plain click on a selected diagram leaves the others
        // selected, and a click on nothing clears the selection unless Control is down.
        const char* expected;
    } clicks[] = {
        {{1}, 0, "-D--"},           {{3}, kShiftKey, "-DDD"}, {{0}, kShiftKey, "DD--"},
        {{3}, kControlKey, "DD-D"}, {{1}, 0, "DD-D"},         {{}, kControlKey, "DD-D"},
        {{1}, kControlKey, "D--D"}, {{2, 1}, 0, "--1-"},      {{0}, kControlKey, "D-D-"},
        {{1}, 0, "-D--"},           {{}, 0, "----"},
    };
    for (const auto& click : clicks) {
        selection.UpdateSelection(click.item, click.flags);
        EXPECT_EQ(chart.Selection(), click.expected) << &click - clicks;
    }
}

TEST(ChartSelection, SelectsAllAndReducesToTheCaret) {
    CBareChart chart(3);
    CChartSelection selection(chart.content);
    selection.SelectAll();
    EXPECT_EQ(chart.Selection(), "DDD");
    // With the caret on a signal, SelectAll takes the signals of that diagram instead of the
    // diagrams. The text shows the last of them, 1.
    selection.SetCaret({1, 0});
    selection.SelectAll();
    EXPECT_EQ(chart.Selection(), "-1-");
    EXPECT_TRUE(selection.ReduceToCaret());
    EXPECT_EQ(chart.Selection(), "-0-");
    EXPECT_FALSE(selection.ReduceToCaret());

    // This removes the diagram that held the caret, so keys find nothing to move from and
    // SelectAll takes diagrams again.
    chart.content.SetDiagramCount(1);
    EXPECT_FALSE(selection.OnKeyDown(Key::Down, 0));
    selection.SelectAll();
    EXPECT_EQ(chart.Selection(), "D");
}
