#pragma once

#include <string>
#include <vector>

#include "platform/desktop/Export.h"
#include "platform/win/Win32.h"

/// The paths of the files used last, the latest first.
class DESKTOP_API CRecentFileList {
public:
    /// Reads the list from a key of the current user, and keeps it there from now on.
    void StoreIn(const std::string& registryKey);

    /// Empty when there is no such entry.
    std::string At(int index) const;
    void Add(const std::string& path);
    void Remove(const std::string& path);

    /// Puts the entries in place of the menu's item ID_FILE_MRU_FIRST, if it has one.
    void UpdateMenu(HMENU menu) const;

private:
    void Store() const;

    std::vector<std::string> m_paths;
    std::string m_registryKey;
};
