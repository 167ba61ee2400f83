#include "framework/desktop/BrannowApp.h"
#include "framework/desktop/BrannowChildFrame.h"
#include "framework/desktop/BrannowMainFrame.h"
#include "framework/desktop/tests/TestProgram.h"

namespace {

class CAnalyserApp : public CBrannowApp {
public:
    CAnalyserApp() {
        Add(IDR_CURVES, kCurveView);
        Add(IDR_TABLE, kTableView);
        Add(IDR_NOTES, kNotesView);
    }

    CMultiDocTemplate* GetDocTemplate(const std::type_info& viewClass) override {
        for (const auto& docTemplate : GetDocTemplates()) {
            if (docTemplate->GetViewClass().Type() == viewClass)
                return docTemplate.get();
        }
        return nullptr;
    }

    void ShowHelp(UINT command, ULONG_PTR data) override { help.emplace_back(command, data); }

    std::vector<std::pair<UINT, ULONG_PTR>> help;

private:
    void Add(UINT resourceId, const CViewClass& viewClass) {
        AddDocTemplate(std::make_unique<CMultiDocTemplate>(resourceId, kFaultDocument,
                                                           CFrameClass::Of<CBrannowChildFrame>(), viewClass));
    }
};

/// Curves at the top left, the table below them, and notes at the right.
class TiledFrames : public testing::Test {
protected:
    TiledFrames() {
        curves->Move({0, 0, 400, area.bottom});
        notes = app.CreateOrActivateFrame(kNotesView, document);
        curves->Move({0, 0, 400, 250});
        table = app.CreateOrActivateFrame(kTableView, document);
        Settle();
    }

    /// On the screen: the fourth caption button from the right.
    static CPoint GapButton(CWindow child) {
        const CRect rect = child.GetWindowRect();
        return {rect.right - 63, rect.top + 12};
    }

    static CRect AroundGapButton(CWindow child) {
        const int width = child.GetWindowRect().Width();
        return {width - 69, 7, width - 58, 17};
    }

    static bool LooksEnabled(CWindow child) {
        return CPicture(child).CountPixels(GetSysColor(COLOR_BTNTEXT), AroundGapButton(child)) > 0;
    }

    CAnalyserApp app;
    CBrannowMainFrame& frame = ShowMainFrame<CBrannowMainFrame>(app);
    const CRect area = frame.GetChildArea().GetClientRect();
    CDocument* document = app.OpenDocumentFile({});
    CMDIChildWnd* curves = frame.MDIGetActive();
    CMDIChildWnd* notes = nullptr;
    CMDIChildWnd* table = nullptr;
};

}  // namespace

TEST_F(TiledFrames, OpenInTheGaps) {
    EXPECT_EQ(notes->GetRectInParent(), (CRect{400, 0, area.right, area.bottom}));
    EXPECT_EQ(table->GetRectInParent(), (CRect{0, 250, 400, area.bottom}));
    EXPECT_EQ(table->GetText(), "Fault1:Table");
    EXPECT_EQ(app.CreateOrActivateFrame(kNotesView, document), nullptr);
    EXPECT_EQ(frame.MDIGetActive(), notes);
    EXPECT_FALSE(LooksEnabled(*table));
}

TEST_F(TiledFrames, MoveIntoTheGapByTheirCaptionButton) {
    const CRect gap = table->GetRectInParent();
    const CRect aside{100, 300, 350, 450};
    table->Move(aside);
    Settle();
    Snapshot(frame, "gap-before");
    EXPECT_TRUE(LooksEnabled(*table));

    const CPicture released(*table);
    SendFrameMouse(*table, WM_NCLBUTTONDOWN, GapButton(*table));
    EXPECT_NE(Snapshot(*table, "gap-pressed"), released);
    SendMouse(*table, WM_MOUSEMOVE, {50, 50}, MK_LBUTTON);
    EXPECT_EQ(CPicture(*table), released);
    SendMouse(*table, WM_LBUTTONUP, {50, 50});
    SendFrameMouse(*table, WM_NCLBUTTONDBLCLK, GapButton(*table));
    EXPECT_EQ(table->GetRectInParent(), aside);

    SendFrameMouse(*table, WM_NCLBUTTONDOWN, GapButton(*table));
    SendMouse(*table, WM_LBUTTONUP, table->ToClient(GapButton(*table)));
    EXPECT_EQ(table->GetRectInParent(), gap);
    EXPECT_EQ(GetCapture(), nullptr);
    Settle();
    Snapshot(frame, "gap-after");
    EXPECT_FALSE(LooksEnabled(*table));

    notes->MDIDestroy();
    Settle();
    EXPECT_TRUE(LooksEnabled(*table));
    SendFrameMouse(*table, WM_NCRBUTTONDBLCLK, GapButton(*table));
    EXPECT_EQ(table->GetRectInParent(), (CRect{0, 250, area.right, area.bottom}));
}

TEST_F(TiledFrames, TakeTheirNeighboursAlongWithShift) {
    curves->Move({0, 0, 450, 250});
    EXPECT_EQ(notes->GetRectInParent().left, 400);
    curves->Move({0, 0, 400, 250});

    const ScopedKeys shift{VK_SHIFT};
    curves->Move({0, 0, 520, 250});
    curves->Move({0, 0, 520, 150});
    EXPECT_EQ(curves->GetRectInParent(), (CRect{0, 0, 520, 150}));
    EXPECT_EQ(notes->GetRectInParent(), (CRect{520, 0, area.right, area.bottom}));
    EXPECT_EQ(table->GetRectInParent(), (CRect{0, 150, 520, area.bottom}));
    Settle();
    Snapshot(frame, "linked-resize");
}

TEST_F(TiledFrames, ScaleWithTheMainFrameWithShift) {
    const CRect before = table->GetRectInParent();
    frame.Move({20, 20, 920, 720});
    EXPECT_EQ(table->GetRectInParent(), before);
    frame.Move({20, 20, 820, 620});

    const CSize old = frame.GetChildArea().GetWindowRect().Size();
    const ScopedKeys shift{VK_SHIFT};
    frame.Move({20, 20, 820 - old.cx / 2, 620 + old.cy / 2});
    EXPECT_EQ(curves->GetRectInParent(), (CRect{0, 0, 200, 375}));
    EXPECT_EQ(notes->GetRectInParent().left, 200);
    EXPECT_EQ(table->GetRectInParent().top, 375);
    Settle();
    Snapshot(frame, "scaled-children");
}

TEST_F(TiledFrames, HaveHelpTopics) {
    frame.Send(WM_COMMAND, ID_HELP_FINDER);
    frame.Send(WM_COMMAND, ID_HELP);
    frame.Send(WM_COMMAND, ID_CONTEXT_HELP);
    Click(frame, frame.ToClient(notes->GetWindowRect().Center()));
    EXPECT_EQ(app.help,
              (decltype(app.help){
                  {HELP_FINDER, 0}, {HELP_CONTEXT, 0x20000 + IDR_TABLE}, {HELP_CONTEXT, 0x20000 + IDR_NOTES}}));
}
