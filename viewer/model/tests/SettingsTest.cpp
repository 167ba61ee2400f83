/*
 * Checks where the settings come from and how their items are read. The diagram height serves as a
 * probe: each candidate document carries its own number, so the height tells which one was used,
 * and 20 stands for the built-in document.
 */
#include "platform/base/Files.h"
#include "platform/base/tests/TempFolder.h"
#include "viewer/model/tests/ViewerRecordTest.h"

namespace {

using SettingsTest = ViewerRecordTest;

std::string Document(int height, const std::string& root = "velda-plugin") {
    return "<" + root + "><diagram singleheight=\"" + std::to_string(height) + "\"/></" + root + ">";
}

}  // namespace

TEST_F(SettingsTest, TheHeaderGoesBeforeTheFileAndThatBeforeTheBuiltInDocument) {
    const TempFolder root;
    std::filesystem::create_directories(root / "library/sub");
    // The cut at 45 characters falls inside the closing tag, after a complete diagram item, so
    // reading must refuse the document as a whole. The file named 0 must not be found by the
    // choice "0".
    const std::pair<const char*, std::string> files[] = {
        {"library/VeldaPlugin.ini", Document(31)},
        {"library/sub/own.ini", Document(32)},
        {"library/0", Document(33)},
        {"library/other.ini", Document(34, "other")},
        {"library/cut.ini", Document(35).substr(0, 45)},
        {"library/empty.ini", ""},
        {"outside.ini", Document(36)},
    };
    for (const auto& [name, content] : files)
        ASSERT_TRUE(WriteWholeFile(root / name, content));

    // So many open items must end in a refusal, not in an exhausted stack.
    std::string nested = "<velda-plugin>";
    for (int level = 0; level < 100'000; ++level)
        nested += "<a>";
    const struct {
        std::string header;
        const char* choice;
        int height;
    } cases[] = {
        {Document(30, "Velda-PlugIn"), "1", 30},
        {"Tripped by zone 1", "1", 31},
        {Document(30, "other"), "1", 31},
        {nested, "1", 31},
        {"", "sub/own.ini", 32},
        {"", "./sub/own.ini", 32},
        {"", "", 20},
        {"", "0", 20},
        {"", "other.ini", 20},
        {"", "cut.ini", 20},
        {"", "empty.ini", 20},
        {"", "missing.ini", 20},
        {"", "../outside.ini", 20},
        {"", "sub\\..\\..\\outside.ini", 20},
        {"", "/sub/own.ini", 20},
    };
    // The root name matches in any letter case. A header text that is no settings document passes
    // the turn to the chosen file, and a path that leads out of the library folder ends at the
    // built-in document.
    for (const auto& c : cases) {
        record.SetHDRFile(c.header);
        record.LoadSettings({root / "library/", c.choice});
        EXPECT_EQ(record.GetDiagramHeight(true), c.height) << c.header.substr(0, 50) << "|" << c.choice;
    }
}

TEST_F(SettingsTest, TheFirstDiagramItemCounts) {
    const auto settings = [&] {
        return std::tuple(record.GetDiagramHeight(true), record.GetDiagramHeight(false), record.GetShowStatus());
    };
    EXPECT_EQ(settings(), std::tuple(20, 50, true));
    // Item names, unlike the root, must match in case, so this one is ignored.
    UseSettings(R"(<Diagram singleheight="1" hidestatus="1"/>)");
    EXPECT_EQ(settings(), std::tuple(20, 50, true));
    UseSettings(R"(<diagram singleheight="tall" groupheight=" 70mm" hidestatus="0"/>)");
    // Numbers are read as far as they go: " 70mm" gives 70 and "tall" gives 0, not the default.
    EXPECT_EQ(settings(), std::tuple(0, 70, true));
    UseSettings(R"(<diagram hidestatus="2"/><diagram singleheight="1"/>)");
    // The first item counts even where it lacks an attribute, so the height stays 20 and not 1.
    EXPECT_EQ(settings(), std::tuple(20, 50, false));
}

TEST_F(SettingsTest, TheBuiltInHeaderKeepsTheBlankAfterItsComma) {
    record.LoadSettings({});
    const CXML_Item* header = record.GetSettings().FindItem("header");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->Children().at(0)->Children().at(1)->GetString(), ", ");
}
