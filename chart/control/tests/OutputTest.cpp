/*
 * Checks the ways the chart leaves the window: pages printed by the host, the whole control drawn
 * into a rectangle, and metafiles on the clipboard or handed over directly. Output is judged by
 * its pixels: metafiles are played into a bitmap, and the curve colours found there tell which
 * diagrams were drawn. Page tests first set the minimum heights and the page rectangle, from which
 * the control works out its page breaks. Several tests also compare the window before and after,
 * since output must not disturb what is on the screen.
 */
#include "chart/control/ChartResources.h"
#include "chart/control/tests/ChartFixture.h"
#include "platform/base/ScopedValue.h"
#include "tools/testing/TestPrinter.h"

namespace {

struct MetafileInfo {
    std::string description;
    CSize size;  ///< HIMETRIC
};

MetafileInfo InfoOf(HENHMETAFILE metafile) {
    // A metafile's description is two texts, each ending in a null character. The conversion to
    // std::string stops at the first, so just the application part is kept. The zeroed buffers
    // give an empty text and size 0 for a null handle.
    char description[64] = {};
    ENHMETAHEADER header{};
    GetEnhMetaFileDescriptionA(metafile, CountOf(description), description);
    GetEnhMetaFileHeader(metafile, sizeof header, &header);
    // The frame is given in hundredths of a millimetre, which is HIMETRIC already.
    return {description, {header.rclFrame.right - header.rclFrame.left, header.rclFrame.bottom - header.rclFrame.top}};
}

/// A metafile at five pixels to the millimetre, with a border.
class CPlayed : public CPicture {
public:
    // Delegates because the base needs the size of the bitmap before the metafile can be played
    // into it.
    explicit CPlayed(HENHMETAFILE metafile) : CPlayed(metafile, InfoOf(metafile).size) {}

private:
    // 100 units make a millimetre, so dividing by 20 leaves five pixels for it. A picture 12000
    // wide takes 600 pixels, plus 10 of border on either side.
    CPlayed(HENHMETAFILE metafile, CSize size) : CPicture(CSize{size.cx / 20 + 20, size.cy / 20 + 20}) {
        const RECT target = ToWin(Bounds().Inflated(-10, -10));
        PlayEnhMetaFile(DC().Handle(), metafile, &target);
    }
};

// The clipboard owns the handle it gives out, so a copy is made before the clipboard closes; the
// caller owns that copy. Empty when there is no metafile.
Unique<HENHMETAFILE> ClipboardPicture() {
    EXPECT_TRUE(OpenClipboard(nullptr));
    const ScopeExit close(CloseClipboard);
    const auto picture = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
    return Unique<HENHMETAFILE>(picture ? CopyEnhMetaFileA(picture, nullptr) : nullptr);
}

class ChartOutput : public ChartFixture {
protected:
    ChartOutput() {
        FillDiagrams(3);
        // Emptied before each test, so a picture left from an earlier one cannot pass for fresh
        // output.
        OpenClipboard(nullptr);
        EmptyClipboard();
        CloseClipboard();
    }

    void SetMinimumHeights(std::initializer_list<int> heights) const {
        int index = 0;
        for (const int height : heights)
            Diagram(index++).Put("MinimumHeight", height);
    }
    // Passes the start position in y and gets the end position back in it, so callers must set y
    // again before another count.
    int CountPages(CDC& dc, int& y) const { return chart.Call<int>("GetNumberPages", OpaqueArgument{dc.Handle()}, &y); }
    // Takes y by value: whatever the control writes back stays in this copy.
    void PrintPage(CDC& dc, int number, int y) const {
        chart.Call("PrintPage", OpaqueArgument{dc.Handle()}, number, &y);
    }
    // The handle travels as a 32-bit integer and is widened again here. The caller owns the
    // metafile, and zero gives an empty result.
    Unique<HENHMETAFILE> SelectionMetafile(double width) const {
        return Unique<HENHMETAFILE>(
            static_cast<HENHMETAFILE>(LongToHandle(chart.Call<int>("CopySelectionToEnhMetafile", width))));
    }
    /// The indexes of the diagrams whose curves are in the picture.
    static std::string CurvesIn(const CPicture& picture) {
        std::string curves;
        for (int index = 0; index < 3; ++index)
            curves += picture.CountPixels(CurveColor(index)) > 0 ? std::to_string(index) : "";
        return curves;
    }
};

}  // namespace

TEST_F(ChartOutput, PagesKeepDiagramsWholeUprightAndTrueToSize) {
    // Heights are in tenths of a millimetre. Starting 300 down a page of 2700 leaves 2400: two
    // diagrams of 1500 do not fit together, but 1500 + 500 do, hence page one with diagram 0 and
    // page two with 1 and 2.
    SetMinimumHeights({1500, 1500, 500});
    chart.Call("SetPageRect", 0, 0, 1900, -2700);
    const auto print = [&](CPicture& page, int number) {
        page.DC().SetMapMode(MM_LOMETRIC);
        PrintPage(page.DC(), number, -300);
        EXPECT_EQ(GetMapMode(page.DC().Handle()), MM_LOMETRIC);
        return CurvesIn(page);
    };
    constexpr CSize kSheet = {1000, 1400};
    CPicture none(kSheet);
    CPicture first(kSheet);
    CPicture second(kSheet);
    // Pages are numbered from 1, so 0 and 3 lie outside the two pages and must leave the sheet
    // white.
    EXPECT_EQ(print(none, 0) + print(none, 3), "");
    EXPECT_EQ(none.CountPixels(kWhite), kSheet.cx * kSheet.cy);
    EXPECT_EQ(print(first, 1), "0");
    EXPECT_EQ(print(second, 2), "12");

    int y = -300;
    EXPECT_EQ(CountPages(second.DC(), y), 2);
    const CRect lastInk = second.DC().DPtoLP(second.BoundsOf(CurveColor(2)));
    // In this mapping mode y grows upwards, so the last curve must end above the returned
    // position, by less than 10 mm.
    EXPECT_GT(lastInk.bottom, y);
    EXPECT_LT(lastInk.bottom, y + 100) << "the legend of the last diagram";
    // These are pixels again, where y grows downwards: diagram 1 stands above diagram 2.
    EXPECT_LT(second.BoundsOf(CurveColor(1)).bottom, second.BoundsOf(CurveColor(2)).top);

    Diagram(0).Put("Legend", false);
    CPicture bare(kSheet);
    print(bare, 1);
    const CRect curve = bare.DC().DPtoLP(bare.BoundsOf(CurveColor(0)));
    // 1500 * 0.8 = 1200 tenths of a millimetre: the size on paper follows MinimumHeight and not
    // the pixels of the device.
    EXPECT_NEAR(curve.top - curve.bottom, 1500 * 0.8, 15);
    EXPECT_LT(curve.top, -300 - 150);
}

TEST_F(ChartOutput, PrintsTheSelectionAndNothingWithoutDiagrams) {
    SetMinimumHeights({2000, 2000, 2000});
    CPicture page(CSize{1000, 1400});
    page.DC().SetMapMode(MM_LOMETRIC);
    int y = 0;
    EXPECT_EQ(CountPages(page.DC(), y), 4) << "before SetPageRect nothing fits";
    chart.Call("SetPageRect", 0, 0, 1900, -2700);
    Diagram(1).Put("Selected", true);
    chart.Call("CalculateHeight");
    // The assignment resets y and passes it on as the variable itself, which the call then
    // overwrites.
    EXPECT_EQ(CountPages(page.DC(), y = 0), 1);
    PrintPage(page.DC(), 1, 0);
    EXPECT_EQ(CurvesIn(page), "1");
    chart.Put("PrintSelection", false);
    // Without the restriction to the selection all three count again, and 2000 of 2700 leaves room
    // for one on a page.
    EXPECT_EQ(CountPages(page.DC(), y = 0), 3);

    for (int index = 0; index < 3; ++index)
        Diagram(index).Put("Enable", false);
    // An odd start value shows that y is left alone when there is nothing to print.
    EXPECT_EQ(CountPages(page.DC(), y = -7), 0);
    EXPECT_EQ(y, -7);
    EXPECT_FALSE(SelectionMetafile(10));
}

TEST_F(ChartOutput, PrintsToPostScriptAndLeavesTheWindowAsItWas) {
    chart.Put("CursorBarEnabled", true);
    SetMinimumHeights({1100, 1100, 500});
    const CPicture before = Screenshot();
    const TestPrinter printer("control-pages");
    {
        // The block ends the job and then the context before the printer's output is read.
        COwnedDC dc(printer.CreateContext());
        TestPrintJob job(dc);
        chart.Call("SetPageRect", 200, -100, 1900, -2700);
        // The page offers 2700 - 600 = 2100 below the start. The first two diagrams need 2200, so
        // the second moves to page two, where 1100 + 500 fit.
        for (const int number : {1, 2}) {
            job.PrintPage([&] {
                // Restores the mapping mode, because PrintCtrl below expects device units.
                const SavedDC saved(dc);
                dc.SetMapMode(MM_LOMETRIC);
                dc.Rectangle({200, -100, 1900, -2700});
                int y = -600;
                EXPECT_EQ(CountPages(dc, y), 2);
                PrintPage(dc, number, -600);
            });
        }
        job.PrintPage([&] { chart.Call("PrintCtrl", OpaqueArgument{dc.Handle()}, 400, 400, 4400, 4400); });
    }
    EXPECT_EQ(printer.CountPages(), 3);
    EXPECT_THAT(printer.Output(), testing::HasSubstr("0.47 0.55 0.12 setrgbcolor")) << "the last curve";
    EXPECT_TRUE(Screenshot() == before);
}

TEST_F(ChartOutput, PrintCtrlFitsEverythingIntoTheRectangle) {
    SetMinimumHeights({2000, 2000, 2000});
    CPicture picture(CSize{600, 600});
    chart.Call("PrintCtrl", OpaqueArgument{picture.DC().Handle()}, 100, 50, 500, 550);
    EXPECT_EQ(CurvesIn(picture), "012");
    // White in the whole picture less white in the rectangle is the white outside it. It must
    // equal the whole outer area, 360000 - 200000 = 160000 pixels, so nothing was drawn beyond the
    // rectangle.
    EXPECT_EQ(picture.CountPixels(kWhite) - picture.CountPixels(kWhite, {100, 50, 500, 550}), 600 * 600 - 400 * 500);
    EXPECT_EQ(Diagram(0).Get<int>("MinimumHeight"), 2000);
}

TEST_F(ChartOutput, DrawsNothingOutsideTheClippingOfTheHost) {
    CPicture picture(CSize{600, 600});
    picture.DC().IntersectClipRect({0, 0, 600, 300});
    chart.Call("PrintCtrl", OpaqueArgument{picture.DC().Handle()}, 0, 0, 600, 600);
    // The clip leaves the upper 300 rows, and the curve of the last diagram lies entirely below
    // them.
    EXPECT_EQ(CurvesIn(picture), "01");
    EXPECT_EQ(picture.CountPixels(kWhite, {0, 300, 600, 600}), 600 * 300);
}

TEST_F(ChartOutput, CopiesThePictureInTheSizeAskedFor) {
    const CPicture before = Screenshot();
    chart.Call("CopyToClipboard", 16, 12);
    const auto picture = ClipboardPicture();
    ASSERT_TRUE(picture);
    const MetafileInfo info = InfoOf(picture.get());
    EXPECT_EQ(info.description, "ZYNChart-Graphics");
    // Sizes are asked for in centimetres, and one has 1000 HIMETRIC units: 16 gives 16000.
    EXPECT_NEAR(info.size.cx, 16000, 30);
    EXPECT_NEAR(info.size.cy, 12000, 30);
    const CPlayed played(picture.get());
    SaveSnapshot(played, "control-clipboard");
    EXPECT_EQ(CurvesIn(played), "012");
    EXPECT_TRUE(Screenshot() == before);

    // Zero asks for the size that the window has at the moment.
    chart.Call("CopyToClipboard", 0, 0);
    EXPECT_NEAR(InfoOf(ClipboardPicture().get()).size.cx, PixelsToHimetric(window.GetClientRect().Size()).cx, 130);
}

// A timer procedure must be a __stdcall function, which a lambda cannot become on i686.
static void CALLBACK ConfirmLater(HWND dialog, UINT, UINT_PTR, DWORD) {
    PostCommand(CWindow(dialog), IDOK);
}

TEST_F(ChartOutput, TheDialogAsksForASizeWithinLimits) {
    {
        const PopupWatcher cancel([&](CWindow dialog) {
            // Lets the dialog paint itself before its picture is taken.
            PumpMessages();
            SaveSnapshot(CPicture(dialog), "control-export-dialog");
            EXPECT_EQ(dialog.Item(IDC_METAFILE_WIDTH).GetText(), "20.7") << "783 pixels beside the scroll bar";
            PostCommand(dialog, IDCANCEL);
        });
        window.Send(WM_COMMAND, ID_COPY_TO_CLIPBOARD);
        EXPECT_EQ(cancel.Count(), 1);
        EXPECT_FALSE(ClipboardPicture());
    }
    CWindow asking;
    // Called for the dialog first and then for the complaint. The first call remembers the dialog
    // and confirms it as it stands. The second dismisses the complaint, enters 30 and confirms the
    // dialog by a timer, once the complaint has had time to close.
    const PopupWatcher user([&](CWindow popup) {
        if (asking.HasWindow()) {
            PostCommand(popup, IDOK);
            asking.Item(IDC_METAFILE_WIDTH).SetText("30");
            SetTimer(asking.Handle(), 1, 300, ConfirmLater);
        } else {
            PostCommand(asking = popup, IDOK);
        }
    });
    // Negative sizes bring up the dialog instead of copying at once.
    chart.Call("CopyToClipboard", -31, -20);
    EXPECT_EQ(user.Count(), 2) << "the dialog and its complaint";
    EXPECT_NEAR(InfoOf(ClipboardPicture().get()).size.cx, 30000, 30);
}

TEST_F(ChartOutput, SelectedDiagramsKeepTheirSize) {
    const TestPrinter reference("control-reference");
    const auto all = SelectionMetafile(12);
    Diagram(0).Put("Selected", true);
    Diagram(2).Put("Selected", true);
    chart.Call("CopySelectionToClipboard", 12);
    const auto two = ClipboardPicture();
    ASSERT_TRUE(all && two);
    EXPECT_EQ(InfoOf(two.get()).description, "ZYNGraphics");
    EXPECT_NEAR(InfoOf(two.get()).size.cx, 12000, 30);
    // Two of three diagrams at unchanged size take about two thirds of the height, so less than
    // three quarters.
    EXPECT_LT(InfoOf(two.get()).size.cy, InfoOf(all.get()).size.cy * 3 / 4);

    const CPlayed played(two.get());
    SaveSnapshot(played, "control-selection-metafile");
    EXPECT_EQ(CurvesIn(played), "02");
    EXPECT_NEAR(played.BoundsOf(CurveColor(2)).Height(), CPlayed(all.get()).BoundsOf(CurveColor(2)).Height(), 2);
    EXPECT_LT(played.BoundsOf(CurveColor(2)).bottom, played.Bounds().bottom - 10);
}

TEST_F(ChartOutput, OneDiagramGoesInBothFormats) {
    Diagram(2).Put("Enable", false);
    // Neither -1 nor 3 names a diagram, and 2 is disabled; none of them may put anything on the
    // clipboard.
    for (const int index : {-1, 2, 3})
        chart.Call("CopyDiagramToClipboard", index);
    EXPECT_FALSE(ClipboardPicture());

    Diagram(0).Put("Selected", true);
    Diagram(0).Put("SignalSelected", 0, true);
    chart.Call("CopyDiagramToClipboard", 1);
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
    // Enumerating needs an open clipboard, so 0 shows that this thread has closed it. The window
    // check above does not suffice, as it is also null for a clipboard opened without a window.
    EXPECT_EQ(EnumClipboardFormats(0), 0u) << "closed";
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_METAFILEPICT));
    EXPECT_EQ(CurvesIn(CPlayed(ClipboardPicture().get())), "1");
    // Copying diagram 1 must leave the user's own selection as it was.
    EXPECT_TRUE(Diagram(0).Get<bool>("Selected") && !Diagram(1).Get<bool>("Selected"));
    EXPECT_FALSE(Diagram(0).Get<bool>("SignalSelected", 0));
}
