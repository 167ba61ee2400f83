#include "framework/desktop/PDProgressDlg.h"
#include "framework/desktop/tests/TestProgram.h"

TEST(ProgressDialog, ReportsCancellingOnceAndGivesItsOwnerBack) {
    TestWindow owner;
    CWnd pane;
    pane.Create({.parent = owner.Handle()});
    CPDProgressDlg dialog;
    dialog.SetRange(1000, 101000);
    dialog.SetStep(20000);
    ASSERT_TRUE(dialog.Create(pane.Handle()));
    EXPECT_FALSE(IsWindowEnabled(owner.Handle()));
    EXPECT_EQ(dialog.GetText(), "Fortschritt...");

    EXPECT_EQ(dialog.StepIt(), 1000);
    EXPECT_EQ(dialog.OffsetPos(50000), 21000);
    EXPECT_EQ(dialog.SetPos(61000), 71000);
    PostCommand(dialog, IDOK);
    EXPECT_FALSE(dialog.CheckCancelButton());
    Snapshot(dialog, "progress-dialog");

    PostCommand(dialog, IDCANCEL);
    dialog.Item(IDCANCEL).Post(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_TRUE(dialog.CheckCancelButton());
    EXPECT_FALSE(dialog.CheckCancelButton());
    const ScopedKeys enter{VK_RETURN};
    dialog.Item(IDCANCEL).Post(WM_KEYDOWN, VK_RETURN);
    EXPECT_FALSE(dialog.CheckCancelButton());
    EXPECT_TRUE(dialog.HasWindow());

    dialog.DestroyWindow();
    EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
}

TEST(ProgressDialog, LeavesTheOwnerAsItFoundIt) {
    TestWindow owner;
    for (const bool enabled : {true, false}) {
        owner.Enable(enabled);
        {
            CPDProgressDlg dialog(IDS_READING);
            ASSERT_TRUE(dialog.Create(owner.Handle()));
            EXPECT_EQ(dialog.GetText(), "Reading");
        }
        EXPECT_EQ(IsWindowEnabled(owner.Handle()) != FALSE, enabled);
    }
}

TEST(ProgressDialog, LeavesTheQuitMessageInTheQueue) {
    CPDProgressDlg dialog;
    ASSERT_TRUE(dialog.Create(nullptr));
    PostQuitMessage(7);
    dialog.StepIt();
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    EXPECT_EQ(message.wParam, 7u);
}
