/*
 * Splits a backslash-separated path into levels, joins them again and archives them.
 */
#include "record/signal/PathString.h"

#include <algorithm>

#include "platform/base/Text.h"
#include "record/ArchiveArray.h"

namespace {

constexpr char kSeparator = '\\';

}  // namespace

CPathString CPathString::FromLevel(std::string_view text) {
    CPathString path;
    // A backslash in the text stays inside the level. GetPathString returns it unchanged, but
    // setting that result as a path splits it.
    path.m_levels.emplace_back(text);
    return path;
}

CPathString& CPathString::operator=(std::string_view path) {
    SetPathString(path);
    return *this;
}

void CPathString::SetPathString(std::string_view path) {
    // The levels are built aside because the path may view one of the levels being replaced.
    std::vector<std::string> levels;
    for (const std::string_view level : Split(path, kSeparator)) {
        if (!level.empty())
            levels.emplace_back(level);
    }
    m_levels = std::move(levels);
}

std::string CPathString::GetPathString() const {
    std::string path;
    for (const std::string& level : m_levels)
        path += level + kSeparator;
    if (!path.empty())
        path.pop_back();
    return path;
}

std::string CPathString::GetSeparator() {
    return {kSeparator};
}

void CPathString::SetLevelNumber(int count) {
    // A negative count clears the path; a larger count than before appends empty levels.
    m_levels.resize(std::max(count, 0));
}

void CPathString::Serialize(CArchive& archive) {
    ExchangeCount(archive, m_levels, 1);
    for (std::string& level : m_levels)
        archive.Exchange(level);
}
