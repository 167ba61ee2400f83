/*
 * Chooses the entries of an archive to unpack and writes each to a file in one folder. ExtractZip
 * opens the archive, SelectEntries settles patterns and duplicate names, and ExtractEntries checks
 * the limits and calls ExtractEntry for one file after another. An error in a single file is
 * reported and the loop goes on, while a broken directory or an exceeded limit ends the whole run
 * with one report.
 */
#include "platform/unzip/ZipExtraction.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "platform/base/Files.h"
#include "platform/base/Text.h"

namespace {

// Each error may become a message box, and an archive can hold thousands of bad entries.
constexpr int kMaxErrors = 5;
// A zip name can have 65535 bytes. The cut leaves room for the reason after it in the 511
// characters of an UnzipReport.
constexpr std::size_t kMaxNameInMessage = 255;

bool Matches(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*")
        return !name.empty();
    // The dot stays in the comparison: "*.cfg" is compared as ".cfg" with the extension.
    if (pattern.starts_with("*."))
        return EqualsNoCase(ExtensionOf(name), pattern.substr(1));
    return EqualsNoCase(name, pattern);
}

bool IsWanted(std::string_view name, const std::vector<std::string>& patterns) {
    return std::ranges::any_of(patterns, [&](const std::string& pattern) { return Matches(name, pattern); });
}

void WriteEntry(const CZipReader& reader, const ZipEntry& entry, const std::string& path) {
    CFileWriter file(path);
    if (!file.IsOpen())
        throw CZipException(ZipError::CannotWrite);
    reader.Unpack(entry, [&](std::string_view piece) { file.Write(piece); });
    if (!file.Close())
        throw CZipException(ZipError::CannotWrite);
}

void ExtractEntry(const CZipReader& reader, const ZipEntry& entry, const std::string& name,
                  const ZipExtraction& extraction) {
    if (!IsPlainFileName(name))
        throw CZipException(ZipError::BadName);
    const std::string path = extraction.folder + name;
    // A file that is kept is passed over silently, with neither onExtracted nor onError called.
    if (!extraction.overwrite && FileExists(path))
        return;
    try {
        WriteEntry(reader, entry, path);
    } catch (...) {
        // WriteEntry has returned by now, so its CFileWriter is destroyed; Windows would not
        // delete a file that is still open.
        std::remove(path.c_str());
        throw;
    }
    extraction.onExtracted(name, entry.size);
}

struct Selected {
    const ZipEntry* entry;
    std::string name;
};

/// The wanted entries that would end up as files, in the archive's order.
std::vector<Selected> SelectEntries(const std::vector<ZipEntry>& entries, const ZipExtraction& extraction) {
    std::vector<Selected> selected;
    std::unordered_map<std::string, std::size_t> positions;  // by the name in lower case
    for (const ZipEntry& entry : entries) {
        std::string name(FileNameOf(entry.name));
        if (!IsWanted(name, extraction.patterns))
            continue;
        // Maps each name to its index in the list. When overwriting, "1/a" takes index 0; "2/a"
        // then clears entry 0 and takes index 1.
        const auto [position, isNew] = positions.try_emplace(ToLower(name), selected.size());
        if (!isNew && !extraction.overwrite)
            continue;  // The first stays.
        if (!isNew) {
            selected[position->second].entry = nullptr;  // The later one replaces it, in its place.
            position->second = selected.size();
        }
        selected.push_back({&entry, std::move(name)});
    }
    // Cleared entries go only now, since erasing them earlier would shift the indexes held in
    // positions.
    std::erase_if(selected, [](const Selected& file) { return !file.entry; });
    return selected;
}

void ExtractEntries(const CZipReader& reader, const ZipExtraction& extraction) {
    const std::vector<Selected> selected = SelectEntries(reader.Entries(), extraction);
    if (selected.size() > extraction.countLimit)
        throw CZipException(ZipError::TooLarge, "The archive holds more than " + std::to_string(extraction.countLimit) +
                                                    " files to unpack.");

    std::uint64_t totalSize = 0;
    int errors = 0;
    for (const auto& [entry, name] : selected) {
        // Entries can share their packed data, so that too must count, or they could keep us busy for nothing.
        totalSize += std::max(entry->size, entry->packedSize);
        // Tested before the file is opened and outside the try below, so the file that exceeds the
        // limit is not written and the loop ends. Files written earlier stay.
        if (totalSize > extraction.sizeLimit)
            throw CZipException(ZipError::TooLarge);
        try {
            ExtractEntry(reader, *entry, name, extraction);
        } catch (const CZipException& failure) {
            extraction.onError(failure.Error(), name.substr(0, kMaxNameInMessage) + ": " + failure.what());
            if (++errors == kMaxErrors)
                return;
        }
    }
}

}  // namespace

void ExtractZip(Bytes archive, const ZipExtraction& extraction) {
    try {
        // The temporary reader lives until the call returns, which the pointers in Selected need,
        // as they point into its entries.
        ExtractEntries(CZipReader(archive), extraction);
    } catch (const CZipException& failure) {
        extraction.onError(failure.Error(), failure.what());
    }
}
