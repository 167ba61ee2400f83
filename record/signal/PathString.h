#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Numeric.h"
#include "record/Export.h"

class CArchive;

/// A path of text levels, joined by backslashes.
class RECORD_API CPathString {
public:
    /// A path of one level, whatever the text holds.
    static CPathString FromLevel(std::string_view text);

    CPathString& operator=(std::string_view path);

    /// Empty levels are dropped.
    void SetPathString(std::string_view path);
    std::string GetPathString() const;
    static std::string GetSeparator();

    void SetLevelNumber(int count);
    int GetLevelNumber() const { return CountOf(m_levels); }
    /// The level must exist.
    void SetLevelString(int index, std::string_view text) { m_levels.at(index) = text; }
    const std::string& GetLevelString(int index) const { return m_levels.at(index); }

    void Serialize(CArchive& archive);

private:
    std::vector<std::string> m_levels;
};
