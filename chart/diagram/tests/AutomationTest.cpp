/*
 * Drives a diagram through its automation interface, as a client or page script would, and checks
 * the effects on the C++ object and on its owner. The owner of the fixture records the level of
 * redraw requested, which the tests reset before a call and compare after it. Other tests cover
 * objects that outlive what they refer to, bad indexes and arguments, and the conversion between
 * points and values. One test runs in a real container and judges by pixels.
 */
#include "chart/control/tests/ChartFixture.h"
#include "chart/diagram/tests/DiagramFixture.h"
#include "tools/testing/Automation.h"

namespace {

class DiagramAutomation : public DiagramFixture {
protected:
    // Leaves the property at the changed value, so the order of calls in a test matters. The level
    // must match exactly: a request that is too strong fails as well as a missing one.
    template <class T>
    void ExpectProperty(const char* name, T initial, T changed, Redraw level) {
        SCOPED_TRACE(name);
        EXPECT_EQ(client.Get<T>(name), initial);
        owner.level = Redraw::None;
        client.Put(name, changed);
        EXPECT_EQ(client.Get<T>(name), changed);
        EXPECT_EQ(owner.level, level);
    }

    CDispatchDriver client{DispatchOf(&diagram)};
};

TEST_F(DiagramAutomation, TableAgreesWithTypeLibrary) {
    // A new member has to be counted here as well as entered in the type library.
    EXPECT_EQ(CQZDiagram::Members().All().size(), 37u);
    ExpectTableMatchesTypeLibrary(CQZDiagram::Members(), "ZYNChartVZ40.ocx");
}

TEST_F(DiagramAutomation, PropertiesKeepTheirValuesAndRaiseTheirLevels) {
    ExpectProperty<std::string>("Name", "", "Currents", Redraw::Diagrams);
    for (const char* name : {"BinaryAutoscale", "Enable", "EnableXAxis", "ShowName", "UseTickLabel", "AutoScale"})
        ExpectProperty(name, true, false, Redraw::Layout);
    for (const char* name : {"Shadow", "Legend"})
        ExpectProperty(name, false, true, Redraw::Layout);
    ExpectProperty("ShowXGridLines", true, false, Redraw::Diagrams);
    ExpectProperty("Selected", false, true, Redraw::Diagrams);
    // Writing the value that a property already has must not request a redraw.
    ExpectProperty("Selected", true, true, Redraw::None);
    // GridInFront still reads false with an order of 5. Setting it replaces that order by 32767,
    // as checked further down.
    ExpectProperty("GridZOrder", -32767, 5, Redraw::Diagrams);
    ExpectProperty("GridInFront", false, true, Redraw::Diagrams);
    ExpectProperty("XOrg", 0.0, 1.5, Redraw::Diagrams);
    ExpectProperty("YOrg", 0.0, 2.5, Redraw::Diagrams);
    ExpectProperty("RelativeSize", 10, 30, Redraw::Layout);
    ExpectProperty("MinimumHeight", 300, -1, Redraw::Layout);
    ExpectProperty("NumSignals", 2, 2, Redraw::None);
    ExpectProperty("NumSignals", 2, 5, Redraw::Layout);
    ExpectProperty("XAxisType", 2, 1, Redraw::Layout);

    EXPECT_EQ(diagram.GetDisplayName(), "Currents");
    EXPECT_EQ(diagram.GetGridZOrder(), 32767);
    EXPECT_EQ(diagram.GetOrigin(), (ValuePoint{1.5, 2.5}));
    EXPECT_FALSE(diagram.YAxis(0)->GetScaleUnit());

    ExpectProperty("NumYAxis", 1, 3, Redraw::Layout);
    // The axes added at indexes 1 and 2 get different types. Index 3 is past the last of the three
    // and gives an empty object, not an error.
    EXPECT_EQ(client.Call<CDispatchDriver>("YAxis", 1).Get<int>("Type"), 1);
    EXPECT_EQ(client.Call<CDispatchDriver>("YAxis", 2).Get<int>("Type"), 4);
    EXPECT_FALSE(client.Call<CDispatchDriver>("YAxis", 3));

    // The high bit of the written value does not reach the axis. After the change of the diagram's
    // type, writing 1 reads back as 4, while above it read back as 1.
    client.Put("XAxisType", 0x802);
    EXPECT_EQ(client.Call<CDispatchDriver>("XAxis").Get<int>("Type"), 2);
    ExpectProperty("Type", 1, 2, Redraw::Layout);
    client.Put("XAxisType", 1);
    EXPECT_EQ(client.Get<int>("XAxisType"), 4);
}

TEST_F(DiagramAutomation, IndexedPropertiesIgnoreBadIndexes) {
    // Writing at index 2 fills the gap before it with empty labels, and a negative index is
    // ignored without an error.
    client.Put("TickLabel", 2, "L3");
    client.Put("TickLabel", -1, "never");
    EXPECT_THAT(std::vector(diagram.GetTickLabels().begin(), diagram.GetTickLabels().end()),
                testing::ElementsAre("", "", "L3"));
    EXPECT_EQ(client.Get<std::string>("TickLabel", 3), "");

    client.Put("SignalSelected", 1, true);
    client.Put("SignalSelected", 2, true);
    EXPECT_TRUE(client.Get<bool>("SignalSelected", 1));
    EXPECT_FALSE(client.Get<bool>("SignalSelected", 2));
}

TEST_F(DiagramAutomation, SignalsComeAndGo) {
    const CDispatchDriver first(DispatchOf(&owner.signals.Add()));
    const CDispatchDriver second(DispatchOf(&owner.signals.Add()));
    // A diagram is an automation object too, but not a signal, so it is refused.
    EXPECT_FALSE(client.Call<bool>("AddSignal", client));
    EXPECT_TRUE(client.Call<bool>("AddSignal", first));
    // The second signal takes the place of the first, which is why removing the first fails below
    // and requests no redraw.
    EXPECT_TRUE(client.Call<bool>("ExchangeSignal", first, second));
    owner.level = Redraw::None;
    EXPECT_FALSE(client.Call<bool>("RemoveSignal", first));
    EXPECT_EQ(owner.level, Redraw::None);
    EXPECT_TRUE(client.Call<bool>("RemoveSignal", second));
    EXPECT_EQ(std::exchange(owner.level, Redraw::None), Redraw::Layout);
    // Two signals are left, so 2 is the first index out of range.
    EXPECT_FALSE(client.Call<bool>("RemoveSignalByIndex", 2));
    EXPECT_EQ(owner.level, Redraw::None);

    // The client keeps its reference while a script removes the signal. The reference itself stays
    // valid to call, but each use reports an error, and the signal cannot be added again.
    const auto owned = client.Call<CDispatchDriver>("Signals", 0);
    EXPECT_TRUE(RunPageScript("JScript", "diagram.RemoveSignalByIndex(0);", "diagram", client));
    EXPECT_EQ(owner.level, Redraw::Layout);
    EXPECT_THROW(owned.Get<int>("Type"), CComError);
    EXPECT_FALSE(client.Call<bool>("AddSignal", owned));
}

// A page script in the system's container.
TEST_F(ChartFixture, ARemovedCurveAndAMovedAxisShowAtTheNextPaint) {
    FillDiagrams(1);
    Diagram(0).Call<Object>("YAxis", 0).Put("Type", kAxisAtOrigin);
    Repaint();
    // Counts black pixels in a strip 3 wide and 50 high around the point at 50, 50. The extra
    // pixel on either side allows for rounding. An axis line through the strip gives about 50, so
    // fewer than 10 means none and more than 40 means that it is there.
    const auto axisAtFifty = [&](const CPicture& picture) {
        return picture.CountPixels(kBlack, CRect::FromSize(At(0, 50, 50) + CSize{-1, 0}, {3, 50}));
    };
    ASSERT_GT(Screenshot().CountPixels(CurveColor(0)), 100);
    ASSERT_LT(axisAtFifty(Screenshot()), 10);

    EXPECT_TRUE(RunPageScript("JScript", R"(
        var diagram = chart.Diagram(0);
        diagram.XOrg = 50;
        diagram.RemoveSignalByIndex(0);
        chart.Refresh();)",
                              "chart", chart));
    const CPicture picture = Screenshot();
    SaveSnapshot(picture, "diagram-removed-curve");
    EXPECT_EQ(picture.CountPixels(CurveColor(0)), 0);
    EXPECT_GT(axisAtFifty(picture), 40);
}

TEST_F(DiagramAutomation, ClientMayDeleteTheDiagramThatItCalls) {
    const auto xAxis = client.Call<CDispatchDriver>("XAxis");
    // Holds the axis beyond the life of its diagram, so that its range can still be read.
    const auto yAxis = KeepAlive(*diagram.YAxis(0));
    // The callback destroys the diagram while RezoomYAxis is still running on it. The call has to
    // finish nevertheless, with the range set and one change reported.
    owner.client = [&] { owner.diagrams.clear(); };
    client.Call("RezoomYAxis");
    EXPECT_EQ(owner.rangeChanges, 1);
    // Values from -50 to 50 get a headroom of 5 at each end.
    EXPECT_THAT(RangeOf(*yAxis), IsRange(-55, 55));
    EXPECT_THROW(client.Get<int>("Type"), CComError);
    EXPECT_THROW(xAxis.Put("Begin", 1), CComError);
}

TEST_F(DiagramAutomation, PointsAndValues) {
    SetRoundPlot(diagram);
    int x = -1;
    int y = -1;
    EXPECT_FALSE(client.Call<bool>("GetClientPoint", 1, 0.0, 0.0, &x, &y));
    // A failed call leaves the client's variables as they were.
    EXPECT_EQ((CPoint{x, y}), (CPoint{-1, -1}));
    // The plot has 10 pixels to a unit in x, so 25.09 lies at 250.9 and is cut to 250. Converting
    // back gives the value of the pixel, 25, and not the one passed in.
    EXPECT_TRUE(client.Call<bool>("GetClientPoint", 0, 25.09, 50.0, &x, &y));
    EXPECT_EQ((CPoint{x, y}), (CPoint{250, 200}));

    EXPECT_EQ(client.Call<double>("GetUserXValue", x, y), 25);
    EXPECT_EQ(client.Call<double>("GetUserYValue", 0, x, y), 50);
    EXPECT_EQ(client.Call<double>("GetUserYValue", 1, x, y), 0);
    owner.mouse = {700, 400};
    EXPECT_EQ(client.Call<double>("GetCursorXValue"), 70);
    EXPECT_EQ(client.Call<double>("GetCursorYValue", 0), -50);
}

TEST_F(DiagramAutomation, FilterReadsAllRowsWhateverTheirBounds) {
    Signal(0).SetUserInfoAt(0, 5);
    Signal(1).SetUserInfoAt(0, 5);
    Signal(1).SetUserInfoAt(1, 7);
    Variant filter = MakeArray(VT_I4, {3, 2});
    // The first dimension varies fastest in a safe array, so the rows are 0 with 5, 1 with 7 and
    // -1 with 0. Both signals meet the first row, but just the second signal meets the next one
    // too. The row with -1 rules out neither.
    std::ranges::copy(std::array{0, 1, -1, 5, 7, 0}, CArrayView<int>::Of(filter)->Elements().begin());

    for (const LONG lowerBound : {0, 1, -4}) {
        // The bounds of a safe array are kept in reverse order, so element 1 belongs to the first
        // dimension, the rows.
        filter.parray->rgsabound[1].lLbound = lowerBound;
        const auto result = client.Call<Variant>("GetFilteredSignals", filter);
        const std::span<IDispatch*> matches = CArrayView<IDispatch*>::Of(result).value().Elements();
        ASSERT_EQ(matches.size(), 1u);
        EXPECT_EQ(matches[0], DispatchOf(&Signal(1)).Get());
    }
    // One dimension, a single column, the wrong element type and no array at all each give an
    // empty result instead of an error.
    for (const Variant& bad : {MakeArray(VT_I4, {6}), MakeArray(VT_I4, {3, 1}), MakeArray(VT_R8, {3, 2}), Variant(1)})
        EXPECT_EQ(client.Call<Variant>("GetFilteredSignals", bad).vt, VT_EMPTY);
}

}  // namespace
