/*
 * Sends key and scroll messages to the chart's window and checks what they do to cursors, caret,
 * selection and view. Modifiers are held through ScopedKeys only while a key is sent, and results
 * are read back from the chart's properties, its logged events and the pixel position of a data
 * point. The steps within a test build on one another: each expectation starts from the caret and
 * selection that the keys before it have left.
 */
#include "chart/control/tests/ChartFixture.h"

namespace {

class ChartKeyboard : public ChartFixture {
protected:
    // One character per diagram: with only the second of four selected it is "-x--".
    std::string SelectedDiagrams() const {
        std::string selected;
        for (int index = 0; index < chart.Get<int>("NumDiagrams"); ++index)
            selected += Diagram(index).Get<bool>("Selected") ? 'x' : '-';
        return selected;
    }
    void Press(int key, int modifier) const {
        const ScopedKeys held{modifier};
        PressKey(window, key);
    }
    // The answer to WM_GETDLGCODE tells a dialog whether Tab goes to the control or moves the
    // focus on.
    bool WantsTab() const { return window.Send(WM_GETDLGCODE) & DLGC_WANTTAB; }
};

}  // namespace

TEST_F(ChartKeyboard, TabChoosesWhatTheArrowsMove) {
    chart.Put("CursorBarEnabled", true);
    FillDiagrams();
    // Takes the focus away first, so that Focus below is a real change. Tab is held meanwhile, as
    // if the user had tabbed into the chart.
    SetFocus(nullptr);
    {
        const ScopedKeys tab{VK_TAB};
        window.Focus();
    }
    EXPECT_EQ(LastArguments(ChartEvent::CaretMoved), (Texts{"-2", "-1"}));
    const int start = At(0, 30, 0).x;
    Press(VK_LEFT, VK_SHIFT);
    PressKey(window, VK_RIGHT);
    // Shift makes the step larger: one to the left with it and one back without it leave the
    // cursor 18 pixels left of where it was.
    EXPECT_NEAR(At(0, Number("Cursor1XValue"), 0).x, start - 18, 1);
    EXPECT_EQ(Count(ChartEvent::CursorMoved), 2);

    EXPECT_TRUE(WantsTab());
    PressKey(window, VK_TAB);
    Signal(1).Put("StickCursor", true);
    for (const int expected : {71, 72, 73}) {
        PressKey(window, VK_RIGHT);
        EXPECT_EQ(Number("Cursor2XValue"), expected) << "from sample to sample";
    }
    SaveSnapshot(Screenshot(), "control-active-thumb");

    PressKey(window, VK_TAB);
    EXPECT_EQ(LastArguments(ChartEvent::CaretMoved), (Texts{"0", "-1"}));
    // With the caret on a diagram, Tab is left to the dialog, so the user can get out of the
    // chart.
    EXPECT_FALSE(WantsTab());
    // Back from the first diagram to the second cursor, which the next arrow key moves from 73 to
    // 72.
    chart.Call("MoveCaret", -1, 0);
    PressKey(window, VK_LEFT);
    EXPECT_EQ(Number("Cursor2XValue"), 72);
}

TEST_F(ChartKeyboard, TheCaretSelectsDiagramsAndScrollsThemIntoView) {
    FillDiagrams(4);
    chart.Put("YZoomFactor", 200);
    window.Focus();
    PumpMessages();
    PressKey(window, VK_DOWN);
    EXPECT_EQ(SelectedDiagrams(), "-x--");
    Press(VK_DOWN, VK_SHIFT);
    EXPECT_EQ(SelectedDiagrams(), "-xx-");
    PumpMessages();
    // Control moves the caret from diagram 2 to 3 and leaves the selection alone; Space with
    // Control then adds diagram 3.
    Press(VK_DOWN, VK_CONTROL);
    EXPECT_EQ(SelectedDiagrams(), "-xx-");
    Press(VK_SPACE, VK_CONTROL);
    // The caret is already on the last diagram. A key that cannot move it must not reduce the
    // selection to that one diagram either.
    PressKey(window, VK_DOWN);
    EXPECT_EQ(SelectedDiagrams(), "-xxx");
    EXPECT_EQ(LastArguments(ChartEvent::CaretMoved), (Texts{"3", "-1"}));
    SaveSnapshot(Screenshot(), "control-scrolled");
    EXPECT_TRUE(window.GetClientRect().Contains(At(3, 50, -100)));

    Press('A', VK_CONTROL);
    EXPECT_EQ(SelectedDiagrams(), "xxxx");
    // There is no diagram 7, so the caret ends up on the last one, 3. The 0 is the signal that
    // Space then selects.
    chart.Call("MoveCaret", 7, 0);
    PressKey(window, VK_SPACE);
    EXPECT_EQ(SelectedDiagrams(), "---x");
    EXPECT_TRUE(Diagram(3).Get<bool>("SignalSelected", 0));
}

TEST_F(ChartKeyboard, ACaretWithoutADiagramDoesNothing) {
    chart.Put("NumDiagrams", 0);
    // The caret is placed while there is nothing to place it on. The diagrams added afterwards
    // must not be selected through that stale position.
    chart.Call("MoveCaret", 0, 5);
    FillDiagrams();
    for (const int key : {VK_DOWN, VK_UP, VK_SPACE})
        PressKey(window, key);
    EXPECT_EQ(SelectedDiagrams(), "--");
}

TEST_F(ChartKeyboard, EscapeEndsZoomModeAndF1AsksForHelp) {
    EXPECT_TRUE(chart.Call<bool>("TriggerZoomMode"));
    PressKey(window, VK_ESCAPE);
    EXPECT_FALSE(chart.Call<bool>("GetZoomMode"));
    EXPECT_EQ(Count(ChartEvent::ZoomModeChanged), 1);
    window.Send(0x004D);
    EXPECT_EQ(Count(ChartEvent::Help), 1);
}

TEST_F(ChartKeyboard, ShiftControlF12OffersTheComtradeExport) {
    // Cancels the dialog as soon as it appears; its message loop would otherwise keep Press from
    // returning.
    const PopupWatcher user([](CWindow dialog) { PostCommand(dialog, IDCANCEL); });
    Press(VK_F12, VK_SHIFT);
    EXPECT_EQ(user.Count(), 0);
    // Stays down beyond the call, so the next Press adds Shift to it.
    const ScopedKeys control{VK_CONTROL};
    Press(VK_F12, VK_SHIFT);
    EXPECT_EQ(user.Count(), 1);
}

TEST_F(ChartKeyboard, TheScrollBarsMoveTheView) {
    FillDiagrams();
    EXPECT_EQ(GetScrollPos(window.Handle(), SB_HORZ), 3333);
    window.Send(WM_HSCROLL, SB_PAGERIGHT);
    window.Send(WM_HSCROLL, SB_LINERIGHT);
    EXPECT_EQ(ShownRange(), std::pair(100.0, 200.0));
    EXPECT_EQ(GetScrollPos(window.Handle(), SB_HORZ), 6667);
    EXPECT_EQ(Count(ChartEvent::RangeChanged), 1);
    chart.Put("ShowXScrollbar", false);
    EXPECT_EQ(window.GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);

    chart.Put("YZoomFactor", 400);
    PumpMessages();
    EXPECT_TRUE(window.GetStyle() & WS_VSCROLL);
    const int y = At(1, 150, 0).y;
    PressKey(window, VK_NEXT);
    window.Send(WM_VSCROLL, SB_LINEUP);
    PumpMessages();
    // A page down less one line up shifts the content by 540 pixels in all.
    EXPECT_EQ(At(1, 150, 0).y, y - 540);
    window.Send(WM_VSCROLL, SB_BOTTOM);
    // At the bottom the position is the full height less the 600 pixels in view.
    EXPECT_EQ(GetScrollPos(window.Handle(), SB_VERT), chart.Call<int>("GetRequiredHeight") - 600);
}
