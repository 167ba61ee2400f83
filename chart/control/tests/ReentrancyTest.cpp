// Whatever the user does, the page's handler of any event may delete the diagrams or the control.

#include "chart/control/ChartResources.h"
#include "chart/control/tests/ChartFixture.h"

namespace {

// The first leaves the control alive while its diagrams go; the second closes the control while it
// is still firing the event.
enum class Harm { DeleteDiagrams, DeleteControl };

class ChartReentrancy : public ChartFixture, public testing::WithParamInterface<std::tuple<ChartEvent, Harm>> {
protected:
    /// Fires each of the events below, as long as the chart is whole.
    void UseEverything(CPoint line, CPoint edge, CPoint plot) const {
        Click(window, plot);
        Drag(window, line, edge);
        Drag(window, {edge.x, 8}, plot);
        SendMouse(window, WM_LBUTTONDBLCLK, plot, MK_LBUTTON);
        for (const int key : {VK_DOWN, VK_TAB, VK_ESCAPE})
            PressKey(window, key);
        // Turns zoom mode on, so the drag that follows draws a band and changes the range.
        window.Send(WM_COMMAND, ID_ZOOM);
        Drag(window, plot, line);
        window.Send(WM_COMMAND, ID_FIRST_DIAGRAM + 1);
        SetFocus(nullptr);
        PumpMessages();
    }
};

}  // namespace

TEST_P(ChartReentrancy, DoesNoHarm) {
    chart.Put("CursorBarEnabled", true);
    FillDiagrams();
    const Object signal = Signal(0);
    bool harmed = false;
    // The exchange is reached just for the event under test, so the harm is done once, at its
    // first firing; later ones find the flag set and return.
    const EventLog page(chart, [&](DISPID id, auto) {
        if (id != static_cast<DISPID>(std::get<ChartEvent>(GetParam())) || std::exchange(harmed, true))
            return;
        if (std::get<Harm>(GetParam()) == Harm::DeleteDiagrams)
            chart.Put("NumDiagrams", 0);
        else
            host.Close();
    });
    UseEverything(At(0, 70, 0), At(0, 99, 0), At(0, 50, -90));

    // Without this a case would pass idly if the actions above never fired its event.
    EXPECT_TRUE(harmed);
    if (chart) {
        // The test still holds a reference to a signal whose diagram is gone; calls on it must
        // fail with an error and not reach deleted data.
        EXPECT_THROW(signal.Get<std::string>("Name"), CComError);
        FillDiagrams();
        EXPECT_GT(Screenshot().CountPixels(CurveColor(1)), 100);
    }
}

// Eight events with two kinds of harm make 16 cases.
INSTANTIATE_TEST_SUITE_P(Events, ChartReentrancy,
                         testing::Combine(testing::Values(ChartEvent::CursorMoved, ChartEvent::RangeChanged,
                                                          ChartEvent::DisplayChanged, ChartEvent::CaretMoved,
                                                          ChartEvent::LButtonDown, ChartEvent::LButtonUp,
                                                          ChartEvent::ZoomModeChanged, ChartEvent::FocusLost),
                                          testing::Values(Harm::DeleteDiagrams, Harm::DeleteControl)));

TEST(ChartLifetime, TheLastReferenceMayGoDuringADragThatScrolls) {
    AtlHost host(kChartProgId);
    const CWindow window = host.Window();
    const auto diagram = host.Control().Call<CDispatchDriver>("Diagram", 0);
    CPoint line;
    diagram.Call("GetClientPoint", 0, 70, 0, &line.x, &line.y);
    // Optional so that the handler can end the log from within its own call.
    std::optional<EventLog> page;
    page.emplace(host.Control(), [&](DISPID id, auto) {
        if (id == static_cast<DISPID>(ChartEvent::RangeChanged)) {
            host.Close();
            page.reset();
        }
    });
    // Grabs the cursor at 70 and pulls it close to the right edge, which scrolls and so fires
    // RangeChanged during the drag.
    Drag(window, line, {window.GetClientRect().right - 20, line.y});
    EXPECT_FALSE(page);
    EXPECT_THROW(diagram.Get<std::string>("Name"), CComError) << "the control has ended";
}

TEST(ChartLifetime, AnArgumentMayDeleteTheObjectWhileItIsConverted) {
    // Converting the object to a number runs harm(), which removes all diagrams before the
    // assignment gets its value. The property must then refuse instead of changing a deleted
    // diagram.
    EXPECT_EQ(RunScript("js", R"(
        var chart = new ActiveXObject("ZYNCHART.ZYNChartCtrl.VZ40");
        var diagram = chart.Diagram(0);
        function harm() { chart.NumDiagrams = 0; return 3; }
        try { diagram.NumYAxis = {valueOf: harm, toString: harm}; } catch (error) { WScript.Echo("refused"); }
        WScript.Echo(chart.NumDiagrams);)")
                  .output,
              "refused\n0\n");
}
