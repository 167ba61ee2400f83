/*
 * Checks the path helpers on plain strings, and whole-file reading, writing and the existence
 * check on real files. The path tests touch no disk. The others each work inside a TempFolder of
 * their own, so they can rely on names such as "g" and "missing" being absent.
 */
#include "platform/base/Files.h"

#include <gtest/gtest.h>

#include "platform/base/tests/TempFolder.h"

#ifdef _WIN32
#include <windows.h>
#endif

TEST(Files, OnlyTheFileNameHasAnExtension) {
    EXPECT_EQ(WithoutExtension("C:\\a.b\\f.2024.cfg"), "C:\\a.b\\f.2024");
    EXPECT_EQ(WithoutExtension("a.b/f"), "a.b/f");
    EXPECT_EQ(FolderOf("f.cfg"), "");
    EXPECT_EQ(FileNameOf("C:f.cfg"), "f.cfg");
}

TEST(Files, PlainNamesAreNeitherPathsNorDevices) {
    for (const char* name : {"a.cfg", ".cfg", "a..b", "console.cfg", "COM.cfg", "COM10", "St\xF6rung 1.dat"})
        EXPECT_TRUE(IsPlainFileName(name)) << name;
    // Device names are refused in any letter case and with a blank or an extension behind them, as
    // "Con .a.cfg" shows.
    for (const char* name : {"", ".", "..", "a ", "a/b", "a\\b", "a:b", "a*", "a\tb", "nul", "Con .a.cfg", "LPT\xB9"})
        EXPECT_FALSE(IsPlainFileName(name)) << name;
}

TEST(Files, ContentSurvivesAndFailuresAreReported) {
    const TempFolder folder;
    // Text mode on Windows would write each line feed as two bytes and stop reading at 0x1A. The
    // explicit length 3 keeps the NUL from ending the string.
    const std::string content = std::string(600'000, '\n') + std::string("\0\x1A\r", 3);
    ASSERT_TRUE(WriteWholeFile(folder / "f", content));
    EXPECT_EQ(ReadWholeFile(folder / "f"), content);

    EXPECT_FALSE(WriteWholeFile(folder / "missing/f", ""));
    EXPECT_EQ(ReadWholeFile(folder / "missing"), std::nullopt);
    // A folder gives no content at all, not an empty string.
    EXPECT_EQ(ReadWholeFile(folder.Path()), std::nullopt);
}

TEST(Files, ExistenceIsAskedWithoutOpeningTheFile) {
    const TempFolder folder;
    ASSERT_TRUE(WriteWholeFile(folder / "f", "x"));
    EXPECT_TRUE(FileExists(folder / "f"));
    EXPECT_FALSE(FileExists(folder / "g"));
    EXPECT_FALSE(FileExists(folder.Path()));
#ifdef _WIN32
    // A program that deletes or writes the file may hold it without sharing it.
    const HANDLE held =
        CreateFileA((folder / "f").c_str(), DELETE | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(FileExists(folder / "f"));
    CloseHandle(held);
#endif
}
