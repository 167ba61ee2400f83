#include "platform/desktop/RecentFileList.h"

#include "platform/base/Text.h"
#include "platform/desktop/DesktopResource.h"
#include "platform/win/Registry.h"

namespace {

constexpr int kCapacity = ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST + 1;

std::string ValueName(int index) {
    return Printf("File%d", index + 1);
}

std::string MenuText(int index, const std::string& path) {
    std::string text = Printf(index < 9 ? "&%d " : "%d ", index + 1);
    for (const char c : path)
        text.append(c == '&' ? 2 : 1, c);
    return text;
}

}  // namespace

void CRecentFileList::StoreIn(const std::string& registryKey) {
    m_registryKey = registryKey;
    m_paths.clear();
    for (int i = 0; i < kCapacity; ++i) {
        if (const auto path = ReadRegistryText(HKEY_CURRENT_USER, registryKey, ValueName(i)); path && !path->empty())
            m_paths.push_back(*path);
    }
}

std::string CRecentFileList::At(int index) const {
    return IsValidIndex(m_paths, index) ? m_paths[index] : std::string();
}

void CRecentFileList::Add(const std::string& path) {
    std::erase_if(m_paths, [&](const std::string& entry) { return EqualsNoCase(entry, path); });
    m_paths.insert(m_paths.begin(), path);
    m_paths.resize(std::min(CountOf(m_paths), kCapacity));
    Store();
}

void CRecentFileList::Remove(const std::string& path) {
    std::erase(m_paths, path);
    Store();
}

void CRecentFileList::UpdateMenu(HMENU menu) const {
    int position = GetMenuItemCount(menu) - 1;
    while (position >= 0 && GetMenuItemID(menu, position) != ID_FILE_MRU_FIRST)
        --position;
    if (position < 0)
        return;

    for (int id = ID_FILE_MRU_FIRST; id <= ID_FILE_MRU_LAST; ++id)
        DeleteMenu(menu, id, MF_BYCOMMAND);
    if (m_paths.empty())
        InsertMenuA(menu, position, MF_BYPOSITION | MF_GRAYED, ID_FILE_MRU_FIRST, "Recent File");
    for (int i = 0; i < CountOf(m_paths); ++i)
        InsertMenuA(menu, position + i, MF_BYPOSITION, ID_FILE_MRU_FIRST + i, MenuText(i, m_paths[i]).c_str());
}

void CRecentFileList::Store() const {
    for (int i = 0; i < kCapacity && !m_registryKey.empty(); ++i)
        WriteRegistryText(HKEY_CURRENT_USER, m_registryKey, ValueName(i), At(i));
}
