/*
 * Splits inputs, keeps scratch files and turns a failed check into an abort.
 */
#include "fuzz/Input.h"

#include <cstdio>
#include <cstdlib>

#include "platform/base/Files.h"
#include "platform/base/tests/TempFolder.h"

std::string_view TakeFile(std::string_view& input) {
    // For "a<<NEXT>>b" this gives "a" and leaves "b", as 1 + 8 bytes go. Without a separator the
    // whole input is taken and nothing remains.
    const std::string_view file = input.substr(0, input.find(kNextFile));
    input.remove_prefix(std::min(file.size() + kNextFile.size(), input.size()));
    return file;
}

std::string ScratchPath(const std::string& name) {
    static const TempFolder folder;
    return folder / name;
}

std::string WriteScratchFile(const std::string& name, std::string_view content) {
    std::string path = ScratchPath(name);
    Require(WriteWholeFile(path, content), "the temporary folder takes files");
    return path;
}

void Require(bool condition, const char* promise) {
    if (condition)
        return;
    std::fprintf(stderr, "Broken promise: %s\n", promise);
    std::abort();
}
