/*
 * Drives the recorder control through automation calls, page scripts and toolbar commands, and
 * reads the outcome back from its child windows: the grid's cells, the chart's automation object
 * and the toolbar's buttons. The fixture hosts a fresh control for each test, so signals and
 * samples start empty. Times in table and chart count from the earliest sample, whatever clock the
 * script uses. The toolbar settles only with its poll, so a test waits for one before it asks for
 * a button's state or compares pictures.
 */
#include <gmock/gmock.h>

#include <cfloat>

#include "hosts/activex/recorder/KVLXCtrl.h"
#include "platform/grid/GridCtrl.h"
#include "platform/win/frame/ToolBar.h"
#include "recorder/RecorderResources.h"
#include "tools/browser/Pages.h"
#include "tools/testing/Automation.h"
#include "tools/testing/TestPrinter.h"
#include "viewer/tests/ToolBarPoll.h"

namespace {

using testing::ElementsAre;

constexpr DISPID kStart = 1;
constexpr DISPID kStop = 2;

// The reference cast throws std::bad_cast if the window found belongs to another class.
const CGridCtrl& GridIn(CWindow recorder) {
    return dynamic_cast<CGridCtrl&>(*CWnd::FromHandle(FindDescendant(recorder, "PDGrid").Handle()));
}

/// The rows, with "|" between their cells.
std::vector<std::string> TableIn(CWindow recorder) {
    const CGridCtrl& grid = GridIn(recorder);
    std::vector<std::string> rows(grid.GetRowCount());
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        // A separator is added even before an empty cell, so a missing sample shows as adjoining
        // bars: "B||1||" has a value in the second time column only.
        for (int column = 0; column < grid.GetColumnCount(); ++column)
            rows[row] += (column > 0 ? "|" : "") + grid.GetItemText(row, column);
    }
    return rows;
}

// The target is the host's first child, the control's frame. The message is sent rather than
// posted, so a test can check the effect on its next line.
void Command(CWindow recorder, int id) {
    CWindow(GetWindow(recorder.Handle(), GW_CHILD)).Send(WM_COMMAND, id);
}

class Recorder : public testing::Test {
protected:
    CDispatchDriver Diagram(int index) const { return FindControl(Window()).Call<CDispatchDriver>("Diagram", index); }
    CWindow Window() const { return m_host.Window(); }

    CWindow ToolBar() const { return FindDescendant(Window(), TOOLBARCLASSNAMEA); }
    /// As the toolbar shows it after its next poll.
    bool IsEnabled(int button) const {
        EXPECT_TRUE(WaitForPoll(ToolBar()));
        return ToolBar().Send(TB_ISBUTTONENABLED, button);
    }

    // Declared before m_script, which is initialised from it.
    AtlHost m_host{kRecorderProgId};
    const CDispatchDriver& m_script = m_host.Control();
};

}  // namespace

// First, since the stand-in browser keeps every module loaded by itself.
TEST_F(Recorder, StaysLoadedOnceItWasUsed) {
    m_host.Close();
    // A delay of zero asks COM to unload at once whatever module says that it can go, without the
    // usual grace period.
    CoFreeUnusedLibrariesEx(0, 0);
    EXPECT_TRUE(GetModuleHandleA("KVLX.ocx")) << "its code may be on the stack under a dialog";
}

TEST_F(Recorder, IsFedInEitherScriptLanguage) {
    // The times come as 0, 0.5 and 1, the values as the strings "10", "11" and "12", which the
    // control must convert.
    EXPECT_TRUE(RunPageScript("JScript", R"(
        var id = recorder.AddSignal(1, "IL1", "Currents", 1);
        for (var second = 0; second < 3; ++second)
            recorder.AddData(id, second / 2, "1" + second);)",
                              "recorder", m_script));
    // VBScript ignores the case of names and passes a variable by reference, so the signal's name
    // arrives in another form than from JScript.
    EXPECT_TRUE(RunPageScript("VBScript", R"(
        name = "Breaker"
        id = recorder.addsignal(2, name, "States", False)
        recorder.AddData id, 0.5, 1)",
                              "recorder", m_script));
    EXPECT_FALSE(RunPageScript("JScript", "recorder.AddData(1, 'noon', 0)", "recorder", m_script));
    EXPECT_THAT(TableIn(Window()), ElementsAre("Name|0.00|0.50|1.00", "IL1|10|11|12", "Breaker||1|"));
    // Halfway between 11 at 0.5 and 12 at 1: the chart interpolates.
    EXPECT_EQ(Diagram(0).Call<CDispatchDriver>("Signals", 0).Call<double>("GetValue", 0.75), 11.5);
}

TEST_F(Recorder, APointNeitherFlickersNorScrolls) {
    // Twelve rows and the times 0 to 23 give the grid something to scroll both ways. The integer
    // division makes a signal's first value 0 and its second 1.
    for (int id = 0; id < 12; ++id) {
        m_script.Call("AddSignal", id, "A", std::to_string(id), id % 4 == 0 ? 0 : 1);
        for (const int time : {id, id + 12})
            m_script.Call("AddData", id, time, time / 12);
    }
    ASSERT_TRUE(WaitForPoll(ToolBar()));
    FindControlWindow(Window()).Send(WM_VSCROLL, SB_PAGEDOWN);
    for (const UINT message : {WM_HSCROLL, WM_VSCROLL})
        GridIn(Window()).Send(message, SB_LINEDOWN);
    ASSERT_TRUE(WaitForPoll(ToolBar()));
    const CPicture before(Window());
    SaveSnapshot(before, "recorder-scrolled");

    // Static because a lambda that serves as a hook procedure can capture nothing.
    static std::vector<UINT> drawn;
    drawn.clear();  // Of an earlier repeat.
    // This kind of hook sees messages that are sent, not those that a message loop dispatches. A
    // WM_PAINT noted here is therefore one forced at once, while the ordinary paints of the
    // pumping below do not count.
    const HOOKPROC note = [](int code, WPARAM wParam, LPARAM lParam) CALLBACK {
        const CWPSTRUCT& sent = *reinterpret_cast<CWPSTRUCT*>(lParam);
        // The chart is asked to erase, and does not.
        const bool erases = sent.message == WM_ERASEBKGND && !CWindow(sent.hwnd).HasClass("VeldaControl");
        if (erases || sent.message == WM_PAINT || sent.message == WM_SIZE)
            drawn.push_back(sent.message);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    };
    Unique<HHOOK> hook(SetWindowsHookExA(WH_CALLWNDPROC, note, nullptr, GetCurrentThreadId()));
    // No signal has the id 99, so the picture must come out the same, with both scroll positions
    // kept.
    m_script.Call("AddData", 99, 5, 0);
    EXPECT_THAT(drawn, ElementsAre()) << "half a rebuild is never shown";
    // What follows a point: the windows paint, the toolbar polls, and the control's idle pass lays its frame out.
    EXPECT_TRUE(WaitForPoll(ToolBar()));
    EXPECT_TRUE(WaitForTimer(Window()));
    hook = nullptr;
    EXPECT_THAT(drawn, ElementsAre()) << "nothing is erased";
    EXPECT_TRUE(CPicture(Window()) == before);
}

TEST_F(Recorder, PaintsWhateverNumbersItIsGiven) {
    m_script.Call("AddSignal", 1, "A", "U", 1);
    m_script.Call("AddSignal", 2, "B", "S", 0);
    const double numbers[] = {0, 1e-320, 1e18, NAN, DBL_MAX, -DBL_MAX, INFINITY, -INFINITY};
    // Each number serves once as a value and once as a time, for both kinds of signal, and is
    // painted before the next one comes.
    for (const double number : numbers) {
        for (const int id : {1, 2}) {
            m_script.Call("AddData", id, 1, number);
            m_script.Call("AddData", id, number, 1);
        }
        PumpMessages();
    }
    // Removing the samples must also forget the infinite times. The end is then 3 - 1 = 2, counted
    // from the first new sample.
    Command(Window(), ID_RECORDING_REMOVE);
    m_script.Call("AddData", 1, 1, 1);
    m_script.Call("AddData", 1, 3, 1);
    EXPECT_EQ(FindControl(Window()).Get<double>("XEnd"), 2);
}

TEST_F(Recorder, ChartAndTableFollowTheScript) {
    EXPECT_THAT(TableIn(Window()), ElementsAre("Name"));
    m_script.Call("AddSignal", 1, "A", "U", 1);
    m_script.Call("AddSignal", 2, "B", "S", 0);
    EXPECT_EQ(m_script.Call<int>("AddSignal", 3, "C", "U", 1), 3);
    // Cells drop the fraction toward zero, 12.9 to 12 and -3.7 to -3, but the chart keeps it: at
    // 2, halfway between 12.9 and 2.9, it gives 7.9.
    m_script.Call("AddData", 1, 11.0, 12.9);
    m_script.Call("AddData", 2, 11.0, 1);
    m_script.Call("AddData", 3, 12.5, -3.7);
    m_script.Call("AddData", 1, 13.0, 2.9);
    // The last point is the earliest, so it becomes the origin and 11.0 moves to 1.00. Its own
    // cell stays empty, as NaN has no text, but its column exists.
    m_script.Call("AddData", 3, 10.0, NAN);
    EXPECT_THAT(TableIn(Window()), ElementsAre("Name|0.00|1.00|2.50|3.00", "A||12||2", "B||1||", "C|||-3|"));

    EXPECT_EQ(FindControl(Window()).Get<double>("XEnd"), 3);
    EXPECT_TRUE(Diagram(0).Get<bool>("Legend"));
    EXPECT_DOUBLE_EQ(Diagram(0).Call<CDispatchDriver>("Signals", 0).Call<double>("GetValue", 2), 7.9);
    EXPECT_EQ(Diagram(0).Call<CDispatchDriver>("Signals", 1).Get<std::string>("Name"), "C");
    EXPECT_EQ(Diagram(1).Get<int>("Type"), 2);
    // A state holds its last value instead of being interpolated: B's only sample is at 1.
    EXPECT_EQ(Diagram(1).Call<CDispatchDriver>("Signals", 0).Call<double>("GetValue", 2), 1);

    EXPECT_EQ(m_script.Call<int>("RemoveSignal", 2), 2);
    EXPECT_TRUE(Diagram(1)) << "until the next point";
    m_script.Call("AddData", 1, 14.0, 1e12);
    EXPECT_FALSE(Diagram(1));
    EXPECT_THAT(TableIn(Window()), ElementsAre("Name|0.00|1.00|2.50|3.00|4.00", "A||12||2|1e+12", "C|||-3||"));
    EXPECT_GE(Diagram(0).Call<CDispatchDriver>("YAxis", 0).Get<double>("End"), 1e12);
    EXPECT_EQ(Diagram(0).Call<CDispatchDriver>("YAxis", 0).Get<std::string>("Unit"), "");
}

TEST_F(Recorder, ShowsNoNumberForAValueThatIsNone) {
    EXPECT_TRUE(RunPageScript("JScript", R"(
        var id = recorder.AddSignal(1, "IL1", "Currents", 1);
        var values = [0 / 0, Infinity, -Infinity, -0.5, 7.9];
        for (var i = 0; i < values.length; ++i)
            recorder.AddData(id, i, values[i]);)",
                              "recorder", m_script));
    EXPECT_THAT(TableIn(Window()), ElementsAre("Name|0.00|1.00|2.00|3.00|4.00", "IL1||||0|7"));
}

TEST_F(Recorder, AnInfiniteValueLeavesTheOtherCurvesOfItsGroupInView) {
    EXPECT_TRUE(RunPageScript("JScript", R"(
        var current = recorder.AddSignal(1, "IL1", "Currents", 1);
        var broken = recorder.AddSignal(2, "IL2", "Currents", 1);
        var big = recorder.AddSignal(3, "Big", "Other", 1);
        for (var i = 0; i <= 20; ++i) {
            recorder.AddData(current, i / 10, 400 * Math.sin(i / 3));
            recorder.AddData(broken, i / 10, i == 10 ? Infinity : 200);
        }
        recorder.AddData(big, 0, 1e300);
        recorder.AddData(big, 2, 1e12);
        recorder.AddData(big, 0.1, -2147483649);
        recorder.AddData(big, 0.2, 2147483648);)",
                              "recorder", m_script));
    EXPECT_TRUE(WaitForPoll(ToolBar()));
    SaveSnapshot(CPicture(Window()), "recorder-infinity");
    const CDispatchDriver axis = Diagram(0).Call<CDispatchDriver>("YAxis", 0);
    // The sampled sine runs from about -399.6 to 398.2, and IL2 adds 200. The infinite sample must
    // not widen this range.
    EXPECT_THAT(axis.Get<double>("Begin"), testing::AllOf(testing::Le(-399), testing::Ge(-500)));
    EXPECT_THAT(axis.Get<double>("End"), testing::AllOf(testing::Ge(399), testing::Le(500)));
    EXPECT_GE(Diagram(1).Call<CDispatchDriver>("YAxis", 0).Get<double>("End"), 1e300);
    const std::vector<std::string> table = TableIn(Window());
    ASSERT_EQ(table.size(), 4u);
    EXPECT_THAT(table[2], testing::HasSubstr("|200||200|"));
    // The second and third values lie just outside the range of a 32-bit integer, where a plain
    // conversion to int would go wrong.
    EXPECT_THAT(table[3], testing::StartsWith("Big|1e+300|-2.147e+09|2147483648|"));
    EXPECT_THAT(table[3], testing::EndsWith("|1e+12"));
}

TEST_F(Recorder, CommandsStartStopAndRemove) {
    const EventLog events(m_script);
    m_script.Call("AddSignal", 1, "A", "U", 1);
    EXPECT_FALSE(IsEnabled(ID_RECORDING_REMOVE));
    EXPECT_FALSE(IsEnabled(ID_RECORDING_RESERVED));

    Command(Window(), ID_RECORDING_START);
    for (int time = 0; time < 40; ++time)
        m_script.Call("AddData", 1, time, time);
    // Row 0 and column 0 hold the headings, so the forty samples fill the columns 1 to 40.
    EXPECT_TRUE(GridIn(Window()).GetCellRect(1, 40)) << "the latest sample is in view";
    EXPECT_FALSE(IsEnabled(ID_RECORDING_REMOVE));

    Command(Window(), ID_RECORDING_STOP);
    EXPECT_EQ(events.Events(), (std::vector<EventLog::Event>{{kStart, {}}, {kStop, {}}}));
    EXPECT_TRUE(IsEnabled(ID_RECORDING_REMOVE));
    Command(Window(), ID_RECORDING_REMOVE);
    EXPECT_THAT(TableIn(Window()), ElementsAre("Name", "A"));
}

TEST_F(Recorder, AHandlerMayCloseThePage) {
    const EventLog events(m_script, [&](DISPID, auto) { m_host.Close(); });
    // Copied beforehand, as the handler closes the host while the command is still being handled.
    const CWindow window = Window();
    Command(window, ID_RECORDING_START);
    EXPECT_FALSE(IsWindow(window.Handle()));
}

TEST_F(Recorder, TwoHaveTheirOwnSignalsAndOnePrints) {
    m_script.Call("AddSignal", 1, "Mine", "", 1);
    {
        // The block destroys the second recorder, so the point added afterwards also shows that
        // the first one outlives it unharmed.
        const TestWindow page({1000, 800});
        const auto other = EmbedRecorder(page);
        EXPECT_EQ(TableIn(other->Window()).size(), 5u);
        EXPECT_TRUE(WaitForPoll(FindDescendant(other->Window(), TOOLBARCLASSNAMEA)));
        SaveSnapshot(CPicture(other->Window()), "recorder");

        const TestPrinter printer("recorder");
        const PopupWatcher user([](CWindow dialog) { PostCommand(dialog, IDOK); });
        Command(other->Window(), ID_FILE_PRINT);
        EXPECT_EQ(printer.CountPages(), 1);
        EXPECT_THAT(printer.Output(), testing::HasSubstr("%%Title: KVL-Plugin"));
    }
    m_script.Call("AddData", 1, 0, 5);
    EXPECT_THAT(TableIn(Window()), ElementsAre("Name|0.00", "Mine|5"));
}

TEST(RecorderModule, WithoutAWindowTheMethodsAnswerZero) {
    ExpectTableMatchesTypeLibrary(CKVLXCtrl::Members(), "KVLX.ocx");
    // The script creates the object without a container, so it never gets a window. Even
    // AddSignal, which otherwise returns the id, answers 0.
    EXPECT_EQ(RunScript("js", R"(
        var recorder = new ActiveXObject("KVLX.KVLXCtrl.1");
        recorder.AddData(1, 0, 0);
        WScript.Echo(recorder.AddSignal(1, "A", "U", 1) + " " + recorder.RemoveSignal(1) + " " + recorder.ReadyState);)")
                  .output,
              "0 0 1\n");
}
