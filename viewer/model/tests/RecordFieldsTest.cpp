/*
 * Checks the texts a record gives for its information page and for single fields looked up by key.
 * The fixture loads a sample earth fault, and each test then supplies settings through the header
 * text or LoadSettings before it asks for the text. In the result a label and its value are
 * separated by $$ and lines by a carriage return and line feed.
 */
#include "platform/base/Calendar.h"
#include "platform/base/Files.h"
#include "platform/base/tests/TempFolder.h"
#include "viewer/frame/language/tests/ScopedLanguage.h"
#include "viewer/model/tests/ViewerRecordTest.h"

namespace {

class RecordFieldsTest : public ViewerRecordTest {
protected:
    // The members below are initialized before this body runs, so fault is ready to be written and
    // loaded here.
    RecordFieldsTest() {
        EXPECT_TRUE(Load(WriteComtrade(fault)));
        record.SetFilename("http://host/a.cfg");
    }

    std::string Field(std::string_view key) const { return record.GetFieldValue(key, context); }

    const SampleRecord fault = MakeEarthFault();
    FieldContext context{"Title", "- 3 -", false};
};

}  // namespace

TEST_F(RecordFieldsTest, TheBuiltInInformationHasSixLines) {
    // Without loaded settings there is no list of lines, hence no text. LoadSettings({}) then
    // brings in the built-in one, as the header text is no settings document.
    EXPECT_EQ(record.GetInfoText(context, false), "");
    record.SetHDRFile("one\r\ntwo");
    record.LoadSettings({});
    const std::string text = record.GetInfoText(context, true);
    EXPECT_EQ(text, "Station name:$$Northfield 110 kV\r\nURL:$$http://host/a.cfg\r\nStart time:$$" +
                        WithSecondFraction(FormatCivilTime(fault.start.civil, "%x / %X"), ".589") +
                        "\r\nSamplerate:$$2000 Hz\r\nDisplay type:$$secondary\r\nComment:$$one\r\ntwo");
}

TEST_F(RecordFieldsTest, ASetWithoutHeaderFileHasNoComment) {
    const TempFolder folder;
    const ComtradeFiles files = WriteComtrade(fault);
    ASSERT_TRUE(WriteWholeFile(folder / "a.CFG", files.cfg));
    ASSERT_TRUE(WriteWholeFile(folder / "a.DAT", files.dat));
    // Saved and opened again, as the viewer does before it starts the analysis program.
    for (int round = 0; round < 3; ++round) {
        // From the second round on, this reads what SaveComtrade wrote in the round before, so a
        // comment made up while saving would show up in the text below.
        ASSERT_TRUE(record.Load([&](CRecordBase& fresh) { return fresh.OpenComtrade(folder / "a", ""); }));
        ASSERT_TRUE(record.SaveComtrade(folder / "a.cfg"));
    }
    record.LoadSettings({});
    EXPECT_THAT(record.GetInfoText(context, false), testing::EndsWith("\r\nComment:$$"));
    EXPECT_EQ(ReadWholeFile(folder / "a.HDR"), "");
}

TEST_F(RecordFieldsTest, KeysAreTakenInAnyLetterCase) {
    context.showPrimary = true;
    const std::string date = FormatCivilTime(fault.start.civil, "%x");
    const std::string time = FormatCivilTime(fault.start.civil, "%X");
    const std::pair<const char*, std::string> cases[] = {
        {"ApplicationTitle", "Title"},
        {"pagenumber", "- 3 -"},
        {"STATION", "Northfield 110 kV,Line 4"},
        {"stationid", "Line 4"},
        {"recordingdate", date},
        {"recordingtime", WithSecondFraction(time, ".589")},
        {"triggerdate", date},
        {"triggertime", WithSecondFraction(time, ".701")},
        {"triggerdatetime", date + " / " + WithSecondFraction(time, ".701")},
        {"displaytype", "primary"},
        {"printdatetime", ""},
        {"comment", ""},
    };
    // The print time is still unset here, so printdatetime is empty rather than a lone separator.
    for (const auto& [key, value] : cases)
        EXPECT_EQ(Field(key), value) << key;

    record.UpdatePrintTime();
    EXPECT_NE(Field("printdate"), "");
    EXPECT_EQ(Field("printdatetime"), Field("printdate") + " / " + Field("printtime"));
}

TEST_F(RecordFieldsTest, LinesAndFontComeFromTheInfopageItem) {
    UseSettings(R"(<infopage font-size="9" noprint="0">
        <line/>
        <line name="TriggerTime" customname="unused"/>
        <line name="hdr" field="stationid">unused</line>
        <line/>
        <other customname="unused"/>
        <line customname="Bay:">E01</line>
    </infopage>)");
    // The first empty line leaves no trace because nothing stands before it, while the second
    // gives a blank line. A known name supplies the label and beats customname, and a field beats
    // the text of the item.
    EXPECT_EQ(record.GetInfoText(context, false), "Trigger time:$$\r\n$$Line 4\r\n\r\nBay:$$E01");

    InfoFont font{"Arial", 12};
    // The font is filled in even though the text is empty. The item names no face, so the caller's
    // Arial stays and just the size changes from 12 to 9.
    EXPECT_EQ(record.GetInfoText(context, true, &font), "");
    EXPECT_EQ(font.face, "Arial");
    EXPECT_EQ(font.size, 9);
}

TEST_F(RecordFieldsTest, ADocumentThatQuotesItselfDoesNotFillTheMemory) {
    std::string lines;
    for (int i = 0; i < 5000; ++i)
        lines += R"(<line field="hdr"/>)";
    // Each line quotes the whole header text, which is this document. At 19 characters a line that
    // is about 95,000 characters quoted 5000 times, or 475 million without a limit.
    UseSettings("<infopage>" + lines + "</infopage>");
    EXPECT_LT(record.GetInfoText(context, false).size(), 20'000'000u);
}

TEST_F(RecordFieldsTest, ATranslatedRateFormatMustTakeOneNumber) {
    const std::pair<std::string, const char*> cases[] = {
        {"%+7.1f/s 100%%", "+2000.0/s 100%"},
        {"%g", "2000"},
        {"%s", "2000 Hz"},
        {"%f%n", "2000 Hz"},
        {"%f %f", "2000 Hz"},
        {"%*f", "2000 Hz"},
        {"%Lf", "2000 Hz"},
        {"%999999999f", "2000 Hz"},
        {"%f %", "2000 Hz"},
        {"Hz", "2000 Hz"},
    };
    // The format comes from a language text and is used on a single double, so anything that would
    // take another argument, such as %s, %n or a * width, falls back to the built-in format. So do
    // a huge width, a lone percent sign and a text without a number.
    for (const auto& [format, text] : cases) {
        const ScopedLanguage language("IDS_FORMAT_FREQ\t" + format + "\nIDS_PRINT_VIEW_SAMPLERATE\tAbtastrate:\n");
        EXPECT_EQ(Field("samplerate"), text) << format;
        EXPECT_EQ(CRecord::GetFieldLabel("samplerate"), "Abtastrate:");
    }
}
