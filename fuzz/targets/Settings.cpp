// An XML document, taken as itself, as the viewer's settings and as stw.xml; then a language file.

#include "fuzz/Fuzzer.h"
#include "fuzz/Input.h"
#include "fuzz/RecordUse.h"
#include "fuzz/Seeds.h"
#include "record/VDEWData.h"
#include "samples/ComtradeWriter.h"
#include "viewer/frame/language/LanguageTable.h"
#include "viewer/readers/ComtradeReader.h"

namespace {

// After a successful parse the tree is measured, reset, searched and written, and the written text
// is parsed once more. The outcome of that second parse does not change the result, but a
// CMyException from any of the steps turns it into false.
bool ParseAndWrite(std::string_view text) {
    CXML_Item root;
    try {
        if (!root.ParseString(text))
            return false;
        root.GetAllDataSize();
        root.ResetAllItems();
        CXML_Item::GetItemWithPath(&root, "infopage/line");
        CXML_Item().ParseString(root.GetAsXML());
        return true;
    } catch (const CMyException&) {
        return false;
    }
}

void LoadStandardChannels(std::string_view document) {
    // The table is static and outlives a single input, so it is emptied before the new document is
    // read into it.
    CVDEWData::Clear();
    CVDEWData::InitializeVDEWData(WriteScratchFile("stw.xml", document));
    // The flag alternates with the index: entries 0 and 2 ask with true, entries 1 and 3 with
    // false.
    for (int index = 0; index < CVDEWData::GetNumEntries(); ++index)
        CVDEWData::GetChannelAxisName(CVDEWData::GetEntry(index).id, index % 2 == 0);
}

}  // namespace

bool Fuzz(std::string_view input) {
    // What TakeFile leaves in the input is the language file.
    const std::string_view document = TakeFile(input);
    LoadStandardChannels(document);
    LoadLanguageFile(WriteScratchFile("texts.txt", input), "DEU");

    // The sample does not depend on the input, so it is written once and serves all later calls.
    static const ComtradeFiles kFiles = WriteComtrade(MakeSmallRecord());
    Viewer viewer;
    // The record is the same each time and the tables above come from the input, so a refusal here
    // would mean that a table had influenced the parsing.
    Require(ParseComtrade(viewer.record, AsBytes(kFiles.cfg), AsBytes(kFiles.dat)), "no table keeps a record out");
    viewer.record.SetHDRFile(document);
    ShowRecord(viewer.record);
    return ParseAndWrite(document);
}

std::vector<std::string> MakeSeeds() {
    const std::string settings = R"(<?xml version="1.0"?><!-- Bay 1 --><velda-plugin>
        <infopage font-face="Arial" font-size="9">
          <line name="samplerate" field="samplerate"/><line name="comment" field="hdr"/>
          <line customname="R&amp;D">&lt;&quot;&gt;</line>
        </infopage>
        <nominal name="IL1" type="primary" min="-2000" max="2000"/><nominal unit="A" max="5"/>
        <diagram singleheight="20" groupheight="50" hidestatus="1"/></velda-plugin>)";
    // The doubled backslash puts a backslash and a t into the last value instead of a tab, so the
    // value does not break into two columns.
    const std::string language = "KEY\tEN\tDE/AT\r\nIDS_FORMAT_FREQ\t%.0lf Hz\t%5.1f\\tHz\r\n";
    const std::string channels = R"(<STW>
        <SIGNAL ID="1" NAME="IL1" UNIT="A" COLOR="0xFF" PRIMARY="1000" SECONDARY="1" TRIPLEID="1" EFFECTIVE="1"/>
        <SIGNAL ID="2" NAMEPONDERA="IL2" DEFINE="I2" UNIT="kV" DEFAMP="1.5" DEFPHASE="-120" GROUPID="1" ALIAS="1"/>
        </STW>)";
    return {settings + std::string(kNextFile) + language, channels};
}
