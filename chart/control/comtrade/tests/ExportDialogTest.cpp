/*
 * Works the export dialog as a user would and checks the files that come out. Save calls the
 * chart's export, which does not return while the dialog is open. Meanwhile a popup watcher hands
 * the dialog to the test's own function and then presses the closing button. What the test changes
 * in there, in the dialog or in the chart, therefore happens in the middle of the export.
 */
#include "chart/control/comtrade/ComtradeResources.h"
#include "chart/control/comtrade/tests/ComtradeFixture.h"
#include "tools/testing/DialogUser.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

/// The chart shows IL1, IL2, IL3, IE, UL1E and two binary channels.
class ExportDialog : public ComtradeFixture {
protected:
    // The five analog channels come first in the list, at 0 to 4.
    static constexpr int kFirstBinary = 5;

    ExportDialog() { EXPECT_TRUE(Open(WriteEarthFault({.analogChannels = 5, .binaryChannels = 2}))); }

    /// Confirms the message boxes on the way, and closes the dialog with the button.
    bool Save(const std::function<void(const DialogUser&)>& work, int button = IDOK) {
        const PopupWatcher watcher([&](CWindow popup) {
            // Only the export dialog has a file name field; any other popup is taken for a message
            // box.
            if (!popup.Item(IDC_FILE_NAME).HasWindow())
                return messages.push_back(MessageText(popup)), PostCommand(popup, IDOK);
            // Kept for the tests that need more than DialogUser offers. It is of use only while
            // the dialog is open.
            dialog = popup;
            work(DialogUser(popup));
            PostCommand(popup, button);
        });
        return chart.Call<bool>("SaveComtrade", folder / "copy");
    }
    std::string Saved(const char* extension) const {
        return ReadWholeFile(folder / "copy" + extension).value_or("none");
    }

    CWindow dialog;
    Texts messages;
};

// IL1, IL3 and the first binary channel are taken out, and IL1 is put back. It then follows the
// analog channels that stayed, so the record holds IL2, IE, UL1E, IL1 and one binary channel, and
// IL1 is signal 4 after the import.
TEST_F(ExportDialog, WritesARecordThatTheImportReadsBack) {
    const double current = Signal(1).Call<double>("GetValue", 23);
    const std::string header = chart.Get<std::string>("HDRFile");
    const double begin = Number("XBegin");
    ASSERT_TRUE(Save([&](const DialogUser& user) {
        EXPECT_EQ(user.Text(IDC_FILE_NAME), folder / "copy.cfg");
        EXPECT_THAT(user.Entries(IDC_INCLUDED),
                    ElementsAre("IL1 ", "IL2 ", "IL3 ", "IE ", "UL1E ", "Pickup L1", "Pickup E"));
        user.Select(IDC_INCLUDED, {0, 2, kFirstBinary});
        user.Click(IDC_EXCLUDE);
        EXPECT_FALSE(user.IsEnabled(IDC_INCLUDE) || user.IsEnabled(IDC_EXCLUDE));
        user.Select(IDC_NOT_INCLUDED, {0});
        user.Click(IDC_INCLUDE);
        EXPECT_THAT(user.Entries(IDC_NOT_INCLUDED), ElementsAre("IL3 ", "Pickup L1"));
        user.Type(IDC_SAMPLE_RATE, "2000");
        user.Click(IDC_DAT_BINARY);
        user.Select(IDC_INCLUDED, {2});
        PumpMessages();
        SaveSnapshot(CPicture(dialog), "comtrade-export");
    }));
    EXPECT_THAT(Saved(".cfg"), StartsWith("Northfield 110 kV,0,1997\r\n5,4A,1D\r\n1,IL2 ,,2,A,"));
    EXPECT_THAT(Saved(".cfg"), HasSubstr("\r\nBINARY\r\n"));
    EXPECT_EQ(Saved(".hdr"), header + "\r\n");

    ASSERT_TRUE(Open(folder / "copy"));
    EXPECT_EQ(Signal(4).Get<std::string>("Name"), "IL1  ");
    // Makes sure that the comparison below is not one of values near zero, which would pass for a
    // lost signal too.
    EXPECT_GT(std::abs(current), 1);
    // The copy counts its time from the start of the exported range, so the old time 23 is found
    // at 23 - begin.
    EXPECT_NEAR(Signal(4).Call<double>("GetValue", 23 - begin), current, 0.002);
    EXPECT_EQ(Signal(5).Call<double>("GetValue", 23 - begin), 1);
}

// Channel 4 starts with the values guessed for a voltage, 100 and 10000. When the selected
// channels differ in a value, its field is empty, and a number typed there goes to all of them:
// 600 becomes the primary value of both, while their secondary values stay 1 and 57.74.
TEST_F(ExportDialog, EditsTheNominalValuesOfTheSelectedChannels) {
    ASSERT_TRUE(Save([&](const DialogUser& user) {
        user.Select(IDC_INCLUDED, {4});
        EXPECT_EQ(user.Text(IDC_PRIMARY) + '/' + user.Text(IDC_SECONDARY), "10000/100.0");
        user.Type(IDC_SECONDARY, "57.74");
        user.Click(IDC_IS_PRIMARY);

        user.Select(IDC_INCLUDED, {3, 4});
        EXPECT_EQ(user.Text(IDC_PRIMARY) + user.Text(IDC_SECONDARY), "");
        EXPECT_EQ(user.Check(IDC_IS_PRIMARY), BST_INDETERMINATE);
        EXPECT_FALSE(user.IsEnabled(IDC_PHYSICAL));
        user.Type(IDC_PRIMARY, "600");

        user.Select(IDC_INCLUDED, {4});
        // The field shows one decimal, but the channel keeps 57.74, as the configuration proves
        // below. Merely showing a value must not write it back.
        EXPECT_EQ(user.Text(IDC_SECONDARY), "57.7");
        user.Select(IDC_INCLUDED, {4, kFirstBinary});
        EXPECT_FALSE(user.IsEnabled(IDC_PRIMARY));

        user.Select(IDC_INCLUDED, {1});
        EXPECT_THAT(CListBox(dialog.Item(IDC_PHYSICAL)).GetSelectedData(), ElementsAre(2));
        // Gives IL2 the code 1, which IL1 held until then. IL1 drops to 0, so that no two channels
        // share a code.
        user.Select(IDC_PHYSICAL, {1});
    }));
    const std::string config = Saved(".cfg");
    EXPECT_THAT(config, HasSubstr("1,IL1 ,,0,"));
    EXPECT_THAT(config, HasSubstr("2,IL2 ,,1,"));
    EXPECT_THAT(config, HasSubstr(",600.000000,1.000000,S\r\n5,"));
    EXPECT_THAT(config, HasSubstr(",600.000000,57.740000,P\r\n"));
}

// The rate is switched off first, yet choosing the old form brings it back: the configuration
// states one rate of 1000 Hz. After the signal's type is changed, neither the old form nor a rate
// is on offer, and the configuration states 0 rates.
TEST_F(ExportDialog, OffersTheOldFormOnlyWithARate) {
    ASSERT_TRUE(Save([](const DialogUser& user) {
        user.Click(IDC_WRITE_SAMPLE_RATE);
        user.Select(IDC_INCLUDED, {0});
        user.Click(IDC_CFG_OLD);
        EXPECT_FALSE(user.IsEnabled(IDC_WRITE_SAMPLE_RATE) || user.IsEnabled(IDC_PHYSICAL) ||
                     user.IsEnabled(IDC_PRIMARY));
    }));
    EXPECT_THAT(Saved(".cfg"), StartsWith("Northfield 110 kV,0\r\n"));
    EXPECT_THAT(Saved(".cfg"), HasSubstr("\r\n1\r\n1000.000000,"));

    Signal(1).Put("Type", 1);
    Signal(1).Put("Name", "Sampled");
    ASSERT_TRUE(Save([](const DialogUser& user) {
        EXPECT_FALSE(user.IsEnabled(IDC_CFG_OLD) || user.IsEnabled(IDC_WRITE_SAMPLE_RATE));
    }));
    EXPECT_THAT(Saved(".cfg"), HasSubstr("\r\n0\r\n0, "));
}

// The entry "fast" is refused with a message and the dialog stays open, so that Cancel is what
// closes it. The export call still returns true then.
TEST_F(ExportDialog, WritesNothingWhenCancelledButGivesCurrentsTheirUnitAsItOpens) {
    Signal(1).Put("YUnit", "V");
    std::string unitWhileOpen;
    EXPECT_TRUE(Save(
        [&](const DialogUser& user) {
            unitWhileOpen = Signal(1).Get<std::string>("YUnit");
            user.Type(IDC_SAMPLE_RATE, "fast");
            user.Click(IDOK);
        },
        IDCANCEL));
    EXPECT_THAT(messages, ElementsAre("Please enter a number."));
    EXPECT_EQ(Saved(".cfg"), "none");
    EXPECT_EQ(unitWhileOpen, "A");
    EXPECT_EQ(Signal(1).Get<std::string>("YUnit"), "A") << "also when cancelled";
}

// The dot in "bay.2" belongs to the folder, so "trip" has no extension to lose. The text that
// stands for a missing header is not written as one; the header file holds just a line break.
TEST_F(ExportDialog, TakesOnlyARealExtensionOffTheName) {
    chart.Put("HDRFile", "No .HDR-File");
    std::filesystem::create_directory(folder / "bay.2");
    EXPECT_TRUE(Save([&](const DialogUser& user) { user.Type(IDC_FILE_NAME, folder / "bay.2\\trip"); }));
    EXPECT_EQ(ReadWholeFile(folder / "bay.2\\trip.hdr"), "\r\n");
    EXPECT_FALSE(Save([&](const DialogUser& user) { user.Type(IDC_FILE_NAME, folder / "absent\\trip.cfg"); }));
}

// The dialog's channels share ownership of their signals, so selecting one still works after the
// diagrams are gone. The export then returns false.
TEST_F(ExportDialog, WritesNothingWhenTheSignalsAreDeletedMeanwhile) {
    EXPECT_FALSE(Save([&](const DialogUser& user) {
        chart.Put("NumDiagrams", 0);
        user.Select(IDC_INCLUDED, {0});
    }));
    EXPECT_EQ(Saved(".cfg"), "none");
}

}  // namespace
