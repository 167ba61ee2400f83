/*
 * Draws text into an enhanced metafile and reads the text records back, so that the position of
 * each line can be compared without looking at pixels. Draw does the recording, and CollectText
 * receives the records one by one. The remaining tests check text measurement, brush styles and
 * rectangles directly.
 */
#include "chart/objects/Drawing.h"

#include <gmock/gmock.h>

#include "chart/objects/Rectangles.h"
#include "tools/testing/Desktop.h"

using testing::ElementsAre;
using testing::Pair;

namespace {

using DrawnTexts = std::vector<std::pair<std::string, CPoint>>;

// The list to fill travels in the LPARAM. offString counts bytes from the start of the record,
// hence the char pointer, and the text is taken by its length. Returning zero would end the
// enumeration early.
int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM texts) {
    if (record->iType == EMR_EXTTEXTOUTW) {
        const EMRTEXT& text = reinterpret_cast<const EMREXTTEXTOUTW*>(record)->emrtext;
        const auto* first = reinterpret_cast<const wchar_t*>(reinterpret_cast<const char*>(record) + text.offString);
        reinterpret_cast<DrawnTexts*>(texts)->emplace_back(std::string(first, first + text.nChars),
                                                           CPoint{text.ptlReference.x, text.ptlReference.y});
    }
    return TRUE;
}

class Drawing : public testing::Test {
protected:
    DrawnTexts Draw(std::string_view text, LineStacking stacking = LineStacking::Downward) const {
        CEnhMetafileDC recorder(screen.Handle(), "");
        // Top is above bottom, so Y grows upwards and the centre is (100, 50).
        DrawMultiLineText(recorder, text, {0, 100, 200, 0}, stacking);
        DrawnTexts texts;
        // The closed metafile is a temporary that lives until the end of this statement, long
        // enough for the enumeration.
        EnumEnhMetaFile(nullptr, recorder.Close().get(), CollectText, &texts, nullptr);
        return texts;
    }

    CClientDC screen{nullptr};
    // Must follow screen, which its initialiser uses.
    int height = screen.GetTextExtent("a").cy;
};

}  // namespace

TEST_F(Drawing, MeasuresEveryLine) {
    // The extent is a tenth wider than the longest line. A trailing line break counts as a further
    // line, but text of nothing but breaks has no extent.
    const int width = screen.GetTextExtent("abcd").cx * 11 / 10;
    EXPECT_EQ(GetMultiLineTextExtent(screen, "ab\r\nabcd"), (CSize{width, 2 * height}));
    EXPECT_EQ(GetMultiLineTextExtent(screen, "abcd\r\n"), (CSize{width, 2 * height}));
    EXPECT_EQ(GetMultiLineTextExtent(screen, "\n\n"), CSize());
}

TEST_F(Drawing, CentresLinesInEachDirection) {
    // A tab becomes a space and a lone carriage return breaks the line. Two lines fill 50 - height
    // to 50 + height, so their tops are at 50 + height and 50.
    EXPECT_THAT(Draw("a\tb\rcd"), ElementsAre(Pair("a b", CPoint{100, 50 + height}), Pair("cd", CPoint{100, 50})));
    EXPECT_THAT(Draw("a\r\nb", LineStacking::LeftToRight),
                ElementsAre(Pair("a", CPoint{100 - height, 50}), Pair("b", CPoint{100, 50})));
    EXPECT_THAT(Draw("a\r\nb", LineStacking::RightToLeft),
                ElementsAre(Pair("a", CPoint{100 + height, 50}), Pair("b", CPoint{100, 50})));
    // The empty last line draws nothing but takes up room, which lifts the text.
    EXPECT_THAT(Draw("raised\r\n"), ElementsAre(Pair("raised", CPoint{100, 50 + height})));
    EXPECT_THAT(Draw(""), testing::IsEmpty());
}

TEST(FillBrush, IsHatchedForStylesOneToSix) {
    for (const int style : {-1, 0, 7})
        EXPECT_EQ(DescribeFillBrush(style, kWhite).lbStyle, UINT{BS_SOLID});
    EXPECT_EQ(DescribeFillBrush(1, kWhite).lbHatch, ULONG_PTR{HS_BDIAGONAL});
    EXPECT_EQ(DescribeFillBrush(6, kWhite).lbHatch, ULONG_PTR{HS_VERTICAL});
}

TEST(Rectangles, MayHaveTheirEdgesInAnyOrder) {
    const CRect upward = {0, 10, 10, 0};
    // As with PtInRect, the lower edges belong to the rectangle and the upper ones do not.
    // Rectangles that merely share an edge do not intersect.
    EXPECT_TRUE(PtInRectNormalized({0, 0}, upward));
    EXPECT_FALSE(PtInRectNormalized({5, 10}, upward));
    EXPECT_TRUE(RectInRect({10, 0, 0, 10}, upward));
    EXPECT_FALSE(RectsIntersect({10, 10, 20, 0}, upward));
}
