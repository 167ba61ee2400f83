/*
 * Runs the browser program as a separate process and judges it by exit code, output and picture
 * file. The first test takes both hosts through three unreadable records and then a good one. The
 * second gives the program a local file and an overlong URL, as the SRC of a page from a test
 * server, then the URL alone.
 */
#include <gmock/gmock.h>

#include "platform/base/Files.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/ole/UrlLimit.h"
#include "samples/DcfWriter.h"
#include "samples/EarthFault.h"
#include "tools/browser/Embedding.h"
#include "tools/testing/Automation.h"
#include "tools/testing/HttpServer.h"

TEST(Browser, WritesAPictureOrOneLineOfComplaint) {
    const TempFolder folder;
    // The blank in this name makes the quotes around the record in the command matter.
    const std::string damaged = folder / "a damaged.dcf";
    ASSERT_TRUE(WriteWholeFile(damaged, "no record"));
    ASSERT_TRUE(WriteWholeFile(folder / "damaged.ztf", "no archive"));

    for (const std::string host : {"", "--activex"}) {
        const std::string picture = SnapshotFolder() + "browser" + host + ".png";
        const std::string command = "browser " + host + " --snapshot \"" + picture + "\" WrapAfter=30 ";
        // A picture left by an earlier run would fail the check after the bad records, and would
        // let the last check pass with nothing written.
        DeleteFileA(picture.c_str());
        // The viewer's messages are answered, and written before the complaint.
        const std::pair<std::string, std::string> records[] = {
            {damaged, "browser: told \"The record could not be loaded.\"\n"},
            {folder / "damaged.ztf", "browser: told \"Zip error"},
            {folder / "missing.cfg", host.empty() ? "" : "browser: told \"The record could not be loaded.\"\n"}};
        for (const auto& [record, told] : records) {
            const ProgramResult result = RunProgram(command + '"' + record + '"');
            EXPECT_EQ(result.exitCode, 1u);
            // Where `told` is empty this matches any output, so only the ending is checked.
            EXPECT_THAT(result.output, testing::StartsWith(told)) << record;
            EXPECT_THAT(result.output, testing::EndsWith("browser: " + record +
                                                         " is missing, or is no record that the viewer can read\n"));
        }
        EXPECT_FALSE(FileExists(picture));

        const ProgramResult result = RunProgram(command + "\"" VELDA_SOURCE_DIR "/samples/earth-fault.cfg\"");
        EXPECT_EQ(result.exitCode, 0u) << result.output;
        EXPECT_TRUE(FileExists(picture));
    }
}

TEST(Browser, KeepsAPageOffOverlongUrlsAndTheFilesOfThisMachine) {
    const TempFolder folder;
    const std::string dcf = WriteDcf(MakeEarthFault());
    // The same bytes as the served record, so a failure cannot come from a damaged file.
    ASSERT_TRUE(WriteWholeFile(folder / "local.dcf", dcf));
    HttpServer server;
    const std::string page = server.Add("fault.dcf", dcf);
    // The run of letters alone is 120 over the limit; with the 11 characters before it and the 4
    // after, the URL is 135 over.
    const std::string tooLong = "file:///C:/" + std::string(kLongestUrl + 120, 'a') + ".dcf";
    const auto complaint = [](const std::string& record) {
        return "browser: " + record + " is missing, or is no record that the viewer can read\n";
    };

    // With a picture to take, the browser answers the viewer's message of the refused file.
    const std::string snapshot = " --snapshot \"" + folder / "page.png" + "\" ";
    for (const std::string& source : {ToUrl(folder / "local.dcf"), tooLong}) {
        const ProgramResult result = RunProgram("browser --activex" + snapshot + page + " \"SRC=" + source + '"');
        EXPECT_EQ(result.exitCode, 1u);
        // Equality, not a prefix: the message comes exactly once, and the complaint names the
        // page, not the refused source.
        EXPECT_EQ(result.output, "browser: told \"The record could not be loaded.\"\n" + complaint(page));
    }
    const ProgramResult result = RunProgram("browser " + tooLong);
    EXPECT_EQ(result.exitCode, 1u);
    EXPECT_EQ(result.output, complaint(tooLong));
}
