#include <gtest/gtest.h>

#include "platform/base/tests/ScopedLocale.h"
#include "platform/win/Dialog.h"
#include "tools/testing/Desktop.h"
#include "tools/testing/TestPrinter.h"

namespace {

class CThrowingWindow : public CWnd {
public:
    bool refuseCreation = false;

private:
    bool OnCreate() override { return !refuseCreation; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_APP)
            throw std::runtime_error("from a handler");
        return message == WM_APP + 1 ? 17 : CWnd::WindowProc(message, wParam, lParam);
    }
};

class CWidthDialog : public CDialog {
public:
    static constexpr int kEdit = 10;

    CWidthDialog() : CDialog(1) {}

    double width = 2.5;

private:
    void DoDataExchange(CDataExchange& exchange) override {
        exchange.Text(kEdit, width);
        exchange.Range(width, 0, 30);
    }
};

}  // namespace

TEST(Window, ObjectAndWindowMayEndInEitherOrder) {
    auto parent = std::make_unique<TestWindow>();
    CThrowingWindow child;
    child.refuseCreation = true;
    EXPECT_FALSE(child.Create({.parent = parent->Handle()}));
    child.refuseCreation = false;
    ASSERT_TRUE(child.Create({.parent = parent->Handle()}));
    EXPECT_EQ(child.Send(WM_APP), 0);

    const HWND handle = parent->Handle();
    parent.reset();
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_FALSE(child.HasWindow());
}

TEST(Window, AForeignWindowIsGivenBack) {
    const CWindow foreign(CreateWindowA("STATIC", "text", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr));
    const LONG_PTR procedure = GetWindowLongPtrA(foreign.Handle(), GWLP_WNDPROC);
    {
        CThrowingWindow object;
        ASSERT_TRUE(object.SubclassWindow(foreign.Handle()));
        EXPECT_FALSE(CWnd().SubclassWindow(foreign.Handle()));
        EXPECT_EQ(foreign.Send(WM_APP + 1), 17);
        EXPECT_EQ(foreign.GetText(), "text");
    }
    EXPECT_EQ(GetWindowLongPtrA(foreign.Handle(), GWLP_WNDPROC), procedure);
    EXPECT_TRUE(DestroyWindow(foreign.Handle()));
}

TEST(Dialog, StaysOpenUntilItsEntriesAreValid) {
    const ScopedCommaLocale locale;
    CWidthDialog dialog;
    std::vector<std::string> messages;
    const PopupWatcher user([&](CWindow popup) {
        if (popup.Handle() == dialog.Handle()) {
            EXPECT_EQ(dialog.Item(CWidthDialog::kEdit).GetText(), "2,5");
            for (const char* entry : {"1x", "31", " 12,25"}) {
                dialog.Item(CWidthDialog::kEdit).SetText(entry);
                dialog.Send(WM_COMMAND, IDOK);
            }
        } else {
            messages.push_back(MessageText(popup));
            PostCommand(popup, IDOK);
        }
    });
    EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
    EXPECT_EQ(dialog.width, 12.25);
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Please enter a number.", "Please enter a number between 0 and 30."}));
}

TEST(DC, LengthsFollowThePrintersResolutionAndMapping) {
    const TestPrinter printer("platform-page");
    COwnedDC dc(printer.CreateContext());
    EXPECT_EQ(dc.HIMETRICtoLP({2540, -1270}), (CSize{600, -300}));
    dc.SetMapMode(MM_LOMETRIC);
    EXPECT_NEAR(dc.LPtoHIMETRIC({1000, -1000}).cy, -10000, 5);

    TestPrintJob(dc).PrintPage([&] { dc.TextOut({100, -100}, "Page"); });
    EXPECT_EQ(printer.CountPages(), 1);
}
