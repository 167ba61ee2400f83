/*
 * Drives a live chart control with synthetic mouse messages and checks what comes back: property
 * values, logged events, the pointer shape and the pixels drawn. The fixture turns the cursor bar
 * on and fills the diagrams before a test starts, and its helpers read the state back through the
 * control's own properties. Most points are given as a diagram with an x and y on its axes, so
 * they follow the range shown at that moment. The steps within a test build on each other: a drag
 * or zoom leaves the range from which the next step starts, and event counts run on until the log
 * is cleared.
 */
#include <windows.h>

#include <commctrl.h>

#include "chart/control/ChartResources.h"
#include "chart/control/tests/ChartFixture.h"
#include "chart/diagram/interaction/DiagramSelection.h"

namespace {

// Height in the client area at which a press meets the thumbs on the cursor bar; the x comes from
// the cursor's line.
constexpr int kThumbY = 8;

class ChartMouse : public ChartFixture {
protected:
    ChartMouse() {
        chart.Put("CursorBarEnabled", true);
        FillDiagrams();
    }

    bool IsSelected(int diagram) const { return Diagram(diagram).Get<bool>("Selected"); }
    // Fetches the first Y axis anew at each call, so the pair reflects the latest zoom.
    std::pair<double, double> YRange(int diagram) const {
        const Object axis = Diagram(diagram).Call<Object>("YAxis", 0);
        return {axis.Get<double>("Begin"), axis.Get<double>("End")};
    }
    // The move has to come first, because WM_SETCURSOR carries a hit-test code and the triggering
    // message but no position. Both are sent and not posted, so the pointer is already set when
    // GetCursor reads it.
    HCURSOR PointerAt(CPoint point) const {
        SendMouse(window, WM_MOUSEMOVE, point);
        window.Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(window.Handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    }
    // LoadCursor shares a resource cursor, so loading it again gives the same handle and the tests
    // can compare handles. The control must be loaded already, since GetModuleHandle does not load
    // it.
    static HCURSOR OwnPointer(int id) {
        return LoadCursorA(GetModuleHandleA("ZYNChartVZ40.ocx"), MAKEINTRESOURCEA(id));
    }
};

// A mouse can point at whole pixels only, so each end of a dragged range may miss the wanted value
// by a little; less than 1.5 axis units passes.
MATCHER_P2(IsAbout, first, second, "") {
    return std::abs(arg.first - first) < 1.5 && std::abs(arg.second - second) < 1.5;
}

}  // namespace

TEST_F(ChartMouse, DragsACursorByItsLine) {
    // With the cursor sticking, a release at 50.3 ends at exactly 50, which is why the check below
    // needs no tolerance.
    Signal(0).Put("StickCursor", true);
    Drag(window, At(1, 30, 0), At(1, 50.3, 0));
    EXPECT_EQ(Number("Cursor1XValue"), 50);
    EXPECT_EQ(Number("Cursor2XValue"), 70);
    EXPECT_EQ(Count(ChartEvent::CursorMoved), 2);
    // A press that grabs a cursor is used up by the drag and is not reported as a click.
    EXPECT_EQ(Count(ChartEvent::LButtonDown) + Count(ChartEvent::LButtonDownEx), 0);
    EXPECT_EQ(Screenshot().Pixel({At(0, 50, 0).x, kThumbY}), kCursor1Color);

    chart.Put("Cursor1Interactive", false);
    Drag(window, At(1, 50, 0), At(1, 20, 0));
    EXPECT_EQ(Number("Cursor1XValue"), 50);
}

TEST_F(ChartMouse, DragsACursorByItsThumbAndScrollsAtTheEdge) {
    // Pressed on the bar but released down in the diagram: just the horizontal part of the drag
    // moves the cursor.
    Drag(window, {At(0, 70, 0).x, kThumbY}, At(0, 40, 0));
    EXPECT_NEAR(Number("Cursor2XValue"), 40, 0.2);
    // The bar belongs to no diagram, hence -1 for both the diagram and the signal.
    EXPECT_EQ(LastArguments(ChartEvent::CaretMoved), (Texts{"-1", "-1"}));
    EXPECT_EQ(Count(ChartEvent::LButtonDown), 0);
    // Looks for the cursor line in the lower diagram: a strip 100 pixels high at x = 40, widened
    // by one pixel on either side to allow for rounding.
    EXPECT_GT(Screenshot().CountPixels(kCursor2Color, CRect::FromSize(At(1, 40, 90), {1, 100}).Inflated(1, 0)), 20);

    // Dragging to the edge shifts the range by 10, from 0..100 to 10..110. The release point, at
    // 99 percent of the width, then stands for 10 + 99 = 109.
    Drag(window, {At(0, 40, 0).x, kThumbY}, {At(0, 99, 0).x, kThumbY});
    EXPECT_EQ(ShownRange(), std::pair(10.0, 110.0));
    EXPECT_NEAR(Number("Cursor2XValue"), 109, 0.2);
}

TEST_F(ChartMouse, ADisconnectedBarKeepsItsOwnRange) {
    chart.Put("CursorBarMax", 200);
    chart.Put("CursorBarConnected", false);
    PumpMessages();
    // The bar now spans 0 to 200 while the diagrams still show 0 to 100. The thumb of the cursor
    // at 30 is therefore found above x = 15, and a release above 99 means 198. The diagrams must
    // not scroll along.
    Drag(window, {At(0, 15, 0).x, kThumbY}, {At(0, 99, 0).x, kThumbY});
    EXPECT_NEAR(Number("Cursor1XValue"), 198, 0.5);
    EXPECT_EQ(ShownRange(), std::pair(0.0, 100.0));
}

TEST_F(ChartMouse, ADroppedXYMarkerStaysWithoutTheBar) {
    chart.Put("CursorBarEnabled", false);
    const Object ramp = Signal(0);
    ramp.Call("ClearAll");
    // The value at time t is 0.8 t, so a point of the XY curve tells its time: 24 belongs to t =
    // 30 and 72 to t = 90.
    for (int t = 0; t <= 100; ++t)
        ramp.Call("SetValue", t, t * 0.8);
    Diagram(1).Put("Type", 5);
    Diagram(1).Put("NumSignals", 1);
    Signal(1).Put("Type", 4);
    Signal(1).Call("SetRefSignals", ramp, ramp);
    Signal(1).Put("ShowYHairCursor1", true);
    Repaint();

    EXPECT_EQ(PointerAt(At(1, 24, 24)), OwnPointer(IDC_MARKER_NEAR));
    // Grabs the marker where cursor 1 stands, at t = 30, and drops it on the point for t = 90.
    Drag(window, At(1, 24, 24), At(1, 72, 72));
    Repaint();
    EXPECT_NEAR(Number("Cursor1XValue"), 90, 1);
    EXPECT_EQ(Count(ChartEvent::CursorMoved), 1);
}

TEST_F(ChartMouse, ClicksSelectAndTellTheHost) {
    // At y = -90 the click misses the curve, so it selects the diagram and the signal is reported
    // as -1.
    const CPoint point = At(1, 50, -90);
    Click(window, point);
    // The button comes first (1 here, 2 for the right button below), then the diagram, the signal
    // and the client position.
    const Texts withPosition = {"1", "1", "-1", std::to_string(point.x), std::to_string(point.y)};
    EXPECT_EQ(LastArguments(ChartEvent::LButtonDownEx), withPosition);
    EXPECT_EQ(LastArguments(ChartEvent::LButtonUpEx), withPosition);
    for (const ChartEvent event : {ChartEvent::CaretMoved, ChartEvent::LButtonDown, ChartEvent::LButtonUp})
        EXPECT_EQ(LastArguments(event), (Texts{"1", "-1"}));
    EXPECT_TRUE(!IsSelected(0) && IsSelected(1));
    SaveSnapshot(Screenshot(), "control-selection");
    // The topmost selection mark lies below the bottom of diagram 0, so the marks belong to
    // diagram 1 alone.
    EXPECT_GT(Screenshot().BoundsOf(kSelectionColor).top, At(0, 0, -100).y);

    // Losing the focus hides the marks but keeps the selection: they return with
    // AlwaysShowSelection, without another click.
    SetFocus(nullptr);
    EXPECT_EQ(Count(ChartEvent::FocusLost), 1);
    EXPECT_EQ(Screenshot().CountPixels(kSelectionColor), 0);
    chart.Put("AlwaysShowSelection", true);
    EXPECT_GT(Screenshot().CountPixels(kSelectionColor), 0);

    Signal(0).Put("Interactive", true);
    SendMouse(window, WM_RBUTTONDOWN, At(0, 50, 80), MK_RBUTTON);
    EXPECT_THAT(LastArguments(ChartEvent::RButtonDownEx), testing::ElementsAre("2", "0", "0", testing::_, testing::_));
    EXPECT_TRUE(Diagram(0).Get<bool>("SignalSelected", 0) && !IsSelected(1));
    chart.Put("EditMode", false);
    Click(window, point);
    EXPECT_FALSE(IsSelected(0) || IsSelected(1));
}

TEST_F(ChartMouse, ControlSelectsAtTheReleaseAndAPlainReleaseReduces) {
    Click(window, At(0, 50, -90));
    events.Clear();
    {
        const ScopedKeys control{VK_CONTROL};
        // With Control held, the press changes no selection yet and fires the extended event
        // without the plain one; the release adds the diagram.
        SendMouse(window, WM_LBUTTONDOWN, At(1, 50, -90), MK_LBUTTON);
        EXPECT_FALSE(IsSelected(1));
        EXPECT_EQ(std::pair(Count(ChartEvent::LButtonDown), Count(ChartEvent::LButtonDownEx)), std::pair(0, 1));
        SendMouse(window, WM_LBUTTONUP, At(1, 50, -90));
        EXPECT_EQ(chart.Call<int>("GetModifierFlags"), MK_CONTROL | MK_LBUTTON);
    }
    // A plain press on one of several selected diagrams leaves them all selected, and the release
    // reduces the selection to the one under the mouse.
    SendMouse(window, WM_LBUTTONDOWN, At(1, 50, -90), MK_LBUTTON);
    EXPECT_TRUE(IsSelected(0) && IsSelected(1));
    SendMouse(window, WM_LBUTTONUP, At(1, 50, -90));
    EXPECT_TRUE(!IsSelected(0) && IsSelected(1));

    events.Clear();
    SendMouse(window, WM_LBUTTONDBLCLK, At(1, 50, -90), MK_LBUTTON);
    SendMouse(window, WM_LBUTTONUP, At(1, 50, -90));
    // Comparing the whole log also proves that the release after a double click reports nothing.
    EXPECT_EQ(events.Events(), (std::vector<EventLog::Event>{{8, {"1", "-1"}}}));
}

TEST_F(ChartMouse, TheRubberBandZooms) {
    window.Focus();
    chart.Call("TriggerZoomMode");
    const CPicture before = Screenshot();
    SendMouse(window, WM_LBUTTONDOWN, At(1, 60, -50), MK_LBUTTON);
    SendMouse(window, WM_MOUSEMOVE, At(1, 20, 50), MK_LBUTTON);
    const CPicture withBand(window);
    SaveSnapshot(withBand, "control-rubber-band");
    EXPECT_FALSE(withBand == before);
    chart.Call("Refresh");
    // The band must be part of what a refresh draws; otherwise it would vanish or be left in
    // pieces.
    EXPECT_TRUE(CPicture(window) == withBand);
    PressKey(window, VK_ESCAPE);
    EXPECT_TRUE(Screenshot() == before);

    // A band five pixels wide is too narrow to zoom. Neither it nor the Escape before it ends zoom
    // mode, since the next drag zooms without a new trigger.
    Drag(window, At(1, 20, 50), At(1, 20, 50) + CSize{5, 40});
    EXPECT_EQ(Count(ChartEvent::RangeChanged), 0);
    // Dragged leftwards and upwards: the corners are put in order, so 60 to 20 gives the range
    // 20..60.
    Drag(window, At(1, 60, -50), At(1, 20, 50));
    EXPECT_THAT(ShownRange(), IsAbout(20, 60));
    EXPECT_THAT(YRange(1), IsAbout(-50, 50));

    PumpMessages();
    chart.Put("AutoZoomOff", true);
    Drag(window, At(0, 30, 50), At(1, 40, 30));
    EXPECT_THAT(ShownRange(), IsAbout(30, 40));
    EXPECT_THAT(YRange(0), IsAbout(-100, 100)) << "over two diagrams: X only";
    EXPECT_FALSE(chart.Call<bool>("GetZoomMode"));
    EXPECT_EQ(Count(ChartEvent::RangeChanged), 2);
    EXPECT_EQ(Count(ChartEvent::LButtonDown) + Count(ChartEvent::LButtonUp) + Count(ChartEvent::ZoomModeChanged), 0);
}

TEST_F(ChartMouse, ClicksOnAxesZoomAndAClickElsewhereEndsZoomMode) {
    chart.Call("TriggerZoomMode");
    // A click on the X axis halves the range around the point: 0..100 clicked at 50 becomes
    // 25..75.
    Click(window, At(0, 50, 0));
    EXPECT_THAT(ShownRange(), IsAbout(25, 75));
    PumpMessages();

    // The Y axis stands at the left end of the range, which the zoom has just moved away from 0.
    const CPoint yAxis = At(1, Number("XBegin"), 50);
    chart.Put("EnableInternalContextMenu", false);
    SendMouse(window, WM_MOUSEMOVE, yAxis);
    SendMouse(window, WM_RBUTTONDOWN, yAxis, MK_RBUTTON);
    SendMouse(window, WM_RBUTTONUP, yAxis);
    // The right button doubles the range about its middle: -100..100 becomes -200..200, although
    // the click was at 50.
    EXPECT_THAT(YRange(1), IsAbout(-200, 200));
    EXPECT_EQ(Count(ChartEvent::ContextMenu), 0);

    Click(window, {400, 30});
    EXPECT_FALSE(chart.Call<bool>("GetZoomMode"));
    EXPECT_EQ(Count(ChartEvent::RangeChanged), 3);
    EXPECT_EQ(Count(ChartEvent::ZoomModeChanged), 0);
}

TEST_F(ChartMouse, ThePointerTellsWhatAPressWouldDo) {
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    // Cursor 1 stands at 30, where a press would drag it; at 50 there is nothing to grab.
    EXPECT_EQ(PointerAt(At(0, 30, 0)), LoadCursorA(nullptr, IDC_SIZEWE));
    EXPECT_EQ(PointerAt(At(0, 50, 0)), arrow);
    EXPECT_EQ(LastArguments(ChartEvent::MouseMove), (Texts{"0", "-1"}));
    chart.Call("TriggerZoomMode");
    // In zoom mode the place decides: inside the plot both axes would zoom, on an axis just that
    // one.
    EXPECT_EQ(PointerAt(At(0, 50, 50)), OwnPointer(IDC_ZOOM));
    EXPECT_EQ(PointerAt(At(0, 50, 0)), OwnPointer(IDC_ZOOM_X));
    EXPECT_EQ(PointerAt(At(0, 0, 50)), OwnPointer(IDC_ZOOM_Y));
    EXPECT_EQ(PointerAt({400, kThumbY}), arrow);
    chart.Put("ModifyCursor", false);
    EXPECT_EQ(PointerAt(At(0, 50, 0)), arrow);

    CPicture shapes(CSize{200, 40});
    // Starts one step of 40 before the first place, so the pointers land at 4, 44, 84, 124 and
    // 164.
    int x = -36;
    for (const int id : {IDC_MARKER_NEAR, IDC_MARKER_PICKED, IDC_ZOOM, IDC_ZOOM_X, IDC_ZOOM_Y})
        EXPECT_TRUE(DrawIcon(shapes.DC().Handle(), x += 40, 4, OwnPointer(id)));
    SaveSnapshot(shapes, "control-pointers");
}

TEST_F(ChartMouse, TheToolTipNamesTheCurveAndTheHostMayReplaceIt) {
    chart.Put("ShowToolTips", true);
    chart.Put("ToolTipDelay", 100);
    // Asks as the tooltip itself would, so the answer comes at once and without waiting for the
    // delay.
    const auto askedText = [&](CPoint point) {
        SendMouse(window, WM_MOUSEMOVE, point);
        NMTTDISPINFOA request{};
        request.hdr.code = TTN_NEEDTEXTA;
        window.Send(WM_NOTIFY, 0, &request);
        return std::string(request.szText);
    };
    EXPECT_EQ(askedText(At(1, 50, -90)), "");
    EXPECT_EQ(askedText(At(1, 50, 80)), "Curve 1");

    // The text is passed by reference, so the handler replaces the string in place, as a script on
    // the page could.
    const EventLog replacing(chart, [](DISPID id, std::span<const VARIANT> arguments) {
        if (id == static_cast<DISPID>(ChartEvent::ToolTip))
            SysReAllocString(arguments[2].pbstrVal, std::wstring(100, L'x').c_str());
    });
    // The buffer in the request holds 80 characters, so 100 are cut to 79 and the terminator.
    EXPECT_EQ(askedText(At(0, 50, 80)), std::string(79, 'x'));
    events.Clear();
    EXPECT_TRUE(PumpUntil([&] { return Count(ChartEvent::ToolTip) > 0; })) << "the tooltip's own request";
    EXPECT_EQ(LastArguments(ChartEvent::ToolTip), (Texts{"0", "0", "Curve 0"}));
}

TEST_F(ChartMouse, ShowsWhereADraggedDiagramWouldBeDropped) {
    const auto target = [&](CPoint point, bool diagram) {
        return chart.Call<int>("GetDragDropDiagram", point.x, point.y, diagram);
    };
    const CPicture before = Screenshot();
    EXPECT_EQ(target(At(0, 50, -90), false), 0);
    EXPECT_TRUE(Screenshot() == before);
    // In the lower half of diagram 0 a dragged diagram would go before diagram 1. The lower half
    // of the last diagram gives -1, and the upper half of diagram 1 names the same gap as here, so
    // the line must look the same.
    EXPECT_EQ(target(At(0, 50, -90), true), 1);
    const CPicture between = Screenshot();
    SaveSnapshot(between, "control-drop-line");
    EXPECT_FALSE(between == before);
    EXPECT_EQ(target(At(1, 50, -90), true), -1);
    EXPECT_EQ(target(At(1, 50, 90), true), 1);
    EXPECT_TRUE(Screenshot() == between);

    chart.Put("YZoomFactor", 200);
    PumpMessages();
    // At double height the chart has a scroll bar, and asking for a target near the lower edge
    // scrolls it down.
    target({400, window.GetClientRect().bottom - 5}, false);
    EXPECT_GT(GetScrollPos(window.Handle(), SB_VERT), 0);
}
