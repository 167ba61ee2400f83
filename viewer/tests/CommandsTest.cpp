/*
 * Tests the viewer's commands as a user gives them: by tool bar, menus, dialogs and mouse. The
 * fixture shows a record with five analog and thirty binary channels, and each test checks the
 * effect in the chart, the clipboard, the files or the message boxes. Dialogs and menus hold up
 * the call that opens them, so a PopupWatcher that answers them has to be set up before the
 * command is sent. Where the viewer reacts later, from its message queue, the tests call Settle or
 * PumpUntil first.
 */
#include "platform/base/Files.h"
#include "platform/base/ScopedValue.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/win/Registry.h"
#include "viewer/tests/ViewerTest.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Commands : public ViewerTest {
protected:
    // EXPECT_TRUE, because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    Commands() { EXPECT_TRUE(Show(MakeEarthFault({.analogChannels = 5, .binaryChannels = 30}))); }

    /// Answers the command's file dialog; the texts and captions of the message boxes that follow.
    Texts RunWithFile(int command, const std::string& path) {
        Texts messages;
        const PopupWatcher dialogs([&](CWindow dialog) {
            // The count already includes the dialog being handled, so 1 means the file dialog.
            // Each box after it adds two entries, first its text and then its caption.
            if (dialogs.Count() == 1)
                return ChooseFile(dialog, path);
            messages.insert(messages.end(), {MessageText(dialog), dialog.GetText()});
            PostCommand(dialog, IDOK);
        });
        Command(command);
        return messages;
    }

    // Goes straight to the chart view, which has command IDs of its own besides those of the
    // frame.
    void ChartCommand(int id) { Frame().GetChartView()->Send(WM_COMMAND, id); }

    void OpenContextMenu(int diagram, const std::function<void(HMENU)>& inspect) {
        Settle();
        CPoint point;
        Chart().Diagram(diagram).Call("GetClientPoint", 0, 0.0, 0.0, &point.x, &point.y);
        const PopupWatcher menus(
            [&](CWindow popup) {
                // Without EndMenu the menu would go on waiting for a choice, and the test would
                // hang in it.
                inspect(MenuOf(popup));
                EndMenu();
            },
            PopupWatcher::kMenuClass);
        SendMouse(ChartWindow(), WM_RBUTTONDOWN, point, MK_RBUTTON);
        SendMouse(ChartWindow(), WM_RBUTTONUP, point);
        // The menu may open only when the queue is worked through, so the test waits until one has
        // been seen.
        EXPECT_TRUE(PumpUntil([&] { return menus.Count() == 1; }));
    }

    /// In hundredths of a millimetre.
    CSize ClipboardPictureSize() {
        ENHMETAHEADER header{};
        EXPECT_TRUE(OpenClipboard(nullptr));
        // The clipboard keeps the ownership of the picture. It is therefore not deleted here, and
        // its header is read before the clipboard is closed.
        GetEnhMetaFileHeader(static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE)), sizeof header, &header);
        CloseClipboard();
        return {header.rclFrame.right - header.rclFrame.left, header.rclFrame.bottom - header.rclFrame.top};
    }

    TempFolder m_folder;
};

TEST_F(Commands, ButtonsFollowTheRecordAndTheModes) {
    TestViewer empty;
    for (int index = 0; index < empty.ToolBar().GetButtonCount(); ++index) {
        const int id = empty.ToolBar().GetCommand(index);
        // An ID of 0 is a separator. Without a record only opening and printing are offered.
        EXPECT_TRUE(id == 0 ||
                    empty.ToolBar().GetButtonState(id).enabled == (id == ID_OPEN_COMTRADE || id == ID_FILE_PRINT))
            << id;
    }
    SaveSnapshot(empty.Picture(), "viewer-empty");
    // Without a pass of the queue: a browser may judge the buttons as soon as the record is handed over.
    ASSERT_TRUE(empty.Show(MakeEarthFault()));
    EXPECT_TRUE(empty.ToolBar().GetButtonState(ID_SAVE_COMTRADE).enabled);
    // This is the fixture's own viewer, not `empty`. A record starts with its secondary values, so
    // that button is both enabled and pressed.
    EXPECT_EQ(ToolBar().GetButtonState(ID_SHOW_SECONDARY_VALUES), (ButtonState{true, true}));

    for (const int id : {ID_ZOOM_MODE_CHANGED, ID_SHOW_PRIMARY_VALUES}) {
        Click(ToolBar(), ToolBar().GetButtonRect(id).Center());
        Settle();
        EXPECT_TRUE(ToolBar().GetButtonState(id).checked);
    }
    EXPECT_TRUE(Chart().GetZoomMode());
    // Primary and secondary values exclude each other: pressing one button releases the other.
    EXPECT_FALSE(ToolBar().GetButtonState(ID_SHOW_SECONDARY_VALUES).checked);
}

TEST_F(Commands, TheSortingButtonDropsItsMenuDown) {
    Settle();
    Texts entries;
    const PopupWatcher menus(
        [&](CWindow popup) {
            entries = MenuTexts(MenuOf(popup));
            // With nothing selected yet, the up key goes to the last entry, here the second, and
            // return chooses it. The keys are posted so that the menu's own message loop picks
            // them up.
            for (const int key : {VK_UP, VK_RETURN})
                PostMessageA(popup.Handle(), WM_KEYDOWN, key, 0);
        },
        PopupWatcher::kMenuClass);
    // Returns only after the menu has closed, so `entries` is filled when it is compared. The star
    // marks the checked entry.
    SendMouse(ToolBar(), WM_LBUTTONDOWN, ToolBar().GetButtonRect(ID_DIAGRAM_SORTING).Center(), MK_LBUTTON);
    EXPECT_THAT(entries, ElementsAre("*One signal per diagram.", "One signal group per diagram"));
    EXPECT_EQ(DiagramNames().at(1), "Current signals");

    ChartCommand(ID_CHART_ZOOM_MODE);
    Settle();
    EXPECT_TRUE(ToolBar().GetButtonState(ID_ZOOM_MODE_CHANGED).checked) << "the poll goes on";
}

TEST_F(Commands, OptimizingFitsTheAxes) {
    const double end = Chart().Get<double>("XEnd");
    const auto shared = YRange(2);
    const auto zoomsOutAfter = [&](CWindow target, int id) {
        // Narrows the view first, so that a return to the full end can only come from the command.
        Chart().Put("XEnd", 0.01);
        target.Send(WM_COMMAND, id);
        Settle();
        return Chart().Get<double>("XEnd") == end;
    };
    const CWindow view = *Frame().GetChartView();
    for (const auto& [target, id, fitsX] : {std::tuple<CWindow, int, bool>(Frame(), ID_OPTIMIZE_ALL, true),
                                            {Frame(), ID_OPTIMIZE_YAXIS, false},
                                            {view, ID_CHART_ZOOM_Y, false}}) {
        EXPECT_EQ(zoomsOutAfter(target, id), fitsX);
        // The range shared by the diagrams of one unit is much wider than this phase needs. Fitted
        // to its own values, the axis covers less than half of it.
        EXPECT_LT(YRange(2).second, shared.second / 2) << "a sound phase, by itself";
        EXPECT_TRUE(zoomsOutAfter(view, ID_CHART_ZOOM_ALL));
        EXPECT_EQ(YRange(2), shared);
    }
    // Fitting only the time axis must leave the shared value range as it is.
    EXPECT_TRUE(zoomsOutAfter(Frame(), ID_OPTIMIZE_XAXIS));
    EXPECT_TRUE(zoomsOutAfter(view, ID_CHART_ZOOM_X));
    EXPECT_EQ(YRange(2), shared);
}

TEST_F(Commands, TheContextMenuSwitchesDiagramsAndSignals) {
    // Switches off diagram 2, which is IL2, so that name has no star in the submenu.
    ChartCommand(ID_FIRST_DIAGRAM + 2);
    ChartCommand(ID_CHART_ZOOM_MODE);
    OpenContextMenu(1, [](HMENU menu) {
        EXPECT_THAT(MenuTexts(menu),
                    ElementsAre("*Zoom", "Optimize", "Diagrams", "Signals", "Copy to Clipboard...", "", "About..."));
        EXPECT_THAT(MenuTexts(GetSubMenu(menu, 2)),
                    ElementsAre("*State signals", "*IL1", "IL2", "*IL3", "*IE", "*UL1E", "*Binary inputs"));
        // The last submenu lists only the signals of the diagram under the mouse.
        EXPECT_THAT(MenuTexts(GetSubMenu(menu, 3)), ElementsAre("*IL1"));
    });
    // The ID counts within the diagram last clicked, here diagram 1. It therefore switches IL1,
    // which is signal 1 of the chart, and not the chart's signal 0.
    ChartCommand(ID_FIRST_SIGNAL);
    EXPECT_FALSE(Chart().Signals(1).GetEnable());
}

TEST_F(Commands, CopiesAPictureOfTheChosenSize) {
    Command(ID_COPY_TO_CLIPBOARD);
    // The default width is 160 mm, with 2 mm allowed for rounding to whole pixels.
    EXPECT_NEAR(ClipboardPictureSize().cx, 16000, 200);
    EXPECT_GT(ClipboardPictureSize().cy, 24800);

    ChartCommand(ID_CHART_COPY_TO_CLIPBOARD);
    // The command returns while the dialog is still open, so the dialog is found by its title.
    const CWindow dialog(FindWindowA(nullptr, "Export To Clipboard"));
    Settle();
    SaveSnapshot(CPicture(dialog), "viewer-export");
    dialog.Item(IDC_WIDTH).SetText("150");
    {
        const PopupWatcher boxes([&](CWindow box) {
            // The export dialog itself may be reported as well. Answering it would close it,
            // although only the message about the refused width is meant.
            if (box.Handle() != dialog.Handle())
                PostCommand(box, IDOK);
        });
        dialog.Send(WM_COMMAND, IDOK);
    }
    // A width of 150 is refused with a message, and the dialog stays open for another entry. The
    // field is in centimetres: the 10 entered next gives a picture 100 mm wide.
    EXPECT_TRUE(IsWindow(dialog.Handle()));
    dialog.Item(IDC_WIDTH).SetText("10");
    dialog.Send(WM_COMMAND, IDOK);
    EXPECT_FALSE(IsWindow(dialog.Handle()));
    EXPECT_NEAR(ClipboardPictureSize().cx, 10000, 200);
}

TEST_F(Commands, AboutShowsTheVersion) {
    ChartCommand(ID_ABOUT_VELDAPLUGIN);
    const CWindow dialog(FindWindowA(nullptr, "Info"));
    Settle();
    SaveSnapshot(CPicture(dialog), "viewer-about");
    EXPECT_EQ(dialog.Item(IDC_VERSION).GetText(), "1.02.009");
}

TEST_F(Commands, OpensWhatItHasSaved) {
    const Texts names = DiagramNames();
    EXPECT_THAT(RunWithFile(ID_SAVE_COMTRADE, m_folder / "rec.v2.cfg"), ElementsAre());
    // Only the last extension may be cut off the chosen name. Cutting at the first dot would save
    // the set as rec.CFG.
    EXPECT_FALSE(FileExists(m_folder / "rec.CFG"));

    ComtradeFiles other = MakePair({"X,,,V,1,0,0,-99,99,1,1,S"}, {"1", "2"});
    other.hdr = "<velda-plugin/>";
    // A different record is shown in between, so the old diagram names can only come back from the
    // saved files.
    ASSERT_TRUE(Show(other));
    EXPECT_THAT(RunWithFile(ID_OPEN_COMTRADE, m_folder / "rec.v2.cfg"), ElementsAre());
    EXPECT_EQ(DiagramNames(), names);
    EXPECT_THAT(InfoText(), HasSubstr("rec.v2"));
}

TEST_F(Commands, FailuresToOpenAndSaveAreReported) {
    const Texts names = DiagramNames();
    Frame().SetAppTitle("Title");
    ASSERT_TRUE(WriteWholeFile(m_folder / "bad.cfg", "nonsense"));
    // The application title is put directly in front of the fixed caption, without a space.
    EXPECT_THAT(RunWithFile(ID_OPEN_COMTRADE, m_folder / "bad.cfg"),
                ElementsAre("The record could not be loaded.", "TitleVelda PlugIn - Error"));
    EXPECT_EQ(DiagramNames(), names);

    // A folder that already has the name of the data file keeps that file from being written.
    std::filesystem::create_directory(m_folder / "blocked.DAT");
    EXPECT_THAT(RunWithFile(ID_SAVE_COMTRADE, m_folder / "blocked.cfg"),
                ElementsAre("The record could not be saved.", "TitleVelda PlugIn - Error"));

    // No factor spans these values, so a saved set would not read back: nothing is written.
    ASSERT_TRUE(Show(MakePair({"X,,,V,4.19e298,0,0,-99999,99998,1,1,S"}, {"2147483647", "-2147483647"})));
    // The two values are about 8.998e307 and its negative. Each fits a double, but their distance
    // of 1.7996e308 exceeds the largest one, 1.7977e308.
    EXPECT_THAT(RunWithFile(ID_SAVE_COMTRADE, m_folder / "wide.cfg"),
                ElementsAre("The record could not be saved.", "TitleVelda PlugIn - Error"));
    for (const char* extension : {".HDR", ".CFG", ".DAT"})
        EXPECT_FALSE(FileExists(m_folder / "wide" + extension)) << extension;
}

TEST_F(Commands, StartsTheDesktopProgramOnASavedCopy) {
    // Declared first, so that the registry key is removed however the test ends.
    const ScopeExit unregister([] { DeleteRegistryKey(HKEY_CLASSES_ROOT, "PELKO4.Document"); });
    const auto install = [](const std::string& command) {
        EXPECT_TRUE(WriteRegistryText(HKEY_CLASSES_ROOT, "PELKO4.Document\\shell\\open\\command", "", command));
    };
    install("program.exe");
    // This command yields no program path, and the button stays disabled with it.
    EXPECT_EQ(CMainFrame::GetVeldaPath(), "");
    Settle();
    EXPECT_FALSE(ToolBar().GetButtonState(ID_START_VELDA).enabled);

    install("cmd.exe /c del \"%1\"");
    // No command is sent here: the viewer notices the new registry entry by itself, so the test
    // waits for the button.
    EXPECT_TRUE(PumpUntil([&] { return ToolBar().GetButtonState(ID_START_VELDA).enabled; }));
    RunWithFile(ID_START_VELDA, m_folder / "my record.cfg");
    // The data file is not passed to the program, so it remains as proof that the set was saved.
    EXPECT_TRUE(FileExists(m_folder / "my record.DAT"));
    EXPECT_TRUE(PumpUntil([&] { return !FileExists(m_folder / "my record.CFG"); }));
}

}  // namespace
