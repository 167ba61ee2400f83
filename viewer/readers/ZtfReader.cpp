#include "viewer/readers/ZtfReader.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <random>
#include <set>

#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "viewer/readers/InfoZip.h"

namespace {

constexpr std::wstring_view kFolderPrefix = L"velda-";

/// The process's id and the time it started, which name it for as long as it runs.
struct ProcessTag {
    DWORD id = 0;
    std::uint64_t start = 0;
};

std::optional<std::uint64_t> StartOf(HANDLE process) {
    FILETIME start, end, kernel, user;
    if (!GetProcessTimes(process, &start, &end, &kernel, &user))
        return std::nullopt;
    return std::uint64_t{start.dwHighDateTime} << 32 | start.dwLowDateTime;
}

std::string FolderName(const ProcessTag& owner, std::uint32_t random) {
    return Printf("velda-%08lx-%08lx%08lx-%08lx", static_cast<unsigned long>(owner.id),
                  static_cast<unsigned long>(owner.start >> 32), static_cast<unsigned long>(owner.start & 0xFFFFFFFF),
                  static_cast<unsigned long>(random));
}

/// Takes a hexadecimal field of that many digits and the separator after it off the front of the text.
template <class Number>
bool TakeField(std::string_view& text, std::size_t digits, Number& value) {
    if (text.size() < digits)
        return false;
    const char* end = text.data() + digits;
    const bool isWhole = std::from_chars(text.data(), end, value, 16).ptr == end;
    text.remove_prefix(std::min(digits + 1, text.size()));
    return isWhole;
}

/// The owner that FolderName wrote into the name; none for a name of another form.
std::optional<ProcessTag> OwnerOf(std::wstring_view name) {
    if (!name.starts_with(kFolderPrefix) || name.size() != FolderName({}, 0).size() ||
        std::ranges::any_of(name, [](wchar_t c) { return c > 0x7F; }))
        return std::nullopt;
    const std::string text(name.begin() + kFolderPrefix.size(), name.end());
    std::string_view rest = text;
    ProcessTag owner;
    std::uint32_t random = 0;
    if (!TakeField(rest, 8, owner.id) || !TakeField(rest, 16, owner.start) || !TakeField(rest, 8, random) ||
        FolderName(owner, random) != "velda-" + text)
        return std::nullopt;
    return owner;
}

/// Whether the process has ended. One that we may not look at counts as running.
bool HasEnded(const ProcessTag& owner) {
    const UniqueKernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, owner.id));
    if (!process)
        return GetLastError() == ERROR_INVALID_PARAMETER;  // No process has the id.
    DWORD code = 0;
    if (GetExitCodeProcess(process.get(), &code) && code != STILL_ACTIVE)
        return true;
    const std::optional<std::uint64_t> start = StartOf(process.get());
    return start && *start != owner.start;  // The id was given to another.
}

/// Removes the folders that viewers which were ended during an extraction left behind. Those of running viewers, in
/// this process or another, stay.
void RemoveLeftovers(const std::filesystem::path& parent) {
    std::error_code failure;
    std::vector<std::filesystem::path> leftovers;
    for (std::filesystem::directory_iterator entry(parent, failure), end; !failure && entry != end;
         entry.increment(failure)) {
        const std::optional<ProcessTag> owner = OwnerOf(entry->path().filename().native());
        if (owner && entry->is_directory(failure) && HasEnded(*owner))
            leftovers.push_back(entry->path());
    }
    for (const std::filesystem::path& leftover : leftovers)
        std::filesystem::remove_all(leftover, failure);
}

/// A new folder in the system's temporary one, removed with everything in it. It is named after this process, so
/// that the next extraction can tell that it is a leftover when the process is ended before it could remove it.
class CPrivateFolder {
public:
    CPrivateFolder() {
        char parent[MAX_PATH + 1];
        const DWORD length = GetTempPathA(sizeof parent, parent);
        if (length == 0 || length >= sizeof parent)
            return;
        RemoveLeftovers(Widen(parent));
        const std::optional<std::uint64_t> start = StartOf(GetCurrentProcess());
        std::random_device random;
        const std::string path = parent + FolderName({GetCurrentProcessId(), start.value_or(0)}, random()) + "\\";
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
