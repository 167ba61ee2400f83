#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The content of a language file: a row for each key, with a tab-separated column for each language. The first row
/// holds the language codes of the columns.
class CLanguageTable {
public:
    explicit CLanguageTable(std::string_view fileContent = {});

    /// Chooses the first column with a code that `language` ("ENU", "DEU") begins with. Without one, the choice stays.
    bool SelectLanguageColumn(std::string_view language);

    /// The text of the first row with this key; none when there is no such row or it ends before the chosen column.
    std::optional<std::string> Find(std::string_view key) const;

private:
    std::vector<std::vector<std::string>> m_rows;
    std::size_t m_column = 2;
};

/// Fills the table of this module, which is done once, when the module loads. A missing file leaves it empty.
void LoadLanguageFile(const std::string& path, std::string_view userLanguage);

/// The text of the key in this module's table, else the fallback.
std::string GetLanguageText(std::string_view key, std::string_view fallback = {});
