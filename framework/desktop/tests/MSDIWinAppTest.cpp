#include "framework/desktop/MSDIWinApp.h"

#include <dlgs.h>

#include <clocale>

#include "framework/desktop/MSDIViewFrame.h"
#include "framework/desktop/tests/TestProgram.h"
#include "platform/base/Files.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/win/Registry.h"
#include "tools/testing/TestPrinter.h"

namespace {

constexpr char kClosingPrompt[] = "Das Dokument wird geschlossen. M\366chten Sie vorher sichern?";

class OneDocumentApp : public testing::Test {
protected:
    OneDocumentApp() {
        app.AddDocumentTemplate(IDR_CURVES, kFaultDocument, kCurveView, frameClass);
        app.AddDocumentTemplate(IDR_TABLE, kFaultDocument, kTableView, frameClass);
        frame.Send(WM_COMMAND, ID_FILE_NEW);
    }
    ~OneDocumentApp() override { std::setlocale(LC_ALL, "C"); }

    CFaultDocument* Document() const { return dynamic_cast<CFaultDocument*>(app.GetDocument()); }

    /// The texts of the message boxes that the action showed. They get the answers in turn.
    static std::vector<std::string> Answering(std::vector<int> answers, const std::function<void()>& action) {
        std::vector<std::string> texts;
        const PopupWatcher user([&](CWindow box) {
            PostCommand(box, IsValidIndex(answers, texts.size()) ? answers[texts.size()] : IDCANCEL);
            texts.push_back(MessageText(box));
        });
        action();
        return texts;
    }

    const CFrameClass frameClass = CFrameClass::Of<CMSDIViewFrame>();
    TempFolder folder;
    CMSDIWinApp app;
    CMDIFrameWnd& frame = ShowMainFrame<CMDIFrameWnd>(app);
};

}  // namespace

TEST_F(OneDocumentApp, ShowsEachKindOfViewOnce) {
    CMDIChildWnd* curves = frame.MDIGetActive();
    ASSERT_TRUE(curves && Document());
    EXPECT_EQ(curves->GetText(), "Fault1:Curves");
    EXPECT_EQ(frame.GetText(), "Analyser - Fault1");
    EXPECT_EQ(app.AddDocumentTemplate(IDR_NOTES, kFaultDocument, kCurveView, frameClass), app.GetFirstDocTemplate());
    EXPECT_EQ(app.CreateOrActivateFrame(kNotesView, Document()), nullptr);

    CMDIChildWnd* table = app.CreateOrActivateFrame(kTableView, Document());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetText(), "Table");
    table->Move({300, 200, 700, 500});
    EXPECT_EQ(table->GetText(), "Fault1:Table");
    EXPECT_EQ(app.GetView(kTableView)->GetDocument(), Document());
    EXPECT_EQ(GetFocus(), app.GetView(kTableView)->Handle());
    EXPECT_EQ(GetMenu(frame.Handle()), app.GetFirstDocTemplate()->GetSharedMenu());
    Settle();
    const CPicture picture = Snapshot(frame, "mdi-views");
    EXPECT_GT(picture.CountPixels(CCurveView::kFill), 10000);
    EXPECT_GT(picture.CountPixels(CTableView::kFill), 10000);

    EXPECT_EQ(app.CreateOrActivateFrame(kCurveView, Document()), nullptr);
    EXPECT_EQ(frame.MDIGetActive(), curves);
    curves->Show(SW_MAXIMIZE);
    EXPECT_EQ(frame.GetText(), "Analyser - [Fault1:Curves]");
}

TEST_F(OneDocumentApp, AsksOnceBeforeTheLastViewCloses) {
    const auto close = [this] { frame.MDIGetActive()->Send(WM_CLOSE); };
    app.CreateOrActivateFrame(kTableView, Document());
    frame.Send(WM_COMMAND, ID_MARK);
    EXPECT_TRUE(Answering({}, close).empty());
    Settle();
    {
        const PopupWatcher user([&](CWindow box) {
            RedrawWindow(box.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            Snapshot(box, "mdi-closing-prompt");
            PostCommand(box, IDCANCEL);
        });
        close();
    }
    ASSERT_TRUE(Document());

    Document()->SetPathName(folder / "missing\\a.flt");
    EXPECT_EQ(Answering({IDYES, IDOK}, close).size(), 2u);
    ASSERT_TRUE(Document()) << "The save failed.";

    EXPECT_EQ(Answering({IDNO}, close), std::vector<std::string>{kClosingPrompt});
    Settle();
    EXPECT_FALSE(Document() || frame.MDIGetActive());
    EXPECT_EQ(frame.GetText(), "Analyser");
    EXPECT_EQ(GetMenuItemCount(GetMenu(frame.Handle())), 1);
}

TEST_F(OneDocumentApp, SavesOnClosingAndOpensTheRecentFile) {
    const std::string path = folder / "a.flt";
    app.CreateOrActivateFrame(kTableView, Document());
    frame.Send(WM_COMMAND, ID_MARK);
    Document()->SetPathName(path);
    Answering({IDCANCEL}, [this] { EXPECT_FALSE(app.CloseDocument()); });
    Answering({IDYES}, [this] { EXPECT_TRUE(app.CloseDocument()); });
    EXPECT_TRUE(frame.GetChildArea().Children().empty());

    const HMENU fileMenu = GetSubMenu(GetMenu(frame.Handle()), 0);
    frame.Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(fileMenu));
    char item[MAX_PATH] = {};
    GetMenuStringA(fileMenu, ID_FILE_MRU_FIRST, item, CountOf(item), MF_BYCOMMAND);
    EXPECT_EQ(item, "&1 " + path);

    frame.Send(WM_COMMAND, ID_FILE_MRU_FIRST);
    ASSERT_TRUE(Document());
    EXPECT_EQ(Document()->Marks(), 1);
    EXPECT_FALSE(app.OnCommand(ID_FILE_MRU_FIRST));
    EXPECT_EQ(app.OpenDocumentFile(path), Document());
    EXPECT_EQ(frame.GetChildArea().Children().size(), 1u);

    Answering({IDNO}, [this] { app.CloseDocument(); });
    ASSERT_TRUE(WriteWholeFile(path, "x"));
    EXPECT_EQ(Answering({IDOK}, [this] { frame.Send(WM_COMMAND, ID_FILE_MRU_FIRST); }).size(), 1u);
    EXPECT_EQ(app.GetRecentFiles().At(0), "");
    EXPECT_EQ(app.OpenDocumentFile({})->GetTitle(), "Fault1");
}

TEST_F(OneDocumentApp, OpensTheFileThatTheUserChooses) {
    const std::string path = folder / "b.flt";
    ASSERT_TRUE(WriteWholeFile(path, std::string("\7\0\0\0", 4)));
    Document()->OnCloseDocument();
    const PopupWatcher user([&](CWindow dialog) {
        EXPECT_EQ(dialog.GetText(), "Open a fault");
        (dialog.Item(cmb13).HasWindow() ? dialog.Item(cmb13) : dialog.Item(edt1)).SetText(path);
        PostCommand(dialog, IDOK);
    });
    frame.Send(WM_COMMAND, ID_FILE_OPEN);
    ASSERT_TRUE(Document());
    EXPECT_EQ(Document()->Marks(), 7);
    EXPECT_EQ(frame.MDIGetActive()->GetText(), "b.flt:Curves");
}

TEST_F(OneDocumentApp, KeepsThePrinterSetup) {
    const TestPrinter printer("printer-setup");
    const PopupWatcher user([](CWindow dialog) { PostCommand(dialog, IDOK); });
    frame.Send(WM_COMMAND, ID_FILE_PRINT_SETUP);
    EXPECT_TRUE(app.GetDevMode() && app.GetDevNames());
}

TEST_F(OneDocumentApp, RunsWithAcceleratorsUntilTheMainFrameCloses) {
    app.CreateOrActivateFrame(kTableView, Document());
    CWindow(GetFocus()).Post(WM_KEYDOWN, VK_F2);
    frame.Post(WM_CLOSE);
    EXPECT_EQ(Answering({IDNO}, [this] { app.Run(); }), std::vector<std::string>{"Save changes to Fault1?"});
    EXPECT_FALSE(app.GetMainFrame() || Document());
}

TEST(RecentFileList, KeepsTheLatestInTheRegistry) {
    const std::string key = "Software\\VeldaRecentFileTest";
    CRecentFileList written;
    written.StoreIn(key);
    for (const char* path : {"a", "b", "A"})
        written.Add(path);
    CRecentFileList read;
    read.StoreIn(key);
    EXPECT_EQ(read.At(0) + "," + read.At(1) + "," + read.At(2), "A,b,");
    DeleteRegistryKey(HKEY_CURRENT_USER, key);
}
