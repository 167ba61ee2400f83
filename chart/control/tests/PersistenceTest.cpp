/*
 * Saves the control to a stream or a property bag, resets it, loads it again and compares pictures
 * and property values. The reset between saving and loading matters: without it, values that
 * loading failed to restore would still be there from before and the comparison would prove
 * nothing. Further tests load parameters marked with older versions, and streams that are cut
 * short or overwritten.
 */
#include "chart/control/tests/ChartFixture.h"
#include "platform/ole/container/PropertyBag.h"

namespace {

class ChartPersistence : public ChartFixture {
protected:
    std::string Save() const {
        const auto stream = MakeStream();
        EXPECT_HRESULT_SUCCEEDED(host.As<IPersistStreamInit>()->Save(stream.Get(), TRUE));
        return ContentOf(*stream.Get());
    }
    // Hands the result back unjudged, since some tests expect loading to fail.
    HRESULT Load(std::string_view bytes) const { return host.As<IPersistStreamInit>()->Load(MakeStream(bytes).Get()); }
    HRESULT LoadParameters(const std::map<std::string, std::string>& parameters) const {
        return host.As<IPersistPropertyBag>()->Load(MakeCom<CPropertyBag>(parameters).Get(), nullptr);
    }

    // One character for each menu row, so the position in the text is the row's index.
    std::string MenuRows() const {
        std::string rows;
        for (int row = 0; row < 12; ++row)
            rows += chart.Get<bool>("ContextEnabled", row) ? '1' : '0';
        return rows;
    }

    /// A diagram of each type, with signals of every type.
    void FillWithEveryType() {
        FillDiagrams(5);
        Diagram(0).Put("MinimumHeight", 50);
        chart.Put("NumSignals", 2);
        // These two belong to the control and are merely shown in diagram 0, so a load has to
        // restore the link as well as the signals.
        const Object composite = chart.Call<Object>("Signals", 0);
        const Object band = chart.Call<Object>("Signals", 1);
        band.Put("Type", 8);
        Diagram(0).Call("AddSignal", composite);
        Diagram(0).Call("AddSignal", band);
        // Pairs of a diagram's index and its type; diagram 0 keeps the type it has.
        for (const auto& [index, type] : {std::pair{1, 2}, {2, 3}, {3, 5}, {4, 6}}) {
            Diagram(index).Put("Type", type);
            Diagram(index).Put("MinimumHeight", 50);
            Diagram(index).Put("Legend", false);
            Diagram(index).Put("ShowName", false);
        }
        Signal(1).Call("SetValue", 55, 1);
        Signal(2).Call("SetStateValue", 50, 3, "Trip");
        Signal(3).Put("Type", 4);
        Signal(4).Call("SetBarData", 5, 40, "Bar");
    }
};

}  // namespace

TEST_F(ChartPersistence, ALoadedChartDrawsTheSamePicture) {
    FillWithEveryType();
    chart.Put("Caption", "Feeder 7\r\nEarth fault");
    chart.Put("Cursor2XValue", 55);
    chart.Put("GridLineColor", OleColor{MakeColor(200, 220, 255)});
    chart.Get<Object>("CaptionFont").Put("Size", 9);
    Repaint();
    const CPicture before = Screenshot();
    SaveSnapshot(before, "control-every-type");
    const std::string saved = Save();

    // Resets the control and removes its own signals too. The picture must differ now, or its
    // equality after loading would mean nothing.
    host.As<IPersistStreamInit>()->InitNew();
    chart.Put("NumSignals", 0);
    EXPECT_FALSE(Screenshot() == before);
    ASSERT_HRESULT_SUCCEEDED(Load(saved));
    SaveSnapshot(Screenshot(), "control-every-type-loaded");
    EXPECT_TRUE(Screenshot() == before);
    // The diagram must show the very signal that the control owns, and not a copy; hence the
    // comparison of the objects themselves.
    EXPECT_EQ(Signal(0, 1).Dispatch(), chart.Call<Object>("Signals", 0).Dispatch());
}

// All values go in and come back as numbers, so a true property is written as -1, the automation
// value of true.
TEST_F(ChartPersistence, EveryPersistentPropertySurvivesStreamAndBag) {
    std::map<std::string, double> values = {
        {"NumDiagrams", 3},    {"XBegin", 1.5},          {"XEnd", 2.5},         {"XMin", -7},
        {"XMax", 7},           {"XAxisDivisions", 4},    {"XName", 11},         {"XUnit", 12},
        {"ShowXGridLines", 0}, {"ShowXScrollbar", 0},    {"EnableXZooming", 0}, {"EnableXPanning", 0},
        {"YZoomFactor", 150},  {"UseVirtualHeight", -1}, {"GridLineColor", 99}, {"GridLineStyle", 1},
        {"GridLineWidth", 2},  {"ForeColor", 98}};
    for (const char* ending : {"XValue", "Color", "LineStyle", "LineWidth"}) {
        // The two cursors get different numbers, so a mix-up between them would show.
        values[std::string("Cursor1") + ending] = 3;
        values[std::string("Cursor2") + ending] = 4;
    }
    values.insert({{"Cursor1Enabled", 0}, {"Cursor2Interactive", 0}, {"Cursor1Sticked", -1}});
    for (const auto& [name, value] : values)
        chart.Put(name.c_str(), value);
    // Turns 111111111001, the rows after a reset, into 111111111100: row 9 goes on and row 11 off.
    chart.Put("ContextEnabled", 11, false);
    chart.Put("ContextEnabled", 9, true);
    chart.Get<Object>("SymbolFont").Put("Size", 18);
    const auto expectRestored = [&] {
        for (const auto& [name, value] : values)
            EXPECT_EQ(Number(name.c_str()), value) << name;
        EXPECT_EQ(MenuRows(), "111111111100");
        EXPECT_EQ(chart.Get<Object>("SymbolFont").Get<int>("Size"), 18);
    };

    // Both forms are saved from the same state before the first reset, so the bag does not depend
    // on the stream having loaded well.
    const std::string saved = Save();
    const auto bag = MakeCom<CPropertyBag>();
    ASSERT_HRESULT_SUCCEEDED(host.As<IPersistPropertyBag>()->Save(bag.Get(), TRUE, FALSE));
    host.As<IPersistStreamInit>()->InitNew();
    EXPECT_EQ(MenuRows(), "111111111001");
    ASSERT_HRESULT_SUCCEEDED(Load(saved));
    expectRestored();
    host.As<IPersistStreamInit>()->InitNew();
    ASSERT_HRESULT_SUCCEEDED(host.As<IPersistPropertyBag>()->Load(bag.Get(), nullptr));
    expectRestored();
}

TEST_F(ChartPersistence, OlderVersionsLackLaterProperties) {
    // Each case loads the same parameters under another version number. An item newer than that
    // version is ignored and gets its default: GridLineStyle 3 counts from 0x10009 on and is 0
    // before.
    const struct {
        int version;
        const char* menuRows;
        int yZoomFactor;
        int gridLineStyle;
        int symbolSize;
    } cases[] = {{0x10000, "111111111110", 100, 0, 10},
                 {0x10002, "100000000100", 200, 0, 10},
                 {0x10005, "111110111000", 200, 0, 10},
                 {0x10009, "111110111001", 200, 3, 10},
                 {0x10020, "111110111001", 200, 3, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        ASSERT_HRESULT_SUCCEEDED(LoadParameters({{"_Version", std::to_string(c.version)},
                                                 {"NumDiagrams", "-3"},
                                                 {"YZoomFactor", "200"},
                                                 {"ContextZoomText", "Zoom"},
                                                 {"ContextComtradeOpenText", "Open"},
                                                 {"ContextViewEnabled", "0"},
                                                 {"GridLineStyle", "3"},
                                                 {"SymbolFont.Size", "20"}}));
        EXPECT_EQ(MenuRows(), c.menuRows);
        // A count of -3 is not taken over; the control ends up with two diagrams.
        EXPECT_EQ(Number("NumDiagrams"), 2);
        EXPECT_EQ(Number("YZoomFactor"), c.yZoomFactor);
        EXPECT_EQ(Number("GridLineStyle"), c.gridLineStyle);
        EXPECT_EQ(chart.Get<Object>("SymbolFont").Get<int>("Size"), c.symbolSize);
    }
}

TEST_F(ChartPersistence, ADamagedStreamFailsAndLeavesAUsableControl) {
    FillWithEveryType();
    const std::string saved = Save();
    // Cut to nothing, within the first bytes, in the middle and one byte before the end: even the
    // last missing byte must be noticed.
    for (const std::size_t size : {std::size_t{0}, std::size_t{40}, saved.size() / 2, saved.size() - 1}) {
        EXPECT_HRESULT_FAILED(Load(saved.substr(0, size))) << size;
        // A load that fails may stop halfway, and what it leaves must still be drawable.
        Repaint();
    }
    // Longer than the stream that was saved, so here the failure has to come from the content and
    // not from a missing end.
    EXPECT_HRESULT_FAILED(Load(saved.substr(0, 12) + std::string(saved.size(), '\xFE')));
    FillDiagrams();
    Diagram(0).Put("Enable", true);
    EXPECT_GT(Screenshot().CountPixels(CurveColor(1)), 100);
}
