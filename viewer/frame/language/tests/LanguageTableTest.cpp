/*
 * Checks how language columns are chosen, how rows are found and unescaped, and when the fallback
 * applies. The first two tests build their own tables, while the last goes through the module's
 * shared table and relies on ScopedLanguage to empty it again.
 */
#include "viewer/frame/language/LanguageTable.h"

#include <gtest/gtest.h>

#include "viewer/frame/language/tests/ScopedLanguage.h"

TEST(LanguageTable, CodesArePrefixesAndTheSecondColumnIsTheDefault) {
    const struct {
        const char* codes;
        const char* language;
        bool matches;
        std::optional<std::string> text;
    } cases[] = {
        {"DE/DEU\tEN/ENU", "DEU", true, "first"},   {"DE/DEU\tEN/ENU", "ENG", true, "second"},
        {"DE/DEU\tEN/ENU", "FRA", false, "second"}, {"es/de\tEN", "DEA", true, "first"},
        {"DEUX\tEN", "DEU", false, "second"},       {"EN/\tDE", "DEU", true, "first"},
        {"DE\tEN\tFR", "FRA", true, std::nullopt},
    };
    for (const auto& c : cases) {
        // The row has texts for two languages only. In the last case "FR" is found as column 3,
        // past the row's end, so there is no text.
        CLanguageTable table(std::string("KEY\t") + c.codes + "\r\nID\tfirst\tsecond\r\n");
        EXPECT_EQ(table.SelectLanguageColumn(c.language), c.matches) << c.codes << " " << c.language;
        EXPECT_EQ(table.Find("ID"), c.text) << c.codes << " " << c.language;
    }
    EXPECT_FALSE(CLanguageTable().SelectLanguageColumn("DEU"));
}

TEST(LanguageTable, TheFirstRowWithExactlyTheKeyCounts) {
    // An empty line, a key in lower case and a repeated key must not get in the way.
    const CLanguageTable table("KEY\tDE\tEN\n\nid\t\tlower\nID\t\tone\\ntwo\\r\\t\\\\n\\x\nID\t\tlater\nEMPTY\t\t");
    EXPECT_EQ(table.Find("ID"), "one\ntwo\r\t\\\n\\x");
    EXPECT_EQ(table.Find("EMPTY"), "");
    EXPECT_EQ(table.Find("Id"), std::nullopt);
}

TEST(LanguageTable, WithoutFileOrKeyTheFallbackIsUsed) {
    {
        const ScopedLanguage language("IDOK\tGut\n");
        EXPECT_EQ(GetLanguageText("IDOK", "OK"), "Gut");
        EXPECT_EQ(GetLanguageText("IDCANCEL", "Cancel"), "Cancel");
    }
    // The guard has gone, and its destructor left the table empty.
    EXPECT_EQ(GetLanguageText("IDOK", "OK"), "OK");
}
