#include "viewer/readers/ZtfReader.h"

#include <filesystem>
#include <random>
#include <set>

#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "viewer/readers/InfoZip.h"

namespace {

/// A new folder in the system's temporary one, removed with everything in it.
class CPrivateFolder {
public:
    CPrivateFolder() {
        char parent[MAX_PATH + 1];
        const DWORD length = GetTempPathA(sizeof parent, parent);
        if (length == 0 || length >= sizeof parent)
            return;
        std::random_device random;
        const std::string path = Printf("%svelda-%08x%08x\\", parent, random(), random());
        if (CreateDirectoryA(path.c_str(), nullptr))
            m_path = path;
    }

    ~CPrivateFolder() {
        std::error_code ignored;
        if (Exists())
            std::filesystem::remove_all(Widen(m_path), ignored);
    }

    CPrivateFolder(const CPrivateFolder&) = delete;
    CPrivateFolder& operator=(const CPrivateFolder&) = delete;

    bool Exists() const { return !m_path.empty(); }
    /// With its closing backslash.
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

bool ReadLastGoodSet(CRecordBase& record, const std::string& folder, const std::vector<std::string>& names) {
    std::set<std::string> tried;
    for (auto reported = names.rbegin(); reported != names.rend(); ++reported) {
        const std::string_view name = FileNameOf(*reported);
        if (!EqualsNoCase(ExtensionOf(name), ".cfg") || !tried.insert(ToLower(name)).second)
            continue;
        CRecordBase set(record.GetContainer(), record.GetRecordID());
        if (set.OpenComtrade(folder + std::string(WithoutExtension(name)), "")) {
            record.TakeContent(std::move(set));
            return true;
        }
    }
    return false;
}

}  // namespace

bool LoadZtf(CRecordBase& record, Bytes archive, const std::string& libraryFolder, std::vector<std::string>& errors) {
    const CPrivateFolder folder;
    const std::string archivePath = folder.Path() + "temp.zip";
    CInfoZip zip;
    if (!folder.Exists() || !WriteWholeFile(archivePath, AsText(archive)) ||
        !zip.LoadUnzip(libraryFolder + "unzdll.dll"))
        return false;

    CInfoZip::Extraction extraction = zip.Extract(archivePath, folder.Path());
    errors = std::move(extraction.errors);
    return ReadLastGoodSet(record, folder.Path(), extraction.names);
}
