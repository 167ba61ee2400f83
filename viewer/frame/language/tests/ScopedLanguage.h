#pragma once

#include <gtest/gtest.h>

#include "platform/base/Files.h"
#include "platform/base/tests/TempFolder.h"
#include "viewer/frame/language/LanguageTable.h"

/// Puts a language file in force that has one language and the given "KEY\ttext\n" rows.
class ScopedLanguage {
public:
    explicit ScopedLanguage(const std::string& rows) {
        const TempFolder folder;
        EXPECT_TRUE(WriteWholeFile(folder / "texts.txt", "KEY\tDE\n" + rows));
        LoadLanguageFile(folder / "texts.txt", "DEU");
    }
    ~ScopedLanguage() { LoadLanguageFile("", ""); }

    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;
};
