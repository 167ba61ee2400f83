#include "tools/testing/TestPrinter.h"
#include "viewer/tests/ViewerTest.h"

#include <dlgs.h>

namespace {

class Printing : public ViewerTest {
protected:
    /// The number of pages that reach the printer.
    int Print(
        const std::string& name, const std::function<void(CWindow dialog)>& choose = [](CWindow) {}) {
        const TestPrinter printer(name);
        const PopupWatcher dialogs([&](CWindow dialog) {
            choose(dialog);
            PostCommand(dialog, IDOK);
        });
        Command(ID_FILE_PRINT);
        EXPECT_EQ(dialogs.Count(), 1);
        return printer.CountPages();
    }

    void ShowFault(int analogChannels, const std::string& header) {
        SampleRecord fault = MakeEarthFault({.analogChannels = analogChannels});
        fault.header = header;
        ASSERT_TRUE(Show(fault));
    }

    static std::string Lines(int count) {
        std::string text;
        for (int line = 1; line <= count; ++line)
            text += "Line " + std::to_string(line) + " of the comment\r\n";
        return text;
    }
};

TEST_F(Printing, AShortRecordTakesOnePageAndLeavesTheScreenAsItWas) {
    ShowFault(4, MakeEarthFault().header);
    const CPicture before = Picture();
    EXPECT_EQ(Print("viewer-short"), 1);
    EXPECT_TRUE(Picture() == before);
}

TEST_F(Printing, ALongChartBeginsOnANewPageAfterMuchInformation) {
    ShowFault(9, Lines(18));
    EXPECT_EQ(Print("viewer-wrapped"), 3);
    Frame().SetWrap(70);
    EXPECT_EQ(Print("viewer-unwrapped"), 2);

    Frame().SetWrap(0);
    ShowFault(1, Lines(18));
    EXPECT_EQ(Print("viewer-fitting"), 1);
}

TEST_F(Printing, APageRangeEndsWithTheDocument) {
    ShowFault(8, Lines(80));
    const int all = Print("viewer-long");
    EXPECT_GE(all, 3);
    EXPECT_EQ(Print("viewer-range",
                    [](CWindow dialog) {
                        CheckRadioButton(dialog.Handle(), rad1, rad3, rad3);
                        dialog.Item(edt1).SetText("2");
                        dialog.Item(edt2).SetText("99");
                    }),
              all - 1);
}

TEST_F(Printing, TheSettingsLayThePageOut) {
    ShowFault(4, R"(<velda-plugin>
        <header>
          <part align="LEFT" font-face="Arial" font-size="14" font-style="bold"><text>Report of </text><field name="stationid"/></part>
          <part><text>A centred text that is much too long for the room that is left to it between the parts at the left and at the right</text></part>
          <part align="right" font-style="italic"><field name="printdate"/></part>
          <part align="right" font-style="underline"><field name="pagenumber"/></part>
        </header>
        <footer><part align="left"><text>One</text></part><part align="left"><text>Two</text></part><part><field name="url"/></part></footer>
        <infopage noprint="0"><line customname="Not printed:" field="hdr"/></infopage>
        <diagram singleheight="30"/></velda-plugin>)");
    EXPECT_EQ(Print("viewer-settings"), 1);
}

TEST_F(Printing, AbsurdFontsEndTheJob) {
    ShowFault(1, R"(<velda-plugin><header><part font-size="2000000000"><text>X</text></part></header></velda-plugin>)");
    EXPECT_EQ(Print("viewer-no-body"), 0);
    ShowFault(1, R"(<velda-plugin><infopage font-size="2000"><line>abc</line></infopage></velda-plugin>)");
    EXPECT_LT(Print("viewer-huge-font"), 10);
}

TEST_F(Printing, AnEmptyViewerPrintsAnEmptyPage) {
    EXPECT_EQ(Print("viewer-empty"), 1);
}

}  // namespace
