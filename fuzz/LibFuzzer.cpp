/*
 * Connects a target's Fuzz and MakeSeeds to libFuzzer, which calls the initializer once and then
 * the test function for each input.
 */
#include <cstdint>
#include <filesystem>

#include "fuzz/Fuzzer.h"
#include "fuzz/Input.h"
#include "platform/base/ByteReader.h"
#include "platform/base/Files.h"

/// Puts the seeds into the folder "corpus" of the working directory.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::filesystem::create_directory("corpus");
    int number = 0;
    for (const std::string& seed : MakeSeeds())
        Require(WriteWholeFile("corpus/seed-" + std::to_string(++number), seed), "the corpus takes files");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The result is dropped, as a refused input is no failure.
    Fuzz(AsText({data, size}));
    return 0;
}
