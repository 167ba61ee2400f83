/*
 * Opens the chart's context menu with real mouse messages and compares it, flattened to a line of
 * text, with what should be enabled. Open does the clicking and closes the menu again, MenuAt
 * returns its text, and Choose sends a command without any menu. An empty text therefore means
 * that no menu came up.
 */
#include "chart/control/ChartResources.h"
#include "chart/control/tests/ChartFixture.h"

namespace {

/// "Text", "*Checked" and "Submenu(...)", separated by commas.
std::string Describe(HMENU menu) {
    std::string description;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        char text[80] = {};
        GetMenuStringA(menu, position, text, CountOf(text), MF_BYPOSITION);
        const HMENU submenu = GetSubMenu(menu, position);
        // Check marks are looked up for plain entries only; a submenu is shown by its brackets.
        const bool checked = !submenu && (GetMenuState(menu, position, MF_BYPOSITION) & MF_CHECKED);
        description += std::string(position > 0 ? "," : "") + (checked ? "*" : "") + text;
        if (submenu)
            description += "(" + Describe(submenu) + ")";
    }
    return description;
}

class ChartContextMenu : public ChartFixture {
protected:
    ChartContextMenu() { FillDiagrams(); }

    /// Opens the menu with a right click, hands it to `inspect` and closes it.
    void Open(CPoint point, const std::function<void(HMENU)>& inspect) const {
        // The watcher must be in place before the click, because the menu runs its own message
        // loop until EndMenu. The menu handle is meant for use inside `inspect` only.
        const PopupWatcher user(
            [&](CWindow popup) {
                PumpMessages();
                SaveSnapshot(CPicture(popup), "control-menu");
                inspect(reinterpret_cast<HMENU>(popup.Send(MN_GETHMENU)));
                EndMenu();
            },
            PopupWatcher::kMenuClass);
        SendMouse(window, WM_RBUTTONDOWN, point, MK_RBUTTON);
        SendMouse(window, WM_RBUTTONUP, point);
    }
    std::string MenuAt(CPoint point) const {
        std::string description;
        Open(point, [&](HMENU menu) { description = Describe(menu); });
        return description;
    }
    void Choose(int id) const { window.Send(WM_COMMAND, id); }
};

}  // namespace

TEST_F(ChartContextMenu, ListsWhatIsEnabled) {
    Diagram(0).Put("Enable", false);
    Diagram(1).Put("NumSignals", 4);
    // Signals with a hidden or empty name are left out of the menu. A disabled one is listed
    // without a check mark, and its ampersand is doubled so that it is not read as a shortcut key.
    Signal(1, 1).Put("ShowName", false);
    Signal(1, 2).Put("Name", "");
    Signal(1, 3).Put("Name", "R&S");
    Signal(1, 3).Put("Enable", false);
    Repaint();
    EXPECT_EQ(MenuAt(At(1, 50, -90)),
              "Zoom,Optimize(All,X-Axis,Y-Axis),View(*100 %,150%,200%,400%),Diagrams(Bay 0,*Bay 1),"
              "Signals(*Curve 1,R&&S),Properties...,Copy to Clipboard...");

    for (const int row : {0, 3, 5, 6, 8})
        chart.Put("ContextEnabled", row, false);
    for (const int row : {9, 10})
        chart.Put("ContextEnabled", row, true);
    // This point lies above the diagrams, so there are no signals to list and the submenu is
    // empty.
    EXPECT_EQ(MenuAt({400, 3}), "Optimize(All,Y-Axis),Signals(),Open Comtrade...,Copy to Clipboard...");
    chart.Put("EnableXZooming", false);
    chart.Put("ContextEnableComtrade", 2);
    // Without X zooming the whole Optimize submenu goes, including its Y entry.
    EXPECT_EQ(MenuAt({400, 3}), "Signals(),Save Comtrade...,Copy to Clipboard...");
}

TEST_F(ChartContextMenu, TheHostShowsItsOwnUnlessTheChordUnlocksEverything) {
    chart.Put("EnableInternalContextMenu", false);
    Signal(1).Put("Interactive", true);
    // At 50 the sine is at its peak of 80, so the click hits the curve and the event names diagram
    // 1 and signal 0. Outside the diagrams both are -1.
    EXPECT_EQ(MenuAt(At(1, 50, 80)), "");
    EXPECT_EQ(LastArguments(ChartEvent::ContextMenu), (Texts{"1", "0"}));
    MenuAt({400, 3});
    EXPECT_EQ(LastArguments(ChartEvent::ContextMenu), (Texts{"-1", "-1"}));

    // Scroll Lock with Shift, then with Control, unlocks the full menu although the internal one
    // is switched off. The key pressed afterwards locks it again.
    for (const int modifier : {VK_SHIFT, VK_CONTROL}) {
        const ScopedKeys chord{VK_SCROLL, modifier};
        PressKey(window, modifier);
    }
    EXPECT_THAT(MenuAt({400, 3}), testing::HasSubstr("Open Comtrade...,Save Comtrade..."));
    PressKey(window, 'X');
    EXPECT_EQ(MenuAt({400, 3}), "");
}

TEST_F(ChartContextMenu, CommandsZoomStretchAndSwitch) {
    Choose(ID_ZOOM);
    Choose(ID_VIEW_150);
    EXPECT_EQ(Count(ChartEvent::ZoomModeChanged), 1);
    PumpMessages();
    EXPECT_THAT(MenuAt(At(0, 50, 50)), testing::StartsWith("*Zoom,Optimize(All,X-Axis,Y-Axis),View(100 %,*150%"));
    for (const int id : {ID_REZOOM_X, ID_REZOOM_Y, ID_ZOOM_ALL})
        Choose(id);
    EXPECT_EQ(Count(ChartEvent::RangeChanged), 3);

    Choose(ID_FIRST_SIGNAL);
    Choose(ID_FIRST_DIAGRAM + 1);
    // Diagram 0 has a single signal and there are two diagrams, so this command and the last one
    // point past the end. They must be ignored, which leaves two events.
    Choose(ID_FIRST_SIGNAL + 1);
    Choose(ID_FIRST_DIAGRAM + 2);
    EXPECT_EQ(Count(ChartEvent::DisplayChanged), 2);
    EXPECT_FALSE(Signal(0).Get<bool>("Enable") || Diagram(1).Get<bool>("Enable"));
    EXPECT_EQ(Screenshot().CountPixels(CurveColor(0)) + Screenshot().CountPixels(CurveColor(1)), 0);
}

TEST_F(ChartContextMenu, SignalsAndDiagramsDoNotShareCommands) {
    // With this many diagrams their command numbers would run into those of the signals if the two
    // ranges lay only 100 apart.
    chart.Put("NumDiagrams", 102);
    PumpMessages();
    int signalCommand = 0;
    // Position 4 is the Signals submenu, after Zoom, Optimize, View and Diagrams.
    Open(At(0, 50, -90), [&](HMENU menu) { signalCommand = GetMenuItemID(GetSubMenu(menu, 4), 0); });
    Choose(signalCommand);
    EXPECT_FALSE(Signal(0).Get<bool>("Enable"));
    EXPECT_TRUE(Diagram(100).Get<bool>("Enable"));
}
