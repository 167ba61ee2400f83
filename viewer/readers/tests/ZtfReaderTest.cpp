/*
 * Tests the reading of zipped COMTRADE sets, from the archive's bytes to the record and the list
 * of errors. Each test points TMP at a folder of its own, so that whatever the reader unpacks,
 * leaves behind or clears away can be seen there. Load runs the reader and also checks that the
 * working directory is unchanged. The tests then compare the record, the error texts and the names
 * left in the folder.
 */
#include "viewer/readers/ZtfReader.h"

#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/unzip/ZipExtraction.h"
#include "platform/win/Resources.h"
#include "samples/ZipWriter.h"
#include "viewer/readers/InfoZip.h"
#include "viewer/readers/tests/ReaderTest.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

/// Makes a folder of its own the system's temporary folder.
class ZtfReaderTest : public ReaderTest {
protected:
    // The members are initialized before this body runs, so m_savedTemp still gets the folder that
    // was in force before TMP changes.
    ZtfReaderTest() { SetEnvironmentVariableA("TMP", temp.Path().c_str()); }
    // This body runs before the members are destroyed, so TMP no longer names the test's folder
    // when `temp` goes.
    ~ZtfReaderTest() override { SetEnvironmentVariableA("TMP", m_savedTemp.c_str()); }

    // The tests expect `errors` to hold only the messages of the latest call, also when they load
    // several archives in a row.
    bool Load(std::string_view archive, const std::string& libraryFolder = GetModuleFolder()) {
        const auto directory = std::filesystem::current_path();
        const bool loaded = LoadZtf(record, AsBytes(archive), libraryFolder, errors);
        EXPECT_EQ(std::filesystem::current_path(), directory);
        return loaded;
    }

    // Lists the top level only, in the order the file system gives, so tests compare the names
    // without regard to order.
    std::vector<std::string> TempContent() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    const TempFolder temp;
    const ComtradeFiles files = WriteComtrade(fault);
    std::vector<std::string> errors;

private:
    const std::string m_savedTemp = std::filesystem::temp_directory_path().string();
};

}  // namespace

TEST_F(ZtfReaderTest, ReadsTheSetAndTouchesNothingElse) {
    // Both files have names that the archive uses as well. Unpacking straight into the temporary
    // folder would overwrite a.dat, and following "..\\victim" out of a subfolder would overwrite
    // victim.
    ASSERT_TRUE(WriteWholeFile(temp / "a.dat", "older") && WriteWholeFile(temp / "victim", "mine"));
    ASSERT_TRUE(Load(WriteZip({{"rec/a.CFG", files.cfg},
                               {"rec/a.dat", files.dat},
                               {"rec/a.hdr", files.hdr},
                               {"..\\victim", "theirs"},
                               {"../planted.hdr", "theirs"}})));
    ExpectTheFault();
    EXPECT_EQ(record.GetHDRFile(), files.hdr);
    EXPECT_THAT(errors, IsEmpty());

    EXPECT_THAT(TempContent(), UnorderedElementsAre("a.dat", "victim"));
    EXPECT_EQ(ReadWholeFile(temp / "a.dat"), "older");
    EXPECT_EQ(ReadWholeFile(temp / "victim"), "mine");
}

TEST_F(ZtfReaderTest, ReadsEveryLineEndAsADownloadDoes) {
    std::string loneReturn = files.dat;
    // Drops the LF of one line end near the middle, so a single line ends in a lone CR among lines
    // that end in CR LF.
    loneReturn.erase(loneReturn.find("\r\n", loneReturn.size() / 2) + 1, 1);
    for (const auto& [cfg, dat] : {std::pair(WithLineEnds(files.cfg, "\r"), WithLineEnds(files.dat, "\r")),
                                   {WithLineEnds(files.cfg, "\n"), WithLineEnds(files.dat, "\n")},
                                   {files.cfg, loneReturn}}) {
        ASSERT_TRUE(Load(WriteZip({{"a.cfg", cfg}, {"a.dat", dat}})));
        ExpectTheFault();
    }
}

TEST_F(ZtfReaderTest, TheLastGoodSetStays) {
    // With only one analog channel, this set fails the channel counts in ExpectTheFault if it
    // replaces the expected one.
    const ComtradeFiles other = WriteComtrade(MakeEarthFault({.analogChannels = 1}));
    // Of three sets in the archive the first is good but not the last, and the last has no usable
    // data. The one between them must be kept, and the dot inside its name must not part its two
    // files.
    ASSERT_TRUE(Load(WriteZip({{"first.cfg", other.cfg},
                               {"first.dat", other.dat},
                               {"rec.v2.cfg", files.cfg},
                               {"rec.v2.dat", files.dat},
                               {"bad.cfg", other.cfg},
                               {"bad.dat", "<html>"}})));
    ExpectTheFault();

    // Neither a configuration without data nor an archive without a set may empty the record.
    EXPECT_FALSE(Load(WriteZip({{"alone.cfg", other.cfg}})));
    EXPECT_FALSE(Load(WriteZip({{"notes.txt", ""}})));
    ExpectTheFault();
}

TEST_F(ZtfReaderTest, ErrorsAreToldAndWhatWasUnpackedIsRead) {
    EXPECT_FALSE(Load("<html>404</html>"));
    EXPECT_THAT(errors, ElementsAre("Zip error 3:\nThe archive is damaged."));

    std::string archive =
        WriteZip({{"a.hdr", "checked"}, {"a.cfg", files.cfg}, {"a.dat", files.dat}}, ZipMethod::Stored);
    // A stored member lies in the archive uncompressed, so the first "checked" is its content.
    // Changing one letter leaves the size right and the checksum wrong.
    archive[archive.find("checked")] = 'C';
    EXPECT_TRUE(Load(archive));
    EXPECT_THAT(errors, ElementsAre("Zip error 5:\na.hdr: The checksum is wrong."));
    // Only the damaged header is lost: the configuration and data beside it are read, and a fixed
    // text takes the header's place.
    EXPECT_EQ(record.GetHDRFile(), kMissingHeaderText);

    // The name is far longer than a Windows path may be and consists of percent signs, which have
    // a meaning in format strings. It must give one message and leave no file.
    EXPECT_FALSE(Load(WriteZip({{std::string(5000, '%') + ".cfg", ""}})));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_THAT(TempContent(), IsEmpty());
}

TEST_F(ZtfReaderTest, AnArchiveOfTooManyFilesIsRefusedAsAWhole) {
    std::vector<ZipMember> members = {{"a.cfg", files.cfg}, {"a.dat", files.dat}};
    // Repeats of one name must not each count towards the limit, or these 20,000 members would
    // already exceed it.
    for (int i = 0; i < 20'000; ++i)
        members.push_back({"rec/a.hdr", files.hdr});
    members.push_back({"notes.txt", ""});
    ASSERT_TRUE(Load(WriteZip(members, ZipMethod::Stored)));
    EXPECT_THAT(errors, IsEmpty());

    // Adds 3.cfg to 100.cfg, which are 98 names. With a.cfg, a.dat and rec/a.hdr that makes 101
    // different ones, just above the limit of 100.
    for (std::size_t i = 3; i <= kMaxZipFiles; ++i)
        members.push_back({std::to_string(i) + ".cfg", ""});
    EXPECT_FALSE(Load(WriteZip(members, ZipMethod::Stored)));
    EXPECT_THAT(errors, ElementsAre("Zip error 7:\nThe archive holds more than 100 files to unpack."));
    EXPECT_THAT(TempContent(), IsEmpty());
}

/// A folder as a viewer of that process makes it, with a file in it.
std::string MakeViewerFolder(const TempFolder& temp, DWORD process, const FILETIME& start) {
    // The name holds the process ID and the start time, high half first, as hexadecimal numbers of
    // eight digits: process 26 gives "velda-0000001a-". The start time tells a process from
    // another that had the same ID.
    const std::string name =
        Printf("velda-%08lx-%08lx%08lx-%08x", process, start.dwHighDateTime, start.dwLowDateTime, 0x12345678u);
    std::filesystem::create_directory(temp / name);
    // The operator / binds before +, so the file name is appended to the folder's full path.
    EXPECT_TRUE(WriteWholeFile(temp / name + "\\1.cfg", "x"));
    return name;
}

TEST_F(ZtfReaderTest, RemovesWhatViewersThatWereEndedLeftBehind) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION ended{};
    // An array, because CreateProcess takes the command line as a pointer to writable text.
    char command[] = "cmd.exe /c exit";
    ASSERT_TRUE(CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &ended));
    WaitForSingleObject(ended.hProcess, INFINITE);
    // The open handle keeps the times of the ended process readable, so they are fetched before it
    // is closed.
    FILETIME endedStart, ownStart, unused;
    GetProcessTimes(ended.hProcess, &endedStart, &unused, &unused, &unused);
    GetProcessTimes(GetCurrentProcess(), &ownStart, &unused, &unused, &unused);
    CloseHandle(ended.hThread);
    CloseHandle(ended.hProcess);

    const std::string running = MakeViewerFolder(temp, GetCurrentProcessId(), ownStart);
    MakeViewerFolder(temp, ended.dwProcessId, endedStart);
    // The ID of this running process with a start time 100 ns later. No running process fits both,
    // so the folder counts as left behind.
    MakeViewerFolder(temp, GetCurrentProcessId(), FILETIME{ownStart.dwLowDateTime + 1, ownStart.dwHighDateTime});
    std::filesystem::create_directory(temp / "velda-notes");
    ASSERT_TRUE(Load(WriteZtf(files)));
    // The folder of the running process stays with its file, and so does "velda-notes", which has
    // the prefix but no process in its name.
    EXPECT_THAT(TempContent(), UnorderedElementsAre(running, "velda-notes"));
    EXPECT_TRUE(ReadWholeFile(temp / running + "\\1.cfg"));
}

TEST_F(ZtfReaderTest, WithoutTheLibraryNothingIsReadOrTold) {
    EXPECT_FALSE(Load(WriteZtf(files), temp / "missing\\"));
    EXPECT_THAT(errors, IsEmpty());
    EXPECT_THAT(TempContent(), IsEmpty());

    CInfoZip zip;
    // This library exists but has no unzip functions. It therefore fails at the entry points, and
    // the object then counts as not loaded when Extract is called.
    EXPECT_FALSE(zip.LoadUnzip(GetModuleFolder() + "PDRecord05.dll"));
    EXPECT_EQ(zip.GetError(), CInfoZip::Error::EntryPointMissing);
    EXPECT_THAT(zip.Extract(temp / "a.zip", temp.Path()).names, IsEmpty());
    EXPECT_EQ(zip.GetError(), CInfoZip::Error::NotLoaded);
}
