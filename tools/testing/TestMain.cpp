// The main function of every test program. Before anything else it leaves the sign that the program started, which
// cmake/wine-test reads: a program that ran is never started again, whatever its output and its status.

#include <cstdio>
#include <cstdlib>

#include <gmock/gmock.h>

namespace {

/// Creates the file that VELDA_TEST_STARTED names, when it names one. A file is no buffer that an abrupt end loses.
void MarkStarted() {
    const char* const path = std::getenv("VELDA_TEST_STARTED");
    if (!path || !*path)
        return;
    if (std::FILE* const file = std::fopen(path, "w"))
        std::fclose(file);
}

}  // namespace

int main(int argc, char** argv) {
    MarkStarted();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
