#include "platform/base/Files.h"
#include "platform/base/tests/TempFolder.h"
#include "tools/testing/ScopedImport.h"
#include "tools/testing/TestPrinter.h"
#include "viewer/tests/ViewerTest.h"

#include <cderr.h>
#include <commdlg.h>
#include <dlgs.h>

namespace {

constexpr char kViewerModule[] = "VeldaPlugInBase.dll";

class Printing : public ViewerTest {
protected:
    /// The number of pages that reach the printer.
    int Print(
        const std::string& name, const std::function<void(CWindow dialog)>& choose = [](CWindow) {}) {
        const TestPrinter printer(name);
        if (m_monochrome)
            printer.SwitchColourOff();
        const PopupWatcher dialogs([&](CWindow dialog) {
            choose(dialog);
            PostCommand(dialog, IDOK);
        });
        Command(ID_FILE_PRINT);
        EXPECT_EQ(dialogs.Count(), 1);
        m_output = printer.Output();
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

    bool m_monochrome = false;
    std::string m_output;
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

// Wine's dialog puts a range in order.
TEST_F(Printing, AFallingRangeIsPrintedBackwards) {
    ShowFault(8, Lines(80));
    const auto printRange = [&](const std::string& name, WORD from, WORD to) {
        static std::pair<WORD, WORD> range;
        range = {from, to};
        const ScopedImport dialog(
            kViewerModule, "PrintDlgA", +[](PRINTDLGA* request) WINAPI {
                const BOOL confirmed = PrintDlgA(request);
                request->Flags |= PD_PAGENUMS;
                std::tie(request->nFromPage, request->nToPage) = range;
                return confirmed;
            });
        EXPECT_EQ(Print(name), 2);
        // Only the first page has labels, and so a bold font.
        return m_output.find("Bold") < m_output.rfind("%%Page:");
    };
    EXPECT_TRUE(printRange("viewer-forwards", 1, 2));
    EXPECT_FALSE(printRange("viewer-backwards", 2, 1));
}

TEST_F(Printing, AStalePrinterIsDroppedAndTheDialogTriedOnceMore) {
    static int refusals, calls;
    static DWORD error;
    const ScopedImport dialog(
        kViewerModule, "PrintDlgA", +[](PRINTDLGA* request) WINAPI {
            if (request->Flags & PD_RETURNDEFAULT)
                return PrintDlgA(request);
            EXPECT_EQ(request->hDevNames != nullptr, ++calls == 1);
            return calls <= refusals ? FALSE : PrintDlgA(request);
        });
    const ScopedImport reason(
        kViewerModule, "CommDlgExtendedError", +[]() WINAPI { return error; });
    const PopupWatcher user([](CWindow window) { PostCommand(window, IDOK); });
    for (const auto& [given, refused, tries, pages] : {std::tuple(PDERR_PRINTERNOTFOUND, 1, 2, 1),
                                                       {PDERR_DEFAULTDIFFERENT, 99, 2, 0},
                                                       {PDERR_NODEFAULTPRN, 1, 1, 0}}) {
        const TestPrinter printer("viewer-retry");
        std::tie(error, refusals, calls) = std::tuple(given, refused, 0);
        Command(ID_FILE_PRINT);
        EXPECT_EQ(calls, tries) << given;
        EXPECT_EQ(printer.CountPages(), pages) << given;
    }
}

TEST_F(Printing, ManyBinarySignalsGoOnOverPages) {
    ASSERT_TRUE(Show(MakeEarthFault({.analogChannels = 1, .binaryChannels = 150})));
    Chart().Put("XEnd", 0.12);
    const CPicture before = Picture();
    EXPECT_EQ(Print("viewer-binaries"), 4);
    EXPECT_EQ(Chart().GetNumDiagrams(), 3);
    EXPECT_TRUE(Picture() == before);
}

TEST_F(Printing, WithoutColoursCurvesDifferByTheirDashes) {
    ShowFault(3, "");
    Command(ID_PHYSICAL_SORT);
    const CPicture before = Picture();
    const auto countDashedPens = [&] {
        int count = 0;
        for (auto at = m_output.find("] 0 setdash"); at != m_output.npos; at = m_output.find("] 0 setdash", at + 1))
            count += m_output[at - 1] != '[';
        return count;
    };
    Print("viewer-colour");
    const int inColour = countDashedPens();
    m_monochrome = true;
    Print("viewer-black");
    EXPECT_GT(countDashedPens(), inColour);
    EXPECT_TRUE(Picture() == before);
}

TEST_F(Printing, GoesToAFileUnderTheShortenedUrl) {
    const ComtradeFiles files = WriteComtrade(MakeEarthFault());
    ASSERT_TRUE(Frame().ParseStream(files.cfg, files.dat, "http://host/records/0123456789abcdef.cfg"));
    const TestPrinter printer("viewer-unused");
    const TempFolder folder;
    const PopupWatcher dialogs([&](CWindow dialog) {
        if (dialog.GetText() == "Print to File")
            return ChooseFile(dialog, folder / "pages");
        dialog.Item(chx1).Send(BM_SETCHECK, BST_CHECKED);
        PostCommand(dialog, IDOK);
    });
    Command(ID_FILE_PRINT);
    EXPECT_THAT(ReadWholeFile(folder / "pages.prn").value_or("").substr(0, 500),
                testing::ContainsRegex("http://host/records/0123456789a\\W"));
    EXPECT_EQ(printer.CountPages(), 0);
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
