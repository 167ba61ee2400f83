/*
 * Unpacks the input into a scratch folder and checks the extractor's results: files lie directly
 * in the folder, have the reported size, and none is left unreported. The callback removes each
 * file once it is checked, which is why the folder must be empty at the end. An extraction error
 * makes the result false, but the final check still runs.
 */
#include <filesystem>

#include "fuzz/Fuzzer.h"
#include "fuzz/Input.h"
#include "platform/unzip/ZipExtraction.h"
#include "samples/ZipWriter.h"

bool Fuzz(std::string_view input) {
    namespace fs = std::filesystem;
    const fs::path folder = ScratchPath("unpacked/");
    // A folder that exists already is no error here, so later inputs use the same one.
    fs::create_directory(folder);

    bool sound = true;
    ZipExtraction extraction;
    extraction.folder = folder;
    extraction.patterns = {"*.cfg", "*.dat", "readme"};
    extraction.sizeLimit = 1 << 20;
    extraction.onExtracted = [&](const std::string& name, std::uint32_t size) {
        // Comparing the parent folders also rules out subfolders: a file reported as b/A.DAT would
        // have unpacked/b as its parent and fail.
        Require(fs::equivalent((folder / name).parent_path(), folder), "files stay in the folder");
        Require(fs::file_size(folder / name) == size, "a file has the reported size");
        fs::remove(folder / name);
    };
    extraction.onError = [&](ZipError, const std::string&) { sound = false; };
    ExtractZip(AsBytes(input), extraction);

    Require(fs::is_empty(folder), "only reported files are left behind");
    return sound;
}

/// The checksum covers the content alone, so changed names and sizes get past it; an empty file's is 0.
std::vector<std::string> MakeSeeds() {
    const std::vector<ZipMember> members = {
        {"a.cfg", "North,1\r\n"}, {"..\\b/A.DAT", std::string(100, '1')}, {"readme", ""}, {"c.exe", "MZ"}};
    return {WriteZip(members, ZipMethod::Stored), WriteZip(members), WriteZip({{"long.dat", std::string(70000, '0')}})};
}
