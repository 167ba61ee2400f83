#include "chart/control/ChartIds.h"
#include "platform/base/Files.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/win/Resources.h"
#include "tools/testing/Automation.h"
#include "tools/testing/TestPrinter.h"
#include "viewer/tests/ViewerTest.h"

namespace {

using testing::ElementsAre;

using Hosting = ViewerTest;

TEST_F(Hosting, TakesAForeignWindowOverAndGivesItBack) {
    const CWindow foreign(CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 700, 500, Frame().Parent().Handle(),
                                        nullptr, nullptr, nullptr));
    const auto state = [&] { return std::pair(GetWindowLongPtrA(foreign.Handle(), GWLP_WNDPROC), foreign.GetStyle()); };
    const auto before = state();
    {
        CMainFrame frame;
        const ComtradeFiles files = WriteComtrade(MakeEarthFault());
        ASSERT_TRUE(frame.ParseStream(files.cfg, files.dat, "early.cfg"));
        frame.Invalidate(false);
        ASSERT_TRUE(frame.SubclassWindow(foreign.Handle()));
        frame.InitializeView();
        EXPECT_EQ(frame.GetChartView()->GetChart().GetNumDiagrams(), 10);

        foreign.Move({0, 0, 900, 600});
        EXPECT_EQ(frame.GetChartView()->Item(IDC_CHART).GetWindowRect().BottomRight(),
                  foreign.GetWindowRect().BottomRight());
    }
    EXPECT_EQ(state(), before);
    EXPECT_EQ(GetWindow(foreign.Handle(), GW_CHILD), nullptr);
}

TEST_F(Hosting, TheSplitterSharesTheHeight) {
    const CWindow splitter = Frame().GetChartView()->Parent();
    const int chartHeight = ChartWindow().GetWindowRect().Height();
    EXPECT_EQ(Grid().GetWindowRect().Size(), (CSize{500, 86}));
    Drag(splitter, {300, 88}, {300, 188});
    EXPECT_EQ(Grid().GetWindowRect().Size(), (CSize{500, 186}));
    EXPECT_EQ(ChartWindow().GetWindowRect().Height(), chartHeight - 100);
}

TEST_F(Hosting, OutlivesItsWindow) {
    ASSERT_TRUE(Show(MakeEarthFault()));
    ChooseSignal(1, 1);
    DestroyWindow(Frame().Parent().Handle());
    EXPECT_EQ(Frame().GetChartView(), nullptr);
    EXPECT_TRUE(Show(MakeEarthFault()));
    Frame().Invalidate(true);
}

// The viewer reports a missing chart once in its process, so the test runs in a process of its own, each time.
TEST(MissingChart, IsReportedOnceInAProcess) {
    EXPECT_TRUE(PassesInAProcessOfItsOwn("Hosting.DISABLED_AMissingChartIsReportedOnce"));
}

TEST_F(Hosting, DISABLED_AMissingChartIsReportedOnce) {
    const ScopedBrokenClass noChart(kChartClassId);
    const PopupWatcher boxes([](CWindow box) {
        EXPECT_EQ(MessageText(box), "The ZYNChart is not registered.\nPlease reinstall this PlugIn.");
        PostCommand(box, IDOK);
    });
    for (TestViewer viewers[2]; TestViewer & viewer : viewers) {
        EXPECT_TRUE(viewer.Show(MakeEarthFault()));
        viewer.Command(ID_OPTIMIZE_ALL);
        EXPECT_THAT(viewer.InfoText(), testing::HasSubstr("2000 Hz"));
    }
    EXPECT_EQ(boxes.Count(), 1);
}

TEST(TwoViewers, EachShowsItsOwnRecordAndEitherCanCloseFirst) {
    for (const int closed : {0, 1}) {
        TestViewer viewers[2];
        ASSERT_TRUE(viewers[0].Show(MakePair({"First,,,V,1,0,0,-99,99,10,1,S"}, {"1", "1"})));
        ASSERT_TRUE(viewers[1].Show(MakePair({"Second,,,V,1,0,0,-99,99,10,1,S"}, {"1", "1"})));
        TestViewer& staying = viewers[1 - closed];
        staying.ChooseSignal(1, 1);
        viewers[closed].Command(ID_SHOW_PRIMARY_VALUES);
        viewers[closed].Close();
        staying.Settle();

        EXPECT_EQ(staying.Row(1).back(), "10.000 V") << "the choice of primary values holds for both";
        staying.Command(ID_SHOW_SECONDARY_VALUES);
        staying.Command(ID_ONE_SIGNAL_PER_DIAGRAM);
        EXPECT_EQ(staying.DiagramNames().back(), closed == 0 ? "Second" : "First");
    }
}

TEST(ClosingPage, EndsTheViewerUnderADialog) {
    const TestPrinter printer("viewer-closed");
    const TempFolder folder;
    for (const int command : {ID_OPEN_COMTRADE, ID_SAVE_COMTRADE, ID_FILE_PRINT}) {
        TestViewer viewer;
        ASSERT_TRUE(viewer.Show(MakeEarthFault()));
        viewer.Settle();
        const PopupWatcher dialogs([&](CWindow dialog) {
            viewer.Close();
            if (command == ID_FILE_PRINT)
                PostCommand(dialog, IDOK);
            else
                ChooseFile(dialog, folder / "record.cfg");
        });
        Click(CWindow(viewer.ToolBar().Handle()), viewer.ToolBar().GetButtonRect(command).Center());
        EXPECT_EQ(dialogs.Count(), 1);
    }
    EXPECT_FALSE(FileExists(folder / "record.cfg"));
    EXPECT_EQ(printer.CountPages(), 0);
}

TEST(ClosingPage, EndsTheViewerUnderAMenu) {
    for (const bool onChart : {false, true}) {
        TestViewer viewer;
        ASSERT_TRUE(viewer.Show(MakeEarthFault()));
        viewer.Settle();
        const PopupWatcher menus(
            [&](CWindow) {
                viewer.Close();
                EndMenu();
            },
            PopupWatcher::kMenuClass);
        if (const CWindow chart = viewer.ChartWindow(); onChart) {
            SendMouse(chart, WM_RBUTTONDOWN, {400, 300}, MK_RBUTTON);
            SendMouse(chart, WM_RBUTTONUP, {400, 300});
        } else {
            SendMouse(viewer.ToolBar(), WM_LBUTTONDOWN, viewer.ToolBar().GetButtonRect(ID_OPTIMIZE).Center());
        }
        EXPECT_TRUE(PumpUntil([&] { return menus.Count() == 1; }));
    }
}

// The files beside the library are read once in a process, so a copy of this program runs the next test among them.
TEST(Installation, HasItsOwnLanguageAndSettings) {
    const TempFolder folder;
    const std::string program = folder / "installed.exe";
    ASSERT_TRUE(CopyFileA(GetModulePath().c_str(), program.c_str(), TRUE));
    ASSERT_TRUE(
        CopyFileA((GetModuleFolder() + "VeldaPlugInBase.dll").c_str(), (folder / "VeldaPlugInBase.dll").c_str(), TRUE));
    ASSERT_TRUE(
        WriteWholeFile(folder / "VELDAPlugin.txt",
                       "KEY\t\nIDS_GRID_COL_TIME\tZeit\nID_OPEN_COMTRADE\tLaden\nID_CHART_POPUP_SIGNAL\tSignale\n"
                       "ID_CHART_ZOOM_MODE\tLupe\nIDD_CLIPBOARD_EXPORT\tKopieren\nIDCANCEL\tAbbrechen\n"));
    ASSERT_TRUE(
        WriteWholeFile(folder / "VeldaPlugin.ini", R"(<velda-plugin><diagram singleheight="33"/></velda-plugin>)"));

    std::string command =
        '"' + program + "\" --gtest_brief=1 --gtest_also_run_disabled_tests --gtest_filter=*.DISABLED_Installed";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, GetModuleFolder().c_str(),
                               &startup, &started));
    const UniqueKernelHandle process(started.hProcess), thread(started.hThread);
    if (WaitForSingleObject(process.get(), 90000) != WAIT_OBJECT_0) {
        TerminateProcess(process.get(), WAIT_TIMEOUT);  // Or it would hold the folder's files.
        WaitForSingleObject(process.get(), INFINITE);
    }
    DWORD result = 1;
    GetExitCodeProcess(process.get(), &result);
    EXPECT_EQ(result, 0u);
}

TEST_F(Hosting, DISABLED_Installed) {
    Frame().SetIniFile("1");
    ASSERT_TRUE(Show(MakeEarthFault()));
    EXPECT_EQ(Chart().Diagram(1).Get<int>("MinimumHeight"), 330);
    EXPECT_THAT(Row(0), ElementsAre("Zeit", "Measuring Signal", "Value"));

    const auto tipOf = [&](UINT_PTR command) {
        char text[100] = {};
        TTTOOLINFOA tool{
            static_cast<UINT>(TTTOOLINFOA_V1_SIZE), 0, ToolBar().Handle(), command, {}, nullptr, text, 0, nullptr};
        CWindow(reinterpret_cast<HWND>(ToolBar().Send(TB_GETTOOLTIPS))).Send(TTM_GETTEXTA, CountOf(text), &tool);
        return std::string(text);
    };
    EXPECT_EQ(tipOf(ID_OPEN_COMTRADE), "Laden");
    EXPECT_EQ(tipOf(ID_SAVE_COMTRADE), "Save record.");

    Texts entries;
    const PopupWatcher menus(
        [&](CWindow popup) {
            entries = MenuTexts(MenuOf(popup));
            EndMenu();
        },
        PopupWatcher::kMenuClass);
    SendMouse(ChartWindow(), WM_RBUTTONDOWN, {400, 300}, MK_RBUTTON);
    SendMouse(ChartWindow(), WM_RBUTTONUP, {400, 300});
    EXPECT_THAT(entries,
                ElementsAre("Lupe", "Optimize", "Diagrams", "Signale", "Copy to Clipboard...", "", "About..."));

    Frame().GetChartView()->Send(WM_COMMAND, ID_CHART_COPY_TO_CLIPBOARD);
    EXPECT_EQ(CWindow(FindWindowA(nullptr, "Kopieren")).Item(IDCANCEL).GetText(), "Abbrechen");
}

}  // namespace
