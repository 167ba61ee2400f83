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
    const std::string damaged = folder / "a damaged.dcf";
    ASSERT_TRUE(WriteWholeFile(damaged, "no record"));
    ASSERT_TRUE(WriteWholeFile(folder / "damaged.ztf", "no archive"));

    for (const std::string host : {"", "--activex"}) {
        const std::string picture = SnapshotFolder() + "browser" + host + ".png";
        const std::string command = "browser " + host + " --snapshot \"" + picture + "\" WrapAfter=30 ";
        DeleteFileA(picture.c_str());
        for (const std::string& record : {damaged, folder / "damaged.ztf", folder / "missing.cfg"}) {
            const ProgramResult result = RunProgram(command + '"' + record + '"');
            EXPECT_EQ(result.exitCode, 1u);
            EXPECT_EQ(result.output, "browser: " + record + " is missing, or is no record that the viewer can read\n");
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
    ASSERT_TRUE(WriteWholeFile(folder / "local.dcf", dcf));
    HttpServer server;
    const std::string page = server.Add("fault.dcf", dcf);
    const std::string tooLong = "file:///C:/" + std::string(kLongestUrl + 120, 'a') + ".dcf";
    const auto complaint = [](const std::string& record) {
        return "browser: " + record + " is missing, or is no record that the viewer can read\n";
    };

    for (const std::string& source : {ToUrl(folder / "local.dcf"), tooLong}) {
        const ProgramResult result = RunProgram("browser --activex " + page + " \"SRC=" + source + '"');
        EXPECT_EQ(result.exitCode, 1u);
        EXPECT_EQ(result.output, complaint(page));
    }
    const ProgramResult result = RunProgram("browser " + tooLong);
    EXPECT_EQ(result.exitCode, 1u);
    EXPECT_EQ(result.output, complaint(tooLong));
}
