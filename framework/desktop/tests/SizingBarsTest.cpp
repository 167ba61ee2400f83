#include "framework/FrameworkResource.h"
#include "framework/desktop/SizingTabCtrlBar.h"
#include "framework/desktop/tests/TestProgram.h"

namespace {

constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC;
constexpr CSize kBarSize{160, 120};

class CMarkingFrame : public CMDIFrameWnd {
public:
    std::optional<CommandState> GetCommandState(int id) override {
        return id == ID_MARK ? std::optional(CommandState{.enabled = !m_marked}) : std::nullopt;
    }

protected:
    bool OnCommand(int id, int /*code*/, HWND /*control*/) override { return m_marked = id == ID_MARK; }

private:
    bool m_marked = false;
};

class CFailingView : public CDocumentView {
public:
    CFailingView() { throw std::bad_alloc(); }
};

class SizingBars : public testing::Test {
protected:
    SizingBars() {
        frame.EnableDocking(CBRS_ALIGN_ANY);
        Dock(bar, DockSide::Left);
        EXPECT_TRUE(bar.AddView("Curves", kCurveView) && bar.AddView("Table", kTableView));
        Settle();
    }

    void Dock(CSizingControlBar& another, DockSide side) {
        EXPECT_TRUE(another.Create(frame.Handle(), "Signals", kBarSize, 1, kBarStyle));
        another.EnableDocking(CBRS_ALIGN_ANY);
        frame.DockControlBar(another, side);
    }

    /// The middle of the sizing edge, on the screen.
    CPoint Edge() const {
        CRect rect = bar.GetWindowRect();
        return TakeStrip(rect, Opposite(*bar.GetDockSide()), {6, 6}).Center();
    }

    static CRect Outline() { return CWindow(FindWindowA("VeldaDockOutline", nullptr)).GetWindowRect(); }

    int Thickness() const { return bar.IsHorz() ? bar.GetWindowRect().Height() : bar.GetWindowRect().Width(); }

    void MovePointer(CPoint screen) const { SendMouse(bar, WM_MOUSEMOVE, bar.ToClient(screen), MK_LBUTTON); }

    void DropAt(CPoint screen) const {
        MovePointer(screen);
        SendMouse(bar, WM_LBUTTONUP, bar.ToClient(screen));
        Settle();
    }

    void DragEdge(CSize by) const {
        SendFrameMouse(bar, WM_NCLBUTTONDOWN, Edge());
        DropAt(Edge() + by);
    }

    std::string TabText(int index) const {
        char text[64] = {};
        TCITEMA tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = text;
        tab.cchTextMax = CountOf(text);
        bar.Item(IDC_VIEW_TABS).Send(TCM_GETITEMA, index, &tab);
        return text;
    }

    void ClickTab(int index) const {
        RECT tab{};
        bar.Item(IDC_VIEW_TABS).Send(TCM_GETITEMRECT, index, &tab);
        Click(bar.Item(IDC_VIEW_TABS), FromWin(tab).Center());
        Settle();
    }

    bool ShowsOnly(Color fill) const {
        const CPicture picture(bar);
        return std::ranges::all_of(std::array{CCurveView::kFill, CTableView::kFill, CNotesView::kFill},
                                   [&](Color color) { return (picture.CountPixels(color) > 0) == (color == fill); });
    }

    CWinApp app;
    CMDIFrameWnd& frame = ShowMainFrame<CMarkingFrame>(app);
    CSizingTabCtrlBar bar;
};

}  // namespace

TEST_F(SizingBars, ShareTheFrameWithTheChildArea) {
    CSizingTabCtrlBar top, right, bottom;
    for (const auto& [other, side] :
         {std::pair(&top, DockSide::Top), {&right, DockSide::Right}, {&bottom, DockSide::Bottom}}) {
        Dock(*other, side);
        other->AddView("Notes", kNotesView);
    }
    Settle();
    Snapshot(frame, "bars-docked");
    EXPECT_EQ(frame.GetChildArea().GetRectInParent(), frame.GetClientRect().Inflated(-kBarSize.cx, -kBarSize.cy));
    EXPECT_EQ(top.GetWindowRect().Width(), frame.GetClientRect().Width() + 4);
    EXPECT_EQ(right.GetBarStyle() & CBRS_BORDER_ANY, CBRS_BORDER_ANY & ~CBRS_BORDER_LEFT);

    frame.DockControlBar(bar, DockSide::Top, top.GetWindowRect().TopLeft());
    EXPECT_EQ(bar.GetWindowRect().bottom, top.GetWindowRect().top);
    top.DestroyWindow();
    Settle();
    EXPECT_EQ(frame.GetChildArea().GetRectInParent().TopLeft(), (CPoint{0, kBarSize.cy}));
}

TEST_F(SizingBars, AreSizedByTheirEdgeAtEachSide) {
    const std::pair<DockSide, CSize> inwards[] = {
        {DockSide::Top, {0, 30}}, {DockSide::Bottom, {0, -30}}, {DockSide::Left, {30, 0}}, {DockSide::Right, {-30, 0}}};
    for (const auto& [side, by] : inwards) {
        SCOPED_TRACE(static_cast<int>(side));
        frame.DockControlBar(bar, side);
        const int before = Thickness();
        DragEdge(by);
        EXPECT_EQ(Thickness(), before + 30);
        DragEdge({-20 * by.cx, -20 * by.cy});
        EXPECT_EQ(Thickness(), 32);
    }
}

TEST_F(SizingBars, KeepTheirSizeWhenTheDragIsInterrupted) {
    const CPicture before(frame);
    SendFrameMouse(bar, WM_NCLBUTTONDOWN, Edge());
    MovePointer(Edge() + CSize{-60, 0});
    EXPECT_LT(Snapshot(frame, "bar-tracker").CountPixels(CCurveView::kFill), before.CountPixels(CCurveView::kFill));
    ReleaseCapture();
    EXPECT_EQ(CPicture(frame), before);
    Settle();
    EXPECT_EQ(Thickness(), kBarSize.cx);
}

TEST_F(SizingBars, AreDraggedOffAndToAnotherSide) {
    Click(bar, {3, 3});
    EXPECT_EQ(bar.GetDockSide(), DockSide::Left);

    const CRect area = frame.GetChildArea().GetWindowRect();
    SendMouse(bar, WM_LBUTTONDOWN, {3, 3}, MK_LBUTTON);
    MovePointer(area.Center());
    Settle();
    const CRect outline = Outline();
    DropAt(area.Center());
    ASSERT_TRUE(bar.IsFloating());
    Snapshot(bar.Parent(), "bar-floating");
    EXPECT_EQ(bar.Parent().GetWindowRect(), outline);
    EXPECT_EQ(bar.GetClientRect().Size(), kBarSize) << "There is no edge.";
    EXPECT_EQ(frame.GetChildArea().GetRectInParent(), frame.GetClientRect());

    const CWindow floating = bar.Parent();
    EXPECT_EQ(floating.GetText(), "Signals");
    floating.Move(floating.GetWindowRect().Inflated(20, 10));
    const CRect floated = bar.GetWindowRect();
    EXPECT_EQ(floated.Size(), (CSize{kBarSize.cx + 40, kBarSize.cy + 20}));

    SendFrameMouse(floating, WM_NCLBUTTONDOWN, floated.TopLeft() + CSize{30, -8});
    const CPoint nearBottom{area.Center().x, area.bottom - 5};
    MovePointer(nearBottom);
    const CRect dockedOutline = Outline();
    DropAt(nearBottom);
    EXPECT_EQ(bar.Parent().GetWindowRect(), dockedOutline);
    EXPECT_TRUE(Outline().IsEmpty());
    EXPECT_EQ(bar.GetDockSide(), DockSide::Bottom);
    EXPECT_FALSE(IsWindowVisible(floating.Handle()));
    EXPECT_EQ(bar.GetClientRect().Height(), kBarSize.cy - 6);
    Snapshot(frame, "bar-docked-again");

    SendMouse(bar, WM_LBUTTONDBLCLK, {3, 3}, MK_LBUTTON);
    EXPECT_EQ(bar.GetWindowRect(), floated);
    floating.Send(WM_CLOSE);
    EXPECT_FALSE(IsWindowVisible(floating.Handle()));
    frame.ShowControlBar(bar, true);
    EXPECT_TRUE(IsWindowVisible(bar.Handle()));
    SendMouse(bar, WM_LBUTTONDBLCLK, {3, 3}, MK_LBUTTON);
    EXPECT_EQ(bar.GetDockSide(), DockSide::Bottom);
}

TEST_F(SizingBars, ConnectTheirControlsToTheFrame) {
    CSizingControlBar tools;
    Dock(tools, DockSide::Top);
    tools.SetBarStyle(tools.GetBarStyle() | CBRS_TOOLTIPS);
    frame.FloatControlBar(tools, {300, 300});
    CWnd button;
    button.Create({.className = "BUTTON", .rect = {5, 5, 60, 30}, .parent = tools.Handle(), .id = ID_MARK});
    Settle();
    EXPECT_EQ(CWindow(FindWindowA(TOOLTIPS_CLASSA, nullptr)).Send(TTM_GETTOOLCOUNT), 1);
    EXPECT_TRUE(IsWindowEnabled(button.Handle()));
    PostCommand(tools, ID_MARK);
    Settle();
    EXPECT_FALSE(IsWindowEnabled(button.Handle()));
}

TEST_F(SizingBars, SwitchViewsByTheirTabs) {
    EXPECT_TRUE(ShowsOnly(CCurveView::kFill));
    EXPECT_EQ(frame.GetActiveView(), bar.GetView(kCurveView));
    ClickTab(1);
    Snapshot(frame, "bar-tabs");
    EXPECT_TRUE(ShowsOnly(CTableView::kFill));
    EXPECT_EQ(frame.GetActiveView(), bar.GetView(1));
    EXPECT_EQ(GetFocus(), bar.GetView(1)->Handle());

    for (const int outside : {-2, -1, 2})
        bar.SetActiveView(outside);
    bar.SetActiveView(kNotesView);
    EXPECT_EQ(bar.GetActiveView(), bar.GetView(1));
    bar.SetActiveView(kCurveView);
    EXPECT_EQ(bar.Item(IDC_VIEW_TABS).Send(TCM_GETCURSEL), 0);
}

TEST_F(SizingBars, KeepTabsAndViewsInStep) {
    frame.DockControlBar(bar, DockSide::Top);
    EXPECT_FALSE(bar.AddView("Broken", CViewClass::Of<CFailingView>()));
    EXPECT_TRUE(bar.AddView(std::string(40, 'n'), kNotesView));
    EXPECT_EQ(TabText(2), std::string(31, 'n'));

    ClickTab(1);
    bar.RemoveView(0);
    EXPECT_EQ(TabText(0), "Table");
    EXPECT_EQ(bar.GetActiveView(), bar.GetView(kTableView));
    ClickTab(1);
    EXPECT_TRUE(ShowsOnly(CNotesView::kFill));

    bar.RemoveView(1);
    Settle();
    EXPECT_TRUE(ShowsOnly(CTableView::kFill));
    bar.RemoveView(0);
    EXPECT_FALSE(bar.GetActiveView() || frame.GetActiveView());
}
