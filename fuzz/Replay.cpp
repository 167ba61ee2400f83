#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "fuzz/Fuzzer.h"
#include "platform/base/Files.h"

TEST(Replay, SeedsLoad) {
    const std::vector<std::string> seeds = MakeSeeds();
    for (const std::string& seed : seeds)
        EXPECT_TRUE(Fuzz(seed)) << "seed " << &seed - seeds.data();
}

/// Loading or refusing a case are both fine. The sanitizers and the test's time limit judge the rest.
TEST(Replay, KeptCasesDoNoHarm) {
    const std::filesystem::path folder = VELDA_SOURCE_DIR "/fuzz/cases/" VELDA_FUZZ_TARGET;
    if (!std::filesystem::exists(folder))
        return;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        std::fprintf(stderr, "%s\n", file.path().c_str());
        Fuzz(ReadWholeFile(file.path()).value());
    }
}
