/*
 * Runs ExtractZip on small archives, built by WriteZip or spelled out as bytes, and compares the
 * files on disk, the reported names and the errors. The fixture supplies a temporary root, an
 * extraction that takes all files and overwrites, and handlers that record what they are told.
 * Each call of Extract starts with an empty output folder and empty records, so a test can call it
 * repeatedly and change the settings in between.
 */
#include "platform/unzip/ZipExtraction.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/base/Files.h"
#include "platform/base/tests/TempFolder.h"
#include "samples/ZipWriter.h"

namespace {

using Files = std::map<std::string, std::string>;
using Errors = std::vector<ZipError>;

class ZipExtractionTest : public testing::Test {
protected:
    ZipExtractionTest() {
        extraction.folder = root / "out/";
        extraction.patterns = {"*.*"};
        extraction.overwrite = true;
        extraction.onExtracted = [this](const std::string& name, std::uint32_t) { names.push_back(name); };
        // The handlers keep only the name or the error, so sizes and message texts are not covered
        // by these tests.
        extraction.onError = [this](ZipError error, const std::string&) { errors.push_back(error); };
    }

    /// Every file below the root afterwards.
    Files Extract(std::string_view archive) {
        names.clear();
        errors.clear();
        // Without a fresh folder, files of an earlier call would appear in the result, and with
        // overwrite off they would also block new ones.
        std::filesystem::remove_all(root / "out");
        std::filesystem::create_directory(root / "out");
        ExtractZip(AsBytes(archive), extraction);

        Files files;
        // Walks the root and not just "out", so that a file written beside the output folder shows
        // up in the comparison too.
        for (const auto& file : std::filesystem::recursive_directory_iterator(root.Path())) {
            if (file.is_regular_file())
                files[file.path().lexically_relative(root.Path()).generic_string()] =
                    *ReadWholeFile(file.path().string());
        }
        return files;
    }

    TempFolder root;
    ZipExtraction extraction;
    std::vector<std::string> names;
    Errors errors;
};

/// The archive with one byte of its first directory entry replaced.
std::string WithDirectoryByte(std::string archive, std::size_t offset, char byte) {
    // Finds the first directory signature, so the offset counts from the start of that entry. The
    // content before it must not contain the same four bytes.
    archive[archive.find("PK\1\2") + offset] = byte;
    return archive;
}

}  // namespace

TEST_F(ZipExtractionTest, UnpacksTheMatchingFilesWithoutTheirFolders) {
    // Longer than four pieces of 64 KiB, so the deflated round passes through the loop in Inflate
    // several times.
    const std::string large(300'000, 'x');
    extraction.patterns = {"*.cfg", "*.dat", "notes"};
    for (const ZipMethod method : {ZipMethod::Stored, ZipMethod::Deflated}) {
        // "rec/" leaves an empty name and "a.exe" fits no pattern, so both are dropped without an
        // error. "NOTES" matches "notes" despite the case, and being empty does not keep it from
        // being written.
        const std::string archive =
            WriteZip({{"rec/", ""}, {"rec/a.CFG", "c"}, {"a.exe", "x"}, {"rec/a.dat", large}, {"NOTES", ""}}, method);
        EXPECT_EQ(Extract(archive), (Files{{"out/a.CFG", "c"}, {"out/a.dat", large}, {"out/NOTES", ""}}));
        EXPECT_EQ(names, (std::vector<std::string>{"a.CFG", "a.dat", "NOTES"}));
        EXPECT_EQ(errors, Errors());
    }
}

TEST_F(ZipExtractionTest, ReadsAStreamedArchiveWithExtraFieldsAndComments) {
    const std::uint8_t archive[] = {
        0x50, 0x4B, 0x03, 0x04, 0x14, 0x00, 0x08, 0x00, 0x08, 0x00, 0x00, 0x00, 0x21, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x00, 0x05, 0x00, 0x72, 0x2F, 0x61, 0x2E,
        0x68, 0x64, 0x72, 0x99, 0x99, 0x01, 0x00, 0x78, 0x2B, 0x29, 0xCA, 0x2C, 0x50, 0x28, 0x41, 0x21, 0x00,
        0x50, 0x4B, 0x07, 0x08, 0xEF, 0x33, 0xE8, 0x2F, 0x09, 0x00, 0x00, 0x00, 0x13, 0x00, 0x00, 0x00, 0x50,
        0x4B, 0x01, 0x02, 0x14, 0x03, 0x14, 0x00, 0x08, 0x00, 0x08, 0x00, 0x00, 0x00, 0x21, 0x00, 0xEF, 0x33,
        0xE8, 0x2F, 0x09, 0x00, 0x00, 0x00, 0x13, 0x00, 0x00, 0x00, 0x07, 0x00, 0x05, 0x00, 0x01, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00, 0x00, 0x72, 0x2F, 0x61, 0x2E, 0x68, 0x64,
        0x72, 0x99, 0x99, 0x01, 0x00, 0x78, 0x63, 0x50, 0x4B, 0x05, 0x06, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,
        0x01, 0x00, 0x3B, 0x00, 0x00, 0x00, 0x43, 0x00, 0x00, 0x00, 0x04, 0x00, 0x6E, 0x6F, 0x74, 0x65};
    // Passes only if the sizes are taken from the directory and the extra field of the local
    // header is skipped before the data.
    EXPECT_EQ(Extract(AsText(archive)), (Files{{"out/a.hdr", "trip trip trip trip"}}));
}

TEST_F(ZipExtractionTest, OverwritesOnlyWhenAsked) {
    const std::string archive = WriteZip({{"1/a", "first"}, {"2/a", "second"}});
    EXPECT_EQ(Extract(archive), (Files{{"out/a", "second"}}));
    extraction.overwrite = false;
    // The output folder was emptied first, so it is SelectEntries that keeps the first entry here,
    // not the test for an existing file.
    EXPECT_EQ(Extract(archive), (Files{{"out/a", "first"}}));
}

TEST_F(ZipExtractionTest, NoNameLeadsOutOfTheFolder) {
    // In these names the folder or drive part is cut off, and the harmless rest is written.
    for (const char* name : {"../a", "..\\a", "/a", "C:a", "C:\\x/..\\a"})
        EXPECT_EQ(Extract(WriteZip({{name, "x"}})), (Files{{"out/a", "x"}})) << name;
    // Here the part that is left is itself refused by IsPlainFileName: a parent folder, a device
    // name or a trailing dot.
    for (const char* name : {"..", "x/..", "x/NUL.cfg", "a.cfg."}) {
        EXPECT_EQ(Extract(WriteZip({{name, "x"}})), Files()) << name;
        EXPECT_EQ(errors, Errors{ZipError::BadName}) << name;
    }
}

TEST_F(ZipExtractionTest, ABadFileIsReportedAndRemovedAndTheNextIsUnpacked) {
    const std::string archive = WriteZip({{"bad", std::string(100, 'x')}, {"good", "y"}});
    // Offsets are those of a directory entry: flags at 8, method at 10, checksum at 16, packed
    // size at 20, size at 24 and header offset at 42. Numbers are stored lowest byte first, so 99
    // at offset 24 turns the size 100 into 99, while 127 at offset 45 puts the header about two
    // billion bytes into the archive.
    const std::pair<std::string, ZipError> cases[] = {
        {WithDirectoryByte(archive, 8, 1), ZipError::Unsupported},    // encrypted
        {WithDirectoryByte(archive, 10, 12), ZipError::Unsupported},  // method
        {WithDirectoryByte(archive, 16, 0), ZipError::BadChecksum},
        {WithDirectoryByte(archive, 20, 2), ZipError::Damaged},    // packed data cut
        {WithDirectoryByte(archive, 24, 99), ZipError::Damaged},   // longer than announced
        {WithDirectoryByte(archive, 24, 101), ZipError::Damaged},  // shorter than announced
        {WithDirectoryByte(archive, 45, 127), ZipError::Damaged},  // header beyond the end
    };
    for (const auto& [damaged, error] : cases) {
        EXPECT_EQ(Extract(damaged), (Files{{"out/good", "y"}}));
        EXPECT_EQ(errors, Errors{error});
    }
}

TEST_F(ZipExtractionTest, HostileArchivesCostLittle) {
    const std::string archive = WriteZip({{"a", std::string(600, 'x')}, {"b", std::string(600, 'x')}});
    // A shortened archive has lost part of its end record, so the CZipReader constructor fails and
    // there is a single report.
    for (std::size_t size = 0; size < archive.size(); size += 7) {
        EXPECT_EQ(Extract(archive.substr(0, size)), Files());
        EXPECT_EQ(errors, Errors{ZipError::Damaged});
    }

    // The first file brings the total to 600 and is written; the second would make it 1200, so the
    // run stops with one error.
    extraction.sizeLimit = 1000;
    EXPECT_EQ(Extract(archive).size(), 1u);
    EXPECT_EQ(errors, Errors{ZipError::TooLarge});

    std::vector<ZipMember> badNames;
    // Exactly 100 names still pass the count limit, so the run gets as far as the single files,
    // where each is refused as a device name. After the fifth report it gives up.
    for (int i = 0; i < 100; ++i)
        badNames.push_back({"CON." + std::to_string(i), ""});
    Extract(WriteZip(badNames));
    EXPECT_EQ(errors.size(), 5u);
}

TEST_F(ZipExtractionTest, UnpacksOnlyTheFileThatStaysOfEachName) {
    extraction.patterns = {"*.cfg"};
    // Of 20002 matching entries only two names remain, far below the limit of 100, which shows
    // that duplicates and files of other types are not counted.
    std::vector<ZipMember> members(20'000, {"rec/a.cfg", "first"});
    members.push_back({"b.cfg", "b"});
    members.push_back({"A.CFG", "last"});
    for (int i = 0; i < 1000; ++i)
        members.push_back({std::to_string(i) + ".txt", ""});
    const std::string archive = WriteZip(members, ZipMethod::Stored);

    EXPECT_EQ(Extract(archive), (Files{{"out/A.CFG", "last"}, {"out/b.cfg", "b"}}));
    EXPECT_EQ(names, (std::vector<std::string>{"b.cfg", "A.CFG"})) << "where the one that stays lies";
    extraction.overwrite = false;
    EXPECT_EQ(Extract(archive), (Files{{"out/a.cfg", "first"}, {"out/b.cfg", "b"}}));
    EXPECT_EQ(names, (std::vector<std::string>{"a.cfg", "b.cfg"}));
}

TEST_F(ZipExtractionTest, RefusesMoreFilesThanTheLimitBeforeUnpackingAny) {
    // The three folder entries have no file name and must not count, or the first extraction would
    // already be over the limit.
    std::vector<ZipMember> members(3, {"notes/", ""});
    for (std::size_t i = 0; i < kMaxZipFiles; ++i)
        members.push_back({std::to_string(i) + ".cfg", "x"});
    EXPECT_EQ(Extract(WriteZip(members)).size(), kMaxZipFiles);
    EXPECT_EQ(errors, Errors());

    // The limit itself is allowed; the 101st file makes the archive too large, and not even the
    // first 100 are written.
    members.push_back({"one-more.cfg", "x"});
    EXPECT_EQ(Extract(WriteZip(members)), Files());
    EXPECT_EQ(errors, Errors{ZipError::TooLarge});
}
