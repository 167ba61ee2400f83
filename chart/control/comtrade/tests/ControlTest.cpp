/*
 * Runs the import and export of records through the chart's automation interface, its menu and
 * scripts, and checks the diagrams, messages and files that result. The fixture writes small
 * records into a temporary folder, and helpers play the user. One answers popups, one acts while
 * the progress dialog dispatches messages, and one polls for the export dialog of another process.
 * The last two reach their object from a system callback through a static pointer, so only one of
 * each can work at a time.
 */
#include <windows.h>

#include <dlgs.h>

#include <cmath>

#include "chart/control/ChartResources.h"
#include "chart/control/comtrade/ComtradeResources.h"
#include "chart/control/comtrade/tests/ComtradeFixture.h"
#include "platform/base/Text.h"
#include "platform/base/tests/ScopedLocale.h"
#include "platform/win/Handles.h"
#include "tools/testing/Automation.h"

namespace {

using testing::ElementsAre;

constexpr char kProgressTitle[] = "Loading Comtrade File";

/// Runs an action whenever the progress dialog dispatches waiting messages.
class DuringImport : private CWnd {
public:
    // The popup window is never shown; it is there to receive the posted messages. The hook covers
    // the messages sent to windows of this thread only.
    explicit DuringImport(std::function<void(CWindow progress)> action) : m_action(std::move(action)) {
        Create({.style = WS_POPUP});
        m_hook.reset(SetWindowsHookExA(WH_CALLWNDPROC, OnSentMessage, nullptr, GetCurrentThreadId()));
        s_window = Handle();
    }

private:
    static LRESULT CALLBACK OnSentMessage(int code, WPARAM wParam, LPARAM lParam) {
        const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        // A new percentage text is the sign of a step. The action is posted instead of run here,
        // because the hook is called before the label has received its text. It thus runs when
        // waiting messages are next dispatched, which the progress dialog does at the start of its
        // following step.
        if (sent.message == WM_SETTEXT && GetDlgCtrlID(sent.hwnd) == IDC_PROGRESS_PERCENT)
            PostMessageA(s_window, WM_APP, reinterpret_cast<WPARAM>(GetParent(sent.hwnd)), 0);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The dialog may have been destroyed between the posting and the dispatch, so its handle
        // is checked first.
        if (const auto progress = reinterpret_cast<HWND>(wParam); message == WM_APP && IsWindow(progress))
            m_action(CWindow(progress));
        return CWnd::WindowProc(message, wParam, lParam);
    }

    static inline HWND s_window = nullptr;
    std::function<void(CWindow)> m_action;
    // Declared last and so destroyed first: the hook goes before the action and the window that
    // its messages lead to.
    Unique<HHOOK> m_hook;
};

/// What the user enters in the export dialog.
struct ExportChoice {
    const char* rate;
    bool writeRate;
    bool is1997;
    bool binary;
};

/// Answers the export dialogs of another process, such as that of cscript, one choice each, while this thread waits
/// for messages.
class OtherProcessExportDialogs {
public:
    // The timer has no window, so Poll is called only when this thread dispatches messages.
    explicit OtherProcessExportDialogs(std::vector<ExportChoice> choices) : m_choices(std::move(choices)) {
        s_answerer = this;
        m_timer = SetTimer(nullptr, 0, kPollMilliseconds, Poll);
    }
    ~OtherProcessExportDialogs() {
        // Poll reads s_answerer at each tick, so the timer stops before the pointer is cleared.
        KillTimer(nullptr, m_timer);
        s_answerer = nullptr;
    }
    std::size_t Answered() const { return m_answered; }

private:
    static constexpr UINT kPollMilliseconds = 20;

    static void CALLBACK Poll(HWND, UINT, UINT_PTR, DWORD) {
        const HWND dialog = FindWindowA(PopupWatcher::kDialogClass, "Comtrade-Export");
        OtherProcessExportDialogs& self = *s_answerer;
        // A dialog that was already answered can stay visible for a few more ticks, and m_last
        // keeps it from using up the next choice. Once all choices are used, further dialogs are
        // left alone.
        if (!dialog || !IsWindowVisible(dialog) || dialog == self.m_last || self.m_answered == self.m_choices.size())
            return;
        self.m_last = dialog;
        const ExportChoice& choice = self.m_choices[self.m_answered++];
        // The clicks are sent, not posted, so each one has taken effect in the other process
        // before the next begins.
        const auto click = [&](int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); };
        click(choice.is1997 ? IDC_CFG_NEW : IDC_CFG_OLD);
        click(choice.binary ? IDC_DAT_BINARY : IDC_DAT_ASCII);
        // The box is set outright, since a click would only toggle whatever state the dialog
        // opened with.
        SendMessageA(GetDlgItem(dialog, IDC_WRITE_SAMPLE_RATE), BM_SETCHECK, choice.writeRate ? BST_CHECKED : 0, 0);
        SendMessageA(GetDlgItem(dialog, IDC_SAMPLE_RATE), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(choice.rate));
        // Posted, so that the timer callback does not wait for the export that OK sets off in the
        // other process.
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    }

    static inline OtherProcessExportDialogs* s_answerer = nullptr;
    std::vector<ExportChoice> m_choices;
    std::size_t m_answered = 0;
    HWND m_last = nullptr;
    UINT_PTR m_timer = 0;
};

/// A path as a JScript string holds it.
std::string InScript(std::string path) {
    // Each search resumes two characters on, behind both the inserted backslash and the original;
    // one character less would find the original again and never end.
    for (std::size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 2))
        path.insert(at, 1, '\\');
    return path;
}

class ChartComtrade : public ComtradeFixture {
protected:
    /// Answers file dialogs with the path, and confirms all other dialogs but the progress dialog.
    PopupWatcher AnswerDialogs(const std::string& path = {}) {
        return PopupWatcher([this, path](CWindow popup) {
            if (popup.GetText() == kProgressTitle)
                return;
            // A popup with a text but no Cancel button counts as a message box. Its text is kept,
            // in order of appearance, for the tests to compare.
            if (!MessageText(popup).empty() && !popup.Item(IDCANCEL).HasWindow())
                messages.push_back(MessageText(popup));
            // Which of the two controls holds the file name depends on the style of the file
            // dialog, so both are tried.
            for (const int id : {edt1, cmb13})
                popup.Item(id).SetText(path);
            PostCommand(popup, IDOK);
        });
    }

    Texts messages;
};

// The record starts at 10:59:58.0 and its trigger comes at 11:00:01.5, so the axis begins at -3500
// ms. Four samples at 1000 Hz are three steps of 1 ms, which puts the end at -3497. The locale
// writes decimals with a comma, yet the factor 0.5 must still be read with its point.
TEST_F(ChartComtrade, ImportsARecordInAnyLocale) {
    const ScopedCommaLocale locale;
    chart.Put("XUnit", "s");
    const Object old = Diagram(0);
    // The configuration promises five channels and four samples, while the data hold only the
    // first channel and three samples.
    const std::string path = WriteRecord(
        {"S,1,1997\n5,2D,3A\n1,IL1,A,,A,0.5,1\n2,IL2,,,A,1\n3,IL3,,,A,1\n1,Trip,,,0\n2,Closed,,,1\n50\n1\n1000,4\n"
         "01/02/2003,10:59:58.0\n01/02/2003,11:00:01.5\nASCII\n",
         "1,0,0\n2,1000,10\n3,2000,99999\n", "one\ntwo"});
    ASSERT_TRUE(Open(path + ".cfg"));

    EXPECT_EQ(chart.Get<std::string>("Caption"), "S");
    EXPECT_EQ(chart.Get<std::string>("HDRFile"), "one\r\ntwo\r\n");
    EXPECT_EQ(chart.Get<std::string>("XUnit"), "ms");
    std::vector<int> types;
    for (int index = 0; index < chart.Get<int>("NumDiagrams"); ++index)
        types.push_back(Diagram(index).Get<int>("Type"));
    ASSERT_THAT(types, ElementsAre(3, 1, 1, 1, 2));
    EXPECT_EQ(std::pair(Number("XMin"), Number("XMax")), std::pair(-3500.0, -3497.0));
    EXPECT_EQ(ShownRange(), std::pair(-3500.0, -3497.0));
    EXPECT_EQ(Signal(1).Get<std::string>("Name"), "IL1 A");
    // The second sample is 10, and 10 * 0.5 + 1 gives 6.
    EXPECT_EQ(Signal(1).Call<double>("GetValue", -3499), 6);
    EXPECT_TRUE(std::isnan(Signal(1).Call<double>("GetValue", -3498))) << "a missing sample";
    EXPECT_TRUE(std::isnan(Signal(1).Call<double>("GetValue", -3497))) << "a sample that the data do not hold";
    EXPECT_EQ(Diagram(4).Get<int>("NumSignals"), 2);
    EXPECT_EQ(Count(ChartEvent::ComtradeLoaded), 1);
    // A successful import replaces the diagrams, so an object fetched before it no longer answers.
    EXPECT_THROW(old.Get<int>("Type"), CComError);
}

// A missing field must not shift its neighbours. In the first row IL1 is 4 * 0.5 = 2 and IL2 is
// 99999, which marks a missing value. In the second IL1 is empty and IL2 is -100 * 0.25 = -25. The
// extremes pass over the missing samples. The stamp 10000 times the factor 0.1 is 1000
// microseconds, in step with the rate of 1000 Hz.
TEST_F(ChartComtrade, APageReadsEachFieldInItsOwnChannel) {
    std::string path =
        WriteRecord({"S,1,1997\r\n3,2A,1D\r\n1,IL1,,,A,0.5,0,0,-32767,32767,1,1,S\r\n"
                     "2,IL2,,,A,0.25,0,0,-32767,32767,1,1,S\r\n1,Trip,,,0\r\n50\r\n1\r\n1000,2\r\n"
                     "01/02/2003,10:00:00.0\r\n01/02/2003,10:00:00.0\r\nASCII\r\n0.1\r\n",
                     "1,0,4,99999,0\r\n2,10000,,-100,1\r\n", ""});
    for (std::size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 2))
        path.insert(at, 1, '\\');
    ASSERT_TRUE(RunPageScript("JScript",
                              R"(
        chart.OpenComtrade(")" + path +
                                  R"(");
        var il1 = chart.Diagram(1).Signals(0), il2 = chart.Diagram(2).Signals(0), trip = chart.Diagram(3).Signals(0);
        chart.Caption = [il1.GetValue(0), il2.GetValue(0), il1.GetValue(1), il2.GetValue(1), trip.GetValue(1),
                         il1.GetMaxYValue(-1, 2), il2.GetMinYValue(-1, 2)].join("|");)",
                              "chart", chart));
    EXPECT_EQ(chart.Get<std::string>("Caption"), "2|NaN|NaN|-25|1|2|-25");
}

TEST_F(ChartComtrade, ShowsTheBundledSampleWhole) {
    ASSERT_TRUE(Open(VELDA_SOURCE_DIR "/samples/earth-fault"));
    const CPicture imported = Screenshot();
    // Putting back the count that the chart already has must not alter the picture. If it did, the
    // first picture would have been taken from an earlier state of the import.
    chart.Put("NumDiagrams", chart.Get<int>("NumDiagrams"));
    EXPECT_TRUE(Screenshot() == imported) << "the picture of a half-read record was left standing";
    chart.Call("ZoomAll");
    SaveSnapshot(Screenshot(), "comtrade-sample");
}

// Goes through the ways an import can fail: no configuration, one whose channel counts do not add
// up (3 against 1 + 1), no data file, an offset that is no decimal number, and stamps that go
// back. Each one must return false and leave the chart as it was.
TEST_F(ChartComtrade, FailsWithoutConfigurationOrData) {
    const PopupWatcher user = AnswerDialogs();
    EXPECT_FALSE(Open(folder / "absent"));
    EXPECT_EQ(chart.Get<std::string>("HDRFile"), "No .HDR-File");
    EXPECT_FALSE(Open(WriteRecord({"S\n3,1A,1D\n", "", "header"}, "bad")));
    EXPECT_EQ(chart.Get<std::string>("HDRFile"), "No .HDR-File") << "the header of a record that was not imported";
    EXPECT_EQ(chart.Get<int>("NumDiagrams"), 2);
    // The event is raised for failed imports too.
    EXPECT_EQ(Count(ChartEvent::ComtradeLoaded), 2);

    // From here on the chart holds diagrams, a caption and a range of its own, so that any loss
    // through a failed import would show.
    FillDiagrams(3);
    chart.Put("Caption", "Feeder 4");
    chart.Put("XBegin", -20);
    const Object kept = Diagram(2);
    const CPicture before = Screenshot();
    EXPECT_FALSE(Open(WriteRecord({WriteComtrade(MakeEarthFault()).cfg, "", ""})));
    EXPECT_EQ(chart.Get<int>("NumDiagrams"), 3);
    EXPECT_EQ(kept.Get<std::string>("Name"), "Bay 2");
    EXPECT_NEAR(Signal(2).Call<double>("GetValue", 10), 80, 1e-9);
    EXPECT_EQ(chart.Get<std::string>("Caption"), "Feeder 4");
    EXPECT_EQ(ShownRange(), std::pair(-20.0, 100.0));
    EXPECT_EQ(std::pair(Number("XMin"), Number("XMax")), std::pair(-100.0, 200.0));
    EXPECT_TRUE(Screenshot() == before) << "a record without data replaced the chart";
    const std::string offset = ReplaceFirst(WriteComtrade(MakeEarthFault()).cfg, ",0,0,-32767", ",0x10,0,-32767");
    EXPECT_FALSE(Open(WriteRecord({offset, "1,0\n", ""})));
    // Timed by stamps that go back, as the record library refuses them.
    const std::string stamped =
        "S,1,1999\n1,1A,0D\n1,I,A,,A,1,0,0,-32767,32767,1,1,S\n50\n0\n0,3\n"
        "01/02/2003,10:00:00\n01/02/2003,10:00:00\nASCII\n1\n";
    EXPECT_FALSE(Open(WriteRecord({stamped, "1,0,5\n2,2000,6\n3,1000,7\n", ""}, "back")));
    EXPECT_EQ(chart.Get<int>("NumDiagrams"), 3);
    EXPECT_EQ(chart.Get<std::string>("Caption"), "Feeder 4");
    EXPECT_TRUE(Screenshot() == before) << "a record whose stamps go back replaced the chart";
    // One message for each failed call, in the order of the calls: a missing file is told apart
    // from one that cannot be read.
    EXPECT_THAT(messages,
                ElementsAre("The file does not exist !", "The file could not be read.", "The file does not exist !",
                            "The file could not be read.", "The file could not be read."));
    EXPECT_EQ(Count(ChartEvent::ComtradeLoaded), 3);
}

// The record has a header but no data, since WriteRecord leaves out empty files. The diagram that
// the page fetched before the call must still answer to its name afterwards, and the header text
// that was set before must not give way to that of the record.
TEST_F(ChartComtrade, APageSeesAFailedImportLeaveTheChartAlone) {
    const PopupWatcher user = AnswerDialogs();
    std::string path = WriteRecord({WriteComtrade(MakeEarthFault()).cfg, "", "header"}) + ".cfg";
    for (std::size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 2))
        path.insert(at, 1, '\\');
    chart.Put("NumDiagrams", 3);
    chart.Put("Caption", "Feeder 4");
    chart.Put("HDRFile", "Feeder 4 tripped");
    ASSERT_TRUE(RunPageScript("JScript",
                              R"(
        var bay = chart.Diagram(1);
        bay.Name = "Bay";
        var loaded = chart.OpenComtrade(")" +
                                  path + R"(");
        chart.Caption = [loaded, chart.NumDiagrams, bay.Name, chart.XBegin, chart.XEnd, chart.HDRFile].join("|");)",
                              "chart", chart));
    EXPECT_EQ(chart.Get<std::string>("Caption"), "false|3|Bay|0|100|Feeder 4 tripped");
    EXPECT_THAT(messages, ElementsAre("The file does not exist !")) << "the data file";
    EXPECT_EQ(Count(ChartEvent::ComtradeLoaded), 1);
}

// The action runs in the middle of the import, from the dispatch of waiting messages. A second
// import is refused there without an event of its own, hence the count of 1 at the end, and Cancel
// does not close the dialog.
TEST_F(ChartComtrade, ShowsProgressAndRefusesASecondImportMeanwhile) {
    const std::string path = WriteEarthFault();
    Texts percentages;
    const DuringImport user([&](CWindow progress) {
        EXPECT_EQ(progress.GetText(), kProgressTitle);
        percentages.push_back(progress.Item(IDC_PROGRESS_PERCENT).GetText());
        EXPECT_FALSE(Open(path));
        progress.Send(WM_COMMAND, IDCANCEL);
        if (percentages.size() == 5) {
            // Lets the dialog paint its current state before the picture is taken.
            PumpMessages();
            SaveSnapshot(CPicture(progress), "comtrade-progress");
        }
    });
    EXPECT_TRUE(Open(path));
    // Each text is reported at the step after it, so what the last step shows does not reach this
    // list.
    EXPECT_THAT(percentages, ElementsAre("10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%"));
    EXPECT_EQ(Count(ChartEvent::ComtradeLoaded), 1);
    EXPECT_EQ(FindWindowA(nullptr, kProgressTitle), nullptr);
}

// The host first deletes all diagrams, at the third step, and later closes itself and posts a quit
// message. The import must get through both without touching what is gone. The steps after the
// fifth may take WM_QUIT off the queue while dispatching, and then have to post it again for the
// host's own loop.
TEST_F(ChartComtrade, SurvivesAHostThatEndsEverythingDuringTheImport) {
    int step = 0;
    const DuringImport user([&](CWindow) {
        if (++step == 3)
            chart.Put("NumDiagrams", 0);
        if (step == 5) {
            host.Close();
            PostQuitMessage(7);
        }
    });
    EXPECT_TRUE(Open(WriteEarthFault()));
    MSG message{};
    // The loop ends with WM_QUIT still in the variable, where its exit code can be checked. If the
    // message was lost, the variable holds something else and the comparison fails.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT)
        DispatchMessageA(&message);
    EXPECT_EQ(std::pair(message.message, message.wParam), std::pair(UINT{WM_QUIT}, WPARAM{7}));
}

// Each watcher answers with one path only, so the blocks end one before the next begins. The name
// "copy.comtrade" also shows that a foreign extension gives way to those of the record's files.
TEST_F(ChartComtrade, OpensAndSavesFromTheMenu) {
    {
        const PopupWatcher user = AnswerDialogs(WriteEarthFault() + ".cfg");
        window.Send(WM_COMMAND, ID_OPEN_COMTRADE);
        EXPECT_EQ(chart.Get<int>("NumDiagrams"), 10);
    }
    {
        const PopupWatcher user = AnswerDialogs(folder / "copy.comtrade");
        window.Send(WM_COMMAND, ID_SAVE_COMTRADE);
        EXPECT_TRUE(FileExists(folder / "copy.dat"));
        EXPECT_THAT(messages, ElementsAre());
    }
    // A folder that bears the name of the data file keeps the export from writing that file.
    std::filesystem::create_directory(folder / "blocked.dat");
    const PopupWatcher user = AnswerDialogs(folder / "blocked.cfg");
    window.Send(WM_COMMAND, ID_SAVE_COMTRADE);
    const Object shown = Diagram(1);
    window.Send(WM_COMMAND, ID_OPEN_COMTRADE);
    // Opening from the menu gives two messages, that of the import itself and then that of the
    // menu command.
    EXPECT_THAT(messages, ElementsAre("Speichern der Comtradedatei war nicht erfolgreich !",
                                      "The file does not exist !", "Laden der Comtradedatei war nicht erfolgreich !"));
    EXPECT_NO_THROW(shown.Get<int>("Type")) << "the failed open replaced the chart";
}

// The larger value is 2147483647 * 4.19e298, or about 8.998e307, and still fits a double. The
// distance to its negative is about 1.7996e308, just above the largest double of about 1.7977e308.
TEST_F(ChartComtrade, TellsOfAndWritesNoRecordThatCouldNotBeReadBack) {
    // Values so large that the range between them is beyond any double, and so is the factor of an export.
    ASSERT_TRUE(
        Open(WriteRecord({"S,1,1997\r\n1,1A,0D\r\n1,IL1,,,A,4.19e298,0,0,-2147483647,2147483647,1,1,S\r\n"
                          "50\r\n1\r\n1000,2\r\n01/02/2003,10:00:00.0\r\n01/02/2003,10:00:00.0\r\nASCII\r\n",
                          "1,0,2147483647\r\n2,1000,-2147483647\r\n", ""})));
    const PopupWatcher user = AnswerDialogs(folder / "copy.cfg");
    EXPECT_FALSE(chart.Call<bool>("SaveComtrade", folder / "copy"));
    window.Send(WM_COMMAND, ID_SAVE_COMTRADE);
    // There is one message for two failed exports: the automation method only returns false, while
    // the menu command also tells the user.
    EXPECT_THAT(messages, ElementsAre("Speichern der Comtradedatei war nicht erfolgreich !"));
    for (const char* extension : {".cfg", ".dat", ".hdr"})
        EXPECT_FALSE(FileExists(folder / "copy" + extension)) << extension;
}

// A page script in cscript, outside this process, opens seven samples at 1 kHz and saves them in each form: every
// sample is written, the last one too, and reads back at its time within half a step; a rate of 0 is refused in the
// 1997 form too, where the configuration would not state it.
TEST_F(ChartComtrade, AScriptSavesEverySampleOfAnImportedRecord) {
    // The trigger comes 2 ms after the start, so the seven samples lie from -2 to 4 ms. With the
    // factor 0.5 the raw values 10 to 70 become 5 to 35.
    const std::string source = WriteRecord(
        {"S,1,1997\r\n2,1A,1D\r\n1,IL1,,,A,0.5,0,0,-32767,32767,1,1,S\r\n1,Trip,,,0\r\n50\r\n1\r\n1000,7\r\n"
         "01/02/2003,10:00:00.000000\r\n01/02/2003,10:00:00.002000\r\nASCII\r\n1.0\r\n",
         "1,0,10,0\r\n2,1000,20,0\r\n3,2000,30,1\r\n4,3000,40,1\r\n5,4000,50,0\r\n6,5000,60,0\r\n7,6000,70,1\r\n", ""},
        "source");
    // The order is that of the script's calls: the four forms of its loop, then the export with a
    // rate of 0.
    const std::vector<ExportChoice> choices = {{"1000", true, true, false},
                                               {"1000", true, true, true},
                                               {"1000", true, false, false},
                                               {"1000", true, false, true},
                                               {"0", false, true, false}};
    // Created before the script starts, as the script's first export already waits for an answer.
    const OtherProcessExportDialogs user(choices);
    const ProgramResult result = RunScript("js", R"(
        var chart = new ActiveXObject("ZYNCHART.ZYNChartCtrl.VZ40");
        var folder = ")" + InScript(folder / "") + R"(";
        WScript.Echo([chart.OpenComtrade(folder + "source.cfg"), chart.XBegin, chart.XEnd]);
        for (var form = 0; form < 4; ++form) {
            var saved = chart.SaveComtrade(folder + "copy" + form);
            var copy = new ActiveXObject("ZYNCHART.ZYNChartCtrl.VZ40");
            var opened = copy.OpenComtrade(folder + "copy" + form + ".cfg");
            var signal = copy.Diagram(1).Signals(0);
            var values = [];
            for (var x = 0; x <= 6; ++x)
                values.push(Math.round(signal.GetValue(copy.XBegin + x) * 100) / 100);
            WScript.Echo([saved, opened, copy.XEnd - copy.XBegin, values.join(" ")]);
        }
        WScript.Echo(String(chart.SaveComtrade(folder + "rate0")));)");
    // The first line gives the result and range of the import. Each of the next four tells whether
    // the save and the reopening worked, then the length in ms and the values. These are rounded
    // to two decimals, because the file stores scaled whole numbers.
    EXPECT_EQ(result.output,
              "true,-2,4\n"
              "true,true,6,5 10 15 20 25 30 35\n"
              "true,true,6,5 10 15 20 25 30 35\n"
              "true,true,6,5 10 15 20 25 30 35\n"
              "true,true,6,5 10 15 20 25 30 35\n"
              "false\n");
    EXPECT_EQ(user.Answered(), choices.size());
    EXPECT_THAT(ReadWholeFile(folder / "copy0.cfg").value_or(""), testing::HasSubstr("\r\n1000.000000,7\r\n"));
    // The seventh sample lies at 6000 microseconds. Its value 35 is the largest and takes the top
    // number 99998, as 99999 would mark it as missing.
    EXPECT_THAT(ReadWholeFile(folder / "copy0.dat").value_or(""),
                testing::EndsWith("\r\n0000000007,0000006000,00099998,1\r\n"));
    for (const char* extension : {".cfg", ".dat", ".hdr"})
        EXPECT_FALSE(FileExists(folder / "rate0" + extension)) << extension;
}

}  // namespace
