/*
 * Turns a tab-separated language file into rows of cells and looks texts up by key in the chosen
 * column. LoadLanguageFile replaces the module's one table and then picks the column, and
 * GetLanguageText reads from that table with a fallback.
 */
#include "viewer/frame/language/LanguageTable.h"

#include <algorithm>

#include "platform/base/Files.h"
#include "platform/base/Text.h"

namespace {

// Replaces \t, \r and \n by their control characters. A backslash before any other character
// stays, even before another backslash, so \\n becomes a backslash and a line feed.
std::string Unescape(std::string_view cell) {
    constexpr std::string_view kLetters = "trn";
    constexpr std::string_view kControls = "\t\r\n";
    std::string text;
    for (const char c : cell) {
        const std::size_t letter = text.ends_with('\\') ? kLetters.find(c) : std::string_view::npos;
        if (letter != std::string_view::npos)
            text.back() = kControls[letter];
        else
            text += c;
    }
    return text;
}

// A code matches when the language begins with it, in any case: "EN" matches "ENU", "DEUX" doesn't
// match "DEU", and an empty code matches everything.
bool NamesLanguage(std::string_view codes, std::string_view language) {
    return std::ranges::any_of(
        Split(codes, '/'), [&](std::string_view code) { return EqualsNoCase(code, language.substr(0, code.size())); });
}

CLanguageTable& ModuleTable() {
    static CLanguageTable table;
    return table;
}

}  // namespace

CLanguageTable::CLanguageTable(std::string_view fileContent) {
    for (std::string_view line : Split(fileContent, '\n')) {
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        std::vector<std::string>& row = m_rows.emplace_back();
        for (const std::string_view cell : Split(line, '\t'))
            row.push_back(Unescape(cell));
    }
}

bool CLanguageTable::SelectLanguageColumn(std::string_view language) {
    const std::vector<std::string>& codes = m_rows.front();
    for (std::size_t column = 1; column < codes.size(); ++column) {
        if (NamesLanguage(codes[column], language)) {
            m_column = column;
            return true;
        }
    }
    return false;
}

std::optional<std::string> CLanguageTable::Find(std::string_view key) const {
    const auto row = std::ranges::find_if(m_rows, [&](const auto& cells) { return cells.front() == key; });
    if (row == m_rows.end() || m_column >= row->size())
        return std::nullopt;
    return (*row)[m_column];
}

void LoadLanguageFile(const std::string& path, std::string_view userLanguage) {
    // The new table starts with the default column, so an earlier choice is dropped.
    ModuleTable() = CLanguageTable(ReadWholeFile(path).value_or(""));
    ModuleTable().SelectLanguageColumn(userLanguage);
}

std::string GetLanguageText(std::string_view key, std::string_view fallback) {
    return ModuleTable().Find(key).value_or(std::string(fallback));
}
