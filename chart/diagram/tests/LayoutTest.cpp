/*
 * Checks how the height and width of a control are divided among its diagrams, and what titles,
 * axes, legends and row names take from each plot. Expected edges are written as sums of the
 * margin, fixed gaps and the fake device's text sizes, so each term can be traced to an element.
 * Settings take effect with the next arrangement, which is why tests arrange again after each
 * change. Automatic Y axes are also created, moved and dropped at that point.
 */
#include "chart/diagram/DiagramMetrics.h"
#include "chart/diagram/tests/DiagramFixture.h"

namespace {

using DiagramLayoutTest = DiagramFixture;

// Has to equal the margin of the fake owner, which is a separate number.
constexpr int kMargin = 6;
constexpr int kTitleRoom = CFakeDevice::kCaptionFont + kMargin;

TEST_F(DiagramLayoutTest, PlotLeavesRoomForTitleAndAxes) {
    // "U/V" is 24 wide and 16 high, "-100" 20 wide and 10 high.
    EXPECT_EQ(Arrange().total, 800);
    // In numbers: left 48, top -42, right 988 and bottom -788.
    EXPECT_EQ(diagram.Layout().plot, (CRect{kMargin + 18 + 24, -12 - kTitleRoom, 1000 - 12, -800 + 12}));
    EXPECT_EQ(diagram.Layout().snapDistance, 12);

    diagram.SetShowName(false);
    diagram.SetXAxisType(kAxisBottomOrLeft);
    diagram.SetNumYAxis(3);
    diagram.YAxis(1)->SetType(kAxisTopOrRight | kAxisTitleBeside);
    Arrange();
    // Axes 0 and 2 stand on the left with 42 units each. Axis 1 has its title beside the labels on
    // the right, so both widths add up there: 20 + 24 + 16.
    EXPECT_EQ(diagram.Layout().plot, (CRect{kMargin + 2 * 42, -12, 1000 - kMargin - (20 + 24 + 16), -788 + 16 + 18}));
    // The first axis is the outermost, and the last one on that side touches the plot.
    EXPECT_EQ(diagram.YAxis(0)->GetPosition(), kMargin + 42);
    EXPECT_EQ(diagram.YAxis(2)->GetPosition(), diagram.Layout().plot.left);

    diagram.SetXAxisType(kAxisTopOrRight | kAxisDateTime);
    Arrange();
    // Labels with date and time take two rows of 10.
    EXPECT_EQ(diagram.Layout().plot.top, -12 - 18 - 2 * 10);
}

TEST_F(DiagramLayoutTest, DiagramsShareTheHeightAndThePlotEdges) {
    CQZDiagram& disabled = owner.AddDiagram();
    CQZDiagram& tall = owner.AddDiagram();
    disabled.SetEnabled(false);
    tall.SetRelativeSize(30);
    tall.YAxis(0)->SetName("A long name");

    // Each enabled diagram loses 24 for its borders and 30 for its title, which leaves 692 to
    // share, divided 1 to 3 into 173 and 519.
    const int free = 800 - 2 * (24 + kTitleRoom);
    EXPECT_EQ(Arrange().shared, free);
    EXPECT_EQ(diagram.Layout().PlotHeight(), free / 4);
    EXPECT_EQ(tall.Layout().PlotHeight(), free / 4 * 3);
    EXPECT_EQ(tall.GetRect().top, diagram.GetRect().bottom);
    // A disabled diagram takes the common width but keeps its own height of 700.
    EXPECT_EQ(disabled.GetRect(), (CRect{0, 0, 1000, -700}));
    // The longest title, "A long name/V", has 13 characters of 8 units. It sets the left edge of
    // both plots.
    EXPECT_EQ(diagram.Layout().plot.left, kMargin + 18 + 13 * 8);
    EXPECT_EQ(diagram.YAxis(0)->GetPosition(), tall.Layout().plot.left);

    diagram.SetMinimumHeight(1000);
    // At four units to the millimetre a minimum of 1000 comes to 400 units. It replaces the share
    // of 173, so the total grows to 1027, beyond the area.
    EXPECT_EQ(Arrange().total, 800 - free / 4 + 400);

    tall.SetMinimumHeight(0);
    // Absolute heights ignore the relative sizes; a minimum of 0 gives 200 units, not an empty
    // plot.
    Arrange(true);
    EXPECT_EQ(diagram.Layout().PlotHeight(), 400);
    EXPECT_EQ(tall.Layout().PlotHeight(), 200);
}

TEST_F(DiagramLayoutTest, NoSharesAndNoDiagrams) {
    diagram.SetRelativeSize(0);
    // With no relative size to divide by, the result is 120 instead of the 746 units that are
    // left.
    EXPECT_EQ(Arrange().shared, 120);
    diagram.SetEnabled(false);
    EXPECT_EQ(Arrange().total, 0);
}

TEST_F(DiagramLayoutTest, RowsAndStatesAreSizedByTheirContent) {
    CQZDiagram& rows = owner.AddDiagram(DiagramType::Binary);
    rows.SetNumSignals(6);
    rows.GetSignal(0)->SetName("");
    rows.GetSignal(1)->SetName("Twenty characters !!");
    CQZDiagram& states = owner.AddDiagram(DiagramType::State);

    EXPECT_EQ(Arrange().total, 800 / 3 * 3);
    // The signal with the empty name gets no row, so five of the six remain.
    EXPECT_EQ(rows.Layout().PlotHeight(), 5 * 16);
    EXPECT_THAT(rows.YAxis(0)->GetDrawnRange(), IsRange(0, 5));
    EXPECT_EQ(rows.Layout().plot.left, kMargin + 18 + 20 * 8);
    EXPECT_EQ(states.Layout().PlotHeight(), 2 * 16 + 2 * 12 + 4 * kMargin);

    states.SetNumSignals(0);
    Arrange();
    EXPECT_EQ(states.Layout().PlotHeight(), 2 * kMargin);
}

TEST_F(DiagramLayoutTest, LinearAxesShareTheZeroLine) {
    diagram.SetNumYAxis(3);
    diagram.YAxis(0)->SetRange(-50, 100);
    diagram.YAxis(1)->SetRange(0, 20);
    diagram.YAxis(2)->SetRange(1, 1000);
    diagram.YAxis(2)->SetType(kAxisBottomOrLeft | kAxisLogarithmic);
    Arrange();
    EXPECT_EQ(diagram.YAxis(0)->GetDrawnRange(), (ValueRange{-50, 100}));
    // Zero lies a third of the way up the first axis. The second is extended down to -10, where 10
    // of 30 puts zero at the same height; the logarithmic axis takes no part.
    EXPECT_EQ(diagram.YAxis(1)->GetDrawnRange(), (ValueRange{-10, 20}));
    EXPECT_EQ(diagram.YAxis(2)->GetDrawnRange(), (ValueRange{1, 1000}));
    // Just the drawn range is extended, while the range that was set stays.
    EXPECT_EQ(diagram.YAxis(1)->GetBegin(), 0);
    EXPECT_EQ(diagram.GetClientPoint(0, {0, 0}), diagram.GetClientPoint(1, {0, 0}));
}

TEST_F(DiagramLayoutTest, LegendTakesItsRowsOffThePlot) {
    diagram.SetStyle(DiagramStyle::Legend, true);
    diagram.SetNumSignals(8);
    Signal(0).SetName(std::string(24, 'n'));
    Signal(7).SetShowName(false);
    // At 1600 units this name would be wider than the plot. It must not be measured, as the signal
    // does not show it.
    Signal(7).SetName(std::string(200, 'n'));
    EXPECT_EQ(Arrange().total, 800);

    const DiagramLayout& layout = diagram.Layout();
    // Seven shown names in three columns need three rows.
    EXPECT_EQ(layout.legendColumns, 3);
    EXPECT_EQ(layout.legendRows, 3);
    EXPECT_EQ(layout.legend, (CRect{layout.plot.left, -788 + kMargin + 3 * (kMargin + 16), layout.plot.right, -788}));
    EXPECT_EQ(layout.plot.bottom, layout.legend.top + 1);
}

TEST_F(DiagramLayoutTest, CategoryLabelsAreMeasuredOnAnyRange) {
    diagram.SetType(DiagramType::TextPoints);
    diagram.SetTickLabel(0, std::string(50, 'x'));
    diagram.SetTickLabel(2, "Feeder");
    diagram.XAxis().SetRange(0, 4);
    Arrange();
    // The label of 50 characters at 0 would be 250 wide, but "Feeder" at 2 decides.
    EXPECT_EQ(diagram.XAxis().GetLabelExtent(), (CSize{6 * 5, 10}));

    // A range this long cannot be walked category by category, so the width has to come from its
    // number.
    diagram.XAxis().SetRange(0, 1e18);
    Arrange();
    EXPECT_EQ(diagram.XAxis().GetLabelExtent().cx, 5 * CountOf(std::string("1.000e+18")));
}

TEST_F(DiagramLayoutTest, AutomaticAxesFollowTheUnits) {
    diagram.SetNumSignals(3);
    SetSamples(Signal(0), {{0, 0}, {50, 100}}).SetYUnit("V");
    SetSamples(Signal(1), {{0, 0}, {50, 20}}).SetYUnit("kV");
    SetSamples(Signal(2), {{0, 0}, {50, 1e6}}).SetYUnit("A");
    diagram.SetNumYAxis(-1);
    Arrange();
    ASSERT_EQ(diagram.GetNumYAxis(), 2);
    // Held beyond its removal from the diagram, so that its detached state can still be read at
    // the end.
    const auto volts = KeepAlive(*diagram.YAxis(0));
    const CQZAxis& amperes = *diagram.YAxis(1);
    // Volts and kilovolts share an axis that counts in volts: 0 to 20,000 plus a twentieth on
    // either side. The title nevertheless shows kV.
    EXPECT_THAT(RangeOf(*volts), IsRange(-1000, 21000));
    EXPECT_EQ(AxisTitle(*volts), "U/kV");
    EXPECT_EQ(AxisTitle(amperes), "I/MA");
    EXPECT_EQ(amperes.GetType(), kAxisTopOrRight);
    EXPECT_FALSE(amperes.GetShowGridLines());

    Signal(0).SetEnabled(false);
    Signal(1).SetEnabled(false);
    Arrange();
    EXPECT_FALSE(volts->IsEnabled());
    // With the voltage axis gone, the remaining one takes over the left side and the grid lines.
    EXPECT_EQ(amperes.GetType(), kAxisBottomOrLeft);
    EXPECT_TRUE(amperes.GetShowGridLines());

    diagram.RemoveSignalObject(&Signal(0));
    // The first removal moves the next signal to index 0, so the same call now removes the
    // kilovolt signal.
    diagram.RemoveSignalObject(&Signal(0));
    Arrange();
    EXPECT_TRUE(volts->IsDetached());
    EXPECT_EQ(diagram.GetNumYAxis(), 1);
}

TEST_F(DiagramLayoutTest, AlignWidthsTakesTheOutermostEdges) {
    diagram.SetRect({-20, 0, 800, -100});
    CQZDiagram& added = owner.AddDiagram();
    AlignWidths(owner);
    // The left edge comes from this diagram and the right one, 1500, from the added one; tops and
    // bottoms stay as they were.
    EXPECT_EQ(diagram.GetRect(), (CRect{-20, 0, 1500, -100}));
    EXPECT_EQ(added.GetRect(), (CRect{-20, 0, 1500, -700}));
}

}  // namespace
