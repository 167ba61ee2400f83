/*
 * Exercises the control through its automation interface, as scripts and web pages do, and
 * compares property values, fired events and screen pictures. Most tests fill the diagrams with
 * known sine curves, change something and repaint, so that expected ranges and pixel positions can
 * be worked out from the data. Several compare a picture after a partial update with one after a
 * full repaint, which must be equal. Repaint and Screenshot pump messages, so pending paints are
 * done before anything is measured.
 */
#include <chrono>

#include "chart/control/tests/ChartFixture.h"
#include "platform/base/Text.h"
#include "platform/ole/container/ControlHost.h"

namespace {

class ChartAutomation : public ChartFixture {
protected:
    CRect UpdateRect() const {
        RECT rect{};
        // FALSE leaves the area unerased and still invalid, so asking does not disturb the paint
        // to come. With nothing to paint the rectangle is empty.
        GetUpdateRect(window.Handle(), &rect, FALSE);
        return FromWin(rect);
    }
};

}  // namespace

// The control is created by a script with no container window. Values out of range are corrected
// or ignored: a zoom factor of 50 reads back as 100, and -1 diagrams leaves 2. Cursors at 80 and
// 70 zoom to 70 up to 80, in ascending order. A diagram that the script still holds after its
// removal throws when it is written to.
TEST_F(ChartAutomation, AScriptSeesTheDefaultsWithoutAWindow) {
    EXPECT_EQ(RunScript("js", R"(
        var c = new ActiveXObject("ZYNCHART.ZYNChartCtrl.VZ40");
        WScript.Echo([c.NumDiagrams, c.XBegin, c.XEnd, c.XMin, c.XMax, c.Cursor1XValue, c.Cursor2XValue, c.HDRFile]);
        WScript.Echo([c.ContextEnabled(9), c.ContextEnabled(11), c.ContextEnabled(12), c.Diagram(2) == null,
                      c.Signals(-1) == null, Math.round(c.CaptionFont.Size), c.CaptionFont.Italic]);
        c.YZoomFactor = 50; c.NumDiagrams = -1; c.NumSignals = -1; c.RemoveSignal(3); c.CalculateHeight();
        c.Cursor1XValue = 80; c.ZoomCursors();
        WScript.Echo([c.YZoomFactor, c.NumDiagrams, c.XBegin, c.XEnd, c.GetNumberPages(c, 0), c.GetNumberPages(null, 0)]);
        var gone = c.Diagram(1);
        c.NumDiagrams = 0;
        try { gone.Name = "x"; } catch (error) { WScript.Echo("detached " + c.Cursor1XValue); })")
                  .output,
              "2,0,100,-100,200,30,70,No .HDR-File\n"
              "false,true,false,true,true,14,true\n"
              "100,2,70,80,0,0\n"
              "detached 0\n");
}

TEST_F(ChartAutomation, ZoomsFireRangeChangedAndObeyEnableXZooming) {
    FillDiagrams();
    chart.Put("EnableXZooming", false);
    // With X zooming disabled none of the three may change the range, so no event is fired.
    for (const char* method : {"ZoomAll", "RezoomXAxis", "RezoomYAxis"})
        chart.Call(method);
    EXPECT_EQ(Count(ChartEvent::RangeChanged), 0);

    // The cursors stand in reverse order and zooming is still disabled, yet ZoomCursors works and
    // sorts them to 0 and 10.
    chart.Put("Cursor1XValue", 10);
    chart.Put("Cursor2XValue", 0);
    chart.Call("ZoomCursors");
    const Object axis = Diagram(1).Call<Object>("YAxis", 0);
    EXPECT_EQ(ShownRange(), std::pair(0.0, 10.0));
    // Between 0 and 10 the sine climbs from 0 to 80. A margin of a twentieth of that span puts the
    // start of the axis at -4.
    EXPECT_NEAR(axis.Get<double>("Begin"), -4, 1e-9);

    chart.Put("EnableXZooming", true);
    chart.Call("RezoomXAxis");
    EXPECT_EQ(ShownRange(), std::pair(-100.0, 200.0));
    // Only the X range was reset, so the Y axis keeps its start.
    EXPECT_NEAR(axis.Get<double>("Begin"), -4, 1e-9);
    chart.Call("ZoomAll");
    // The whole curve spans -80 to 80, and a twentieth of 160 is 8, hence -88.
    EXPECT_NEAR(axis.Get<double>("Begin"), -88, 1e-9);
    // One event each for ZoomCursors, RezoomXAxis and ZoomAll.
    EXPECT_EQ(Count(ChartEvent::RangeChanged), 3);
    EXPECT_FALSE(window.GetStyle() & WS_HSCROLL);
}

TEST_F(ChartAutomation, APageWritesTheXRangeInMicrosecondsAndThePaintMovesTheScrollBar) {
    FillDiagrams();
    ASSERT_TRUE(window.GetStyle() & WS_HSCROLL);
    constexpr int kWrites = 500;
    for (const char* property : {"XBegin", "XEnd", "XMin", "XMax"}) {
        // Steps down and up by one in turn, so the even number of writes ends on the value it
        // began with. The doubled percent sign is Printf's escape for the script's modulo.
        const std::string loop = Printf("for (var i = 0; i < %d; ++i) chart.%s = chart.%s + (i %% 2 ? 1 : -1);",
                                        kWrites, property, property);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(RunPageScript("JScript", loop, "chart", chart));
        const auto perWrite = (std::chrono::steady_clock::now() - start) / kWrites;
        // The limit is for the average write, script overhead included, which leaves no room for a
        // repaint on each one.
        EXPECT_LT(perWrite, std::chrono::microseconds(100)) << property;
    }

    ASSERT_TRUE(RunPageScript("JScript", "chart.XMin = -150; chart.XMax = 250; chart.XBegin = 49; chart.XEnd = 149;",
                              "chart", chart));
    // The scroll bar follows with the paint, so its values are read after the messages are
    // handled.
    PumpMessages();
    SCROLLINFO bar{sizeof bar, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(window.Handle(), SB_HORZ, &bar));
    // The full range of 400 maps to 10000 steps. The shown 100 is a quarter of it, 2500 plus one
    // for the page, and the start lies 199 above the minimum: 199 / 400 * 10000 = 4975.
    EXPECT_EQ(std::tuple(bar.nMax, bar.nPage, bar.nPos), std::tuple(10000, 2501u, 4975));
    SaveSnapshot(Screenshot(), "control-range-set-by-a-page");
    ASSERT_TRUE(RunPageScript("JScript", "chart.XBegin = chart.XMin; chart.XEnd = chart.XMax;", "chart", chart));
    PumpMessages();
    EXPECT_FALSE(window.GetStyle() & WS_HSCROLL) << "the whole range shows";
}

TEST_F(ChartAutomation, OwnSignalsAreFilteredAndLeaveTheDiagramsWhenDeleted) {
    chart.Put("NumSignals", 3);
    for (int index = 0; index < 3; ++index) {
        const Object signal = chart.Call<Object>("Signals", index);
        // Gives the signals the values 5, 4 and 5, so a filter for 5 must find the first and the
        // third.
        signal.Put("UserInfo", 0, index == 1 ? 4 : 5);
        signal.Put("Color", OleColor{CurveColor(index)});
        Diagram(0).Call("AddSignal", signal);
    }
    // One row of two columns, with the wanted value 5 in the second column.
    const Variant filter = MakeArray(VT_I4, {1, 2});
    CArrayView<int>::Of(filter)->Column(1)[0] = 5;
    const Variant matches = chart.Call<Variant>("GetFilteredSignals", filter);
    // The diagram already had two signals of its own, so the added ones have the indexes 2, 3 and
    // 4.
    EXPECT_THAT(CArrayView<IDispatch*>::Of(matches).value().Elements(),
                testing::ElementsAre(Signal(0, 2).Dispatch(), Signal(0, 4).Dispatch()));

    const Object removed = Signal(0, 2);
    chart.Call("RemoveSignal", 0);
    // The remaining signals move up: the one with the value 4 is now the first.
    EXPECT_EQ(chart.Call<Object>("Signals", 0).Get<int>("UserInfo", 0), 4);
    // The reference is still held, but its signal is deleted, so reading from it throws.
    EXPECT_THROW(removed.Get<int>("Color"), CComError);
    // Takes out the diagram's own two signals, each at index 0 because the rest move up.
    Diagram(0).Call("RemoveSignalByIndex", 0);
    Diagram(0).Call("RemoveSignalByIndex", 0);
    Repaint();
    EXPECT_GT(Screenshot().CountPixels(CurveColor(1)), 0);
    chart.Put("NumSignals", 0);
    Repaint();
    EXPECT_EQ(Screenshot().CountPixels(CurveColor(1)), 0);
}

TEST_F(ChartAutomation, MovingACursorLeavesThePictureOfAFullRepaint) {
    chart.Put("CursorBarEnabled", true);
    FillDiagrams();
    Signal(0).Put("ShowYHairCursor1", true);
    Repaint();
    chart.Put("XBegin", 0);
    chart.Put("Cursor1XValue", 45);
    // Neither writing the unchanged start nor moving the cursor leaves an area to paint, so the
    // picture below shows the cursor already moved.
    EXPECT_TRUE(UpdateRect().IsEmpty());
    const CPicture moved = Screenshot();
    SaveSnapshot(moved, "control-cursors");
    EXPECT_GT(moved.CountPixels(kCursor1Color, CRect::FromSize(At(1, 45, 90), {2, 100})), 20);

    // Changing the caption and restoring it forces a full repaint with the same content, which
    // must match the picture of the moved cursor.
    chart.Put("Caption", "");
    chart.Put("Caption", "ZYNChart Pelko");
    EXPECT_TRUE(Screenshot() == moved);
}

TEST_F(ChartAutomation, LiveDataRepaintsOnlyItsStrip) {
    FillDiagrams();
    const Object signal = Signal(0);
    signal.Call("ClearAll");
    signal.Put("ShowYHairCursor1", true);
    Repaint();
    const auto append = [&](double from, double to) {
        const Variant rows = MakeArray(VT_R8, {2, 2});
        // The array is stored column by column: first both X values, then both Y values. The block
        // is therefore a line from (from, 50) to (to, -50).
        std::ranges::copy(std::array{from, to, 50.0, -50.0}, CArrayView<double>::Of(rows)->Elements().begin());
        signal.Call("InsertDataBlock", -1, rows);
    };
    append(10, 20);
    // No paint runs between the two blocks, so the area to update must cover both, from 10 to 40.
    append(25, 40);
    EXPECT_NEAR(UpdateRect().left, At(0, 10, 0).x, 2);
    EXPECT_NEAR(UpdateRect().right, At(0, 40, 0).x, 2);
    const CRect curve = Screenshot().BoundsOf(CurveColor(0));
    EXPECT_NEAR(curve.top, At(0, 0, 50).y, 2);
    EXPECT_GT(Screenshot().CountPixels(CurveColor(0), CRect::FromCorners(At(0, 30, 50), At(0, 40, -50))), 50);

    const CPicture patched = Screenshot();
    // The first cursor stands at 30, inside the new data. Its horizontal hair line moves with the
    // curve and crosses the whole plot, so patching the strip alone would differ from this full
    // repaint.
    Repaint();
    EXPECT_TRUE(Screenshot() == patched) << "the hair line has moved outside the strip too";
}

TEST_F(ChartAutomation, APartialPaintLeavesNoMixOfOldAndNew) {
    FillDiagrams();
    Signal(1).Put("Enable", false);
    // Just a corner is invalidated by hand, but the disabled curve must vanish outside it as well.
    window.InvalidateRect({0, 0, 50, 50});
    EXPECT_EQ(Screenshot().CountPixels(CurveColor(1)), 0);
}

TEST_F(ChartAutomation, FontsChangedInPlaceRepaint) {
    FillDiagrams();
    const int plotLeft = At(0, 0, 0).x;
    const Object font = chart.Get<Object>("TickLabelFont");
    Repaint();
    // The font object is changed without assigning it to the chart, which has to notice by itself
    // and make room for the larger labels.
    font.Put("Size", 24);
    PumpMessages();
    EXPECT_GT(At(0, 0, 0).x, plotLeft + 20);
    // An empty object brings the default font back, and with it the old layout.
    chart.Put("TickLabelFont", Object());
    PumpMessages();
    EXPECT_EQ(At(0, 0, 0).x, plotLeft);
}

TEST_F(ChartAutomation, HandleExistsComesOnceAtTheFirstPaintThatIsHeard) {
    const TestWindow parent;
    const CControlHost other(kChartClassId, parent.Handle(), {0, 0, 400, 300});
    const Object control(other.Dispatch());
    // The handler removes the diagrams while the chart is painting for the first time, which the
    // control must survive.
    const EventLog log(control, [&](DISPID, auto) { control.Put("NumDiagrams", 0); });
    // The first paint happens with events frozen, so nobody hears it. The event must then come
    // with the second paint and not again with the third.
    for (const BOOL frozen : {TRUE, FALSE, FALSE}) {
        QueryAs<IOleControl>(control.Dispatch())->FreezeEvents(frozen);
        control.Call("Refresh");
    }
    EXPECT_EQ(log.Count(static_cast<DISPID>(ChartEvent::HandleExists)), 1);
}

TEST_F(ChartAutomation, AbsurdValuesLeaveAUsableChart) {
    chart.Put("CursorBarEnabled", true);
    FillDiagrams();
    const CPicture before = Screenshot();
    for (const char* property : {"XBegin", "XEnd", "XMin", "XMax", "Cursor1XValue"}) {
        const double sound = Number(property);
        // 100 and -100 are ordinary numbers, but they can make the range empty or reverse it.
        for (const double absurd : {std::nan(""), HUGE_VAL, -1e308, 100.0, -100.0}) {
            chart.Put(property, absurd);
            Repaint();
            SendMouse(window, WM_MOUSEMOVE, {400, 200});
            chart.Call("CopyToClipboard", absurd < 0 ? 5 : absurd, absurd);
        }
        // Restored before the next property is tried, so that the values are tested one at a time.
        chart.Put(property, sound);
    }
    // Goes through an empty and a tiny window and ends at full size, so that the last picture can
    // be compared with the first.
    for (const CSize size : {CSize{}, CSize{3, 3}, CSize{800, 600}}) {
        window.Move(CRect::FromSize({}, size));
        Repaint();
    }
    EXPECT_TRUE(Screenshot() == before);
}

TEST_F(ChartAutomation, ShowsItsAboutBox) {
    const PopupWatcher user([](CWindow box) {
        PumpMessages();
        SaveSnapshot(CPicture(box), "control-about");
        EXPECT_EQ(box.GetText(), "About ZYNChart Control");
        PostCommand(box, IDOK);
    });
    chart.Call("AboutBox");
    EXPECT_EQ(user.Count(), 1);
}

TEST_F(ChartAutomation, AMessageOfTheDrawingWaitsForItsEnd) {
    FillDiagrams();
    Diagram(0).Put("XAxisType", 7);
    const PopupWatcher user([&](CWindow box) {
        // The curve of the second diagram is already on the screen when the box appears, so the
        // drawing was finished first. That is why the next line may remove the diagrams.
        EXPECT_GT(CPicture(window).CountPixels(CurveColor(1)), 0);
        chart.Put("NumDiagrams", 0);
        PostCommand(box, IDOK);
    });
    chart.Put("Caption", "");
    Repaint();
    EXPECT_EQ(user.Count(), 1);
    EXPECT_EQ(Screenshot().CountPixels(CurveColor(1)), 0);
}

TEST_F(ChartAutomation, AMessageDoesNotBringItselfBackThroughTheFocus) {
    // The chart needs the focus first, so that the box takes it away and gives it back on closing.
    window.Focus();
    PumpMessages();
    Diagram(0).Put("XAxisType", 0);
    int boxes = 0;
    const PopupWatcher user([&](CWindow box) {
        // Changes the axis type after the second box, so that a chain of boxes ends and the test
        // fails on the count instead of hanging.
        if (++boxes > 2)
            Diagram(0).Put("XAxisType", 4);
        PostCommand(box, IDOK);
    });
    Repaint();
    EXPECT_EQ(boxes, 1);
}
