/*
 * Runs the trials of a comparison, prints their medians as a table row, and turns the outcome of
 * the whole run into an exit code. PrintRow counts each row whose ratio passes its limit in a
 * counter shared by the whole process, and ReportingFailure reads that counter once the program it
 * wraps has returned. A failed Require throws up to ReportingFailure, which prints the message and
 * gives 1. RunProgram hands back a second process's exit code.
 */
#include "bench/Measurement.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

#include "platform/win/Handles.h"
#include "platform/win/Resources.h"

namespace {

using Figures = std::array<double, 5>;

// Sorts its own copy, so the caller's order stays. The figures 9, 3, 5, 4, 7 give 5.
double Median(Figures figures) {
    std::ranges::sort(figures);
    return figures[figures.size() / 2];
}

int g_rowsOverLimit = 0;

// 0.25 gets four decimals, 3.5 gets two and 42 none.
int DecimalsFor(double figure) {
    return figure < 10 ? (figure < 1 ? 4 : 2) : 0;
}

}  // namespace

void Require(bool condition, const char* expectation) {
    if (!condition)
        throw std::runtime_error(std::string("expected that ") + expectation);
}

int ReportingFailure(const std::function<int()>& program) {
    try {
        const int code = program();
        // Only a success is turned into kOverLimit; another code passes through unchanged.
        if (code == 0 && g_rowsOverLimit > 0) {
            std::fprintf(stderr, "benchmark: %d %s over the limit\n", g_rowsOverLimit,
                         g_rowsOverLimit == 1 ? "figure is" : "figures are");
            return kOverLimit;
        }
        return code;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "benchmark: %s\n", error.what());
        return 1;
    }
}

int RunProgram(const std::string& name, const std::string& arguments) {
    // Both programs write to the same output. Text still in this one's buffer would otherwise
    // appear after the other's.
    std::fflush(stdout);
    // The quotes keep a folder with spaces in one piece. The name is appended directly, so the
    // folder must end in a separator.
    std::string command = '"' + GetModuleFolder() + name + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    Require(CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started),
            "a second program starts");
    const UniqueKernelHandle process(started.hProcess);
    // The thread handle is not used, but CreateProcessA hands it over open and it has to be closed
    // too.
    const UniqueKernelHandle thread(started.hThread);

    WaitForSingleObject(process.get(), INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.get(), &code);
    return static_cast<int>(code);
}

void CountRowOverLimit() {
    ++g_rowsOverLimit;
}

void PrintTableHead() {
    std::printf("%-40s %11s %11s %7s %7s\n", "work", "figure", "yardstick", "ratio", "limit");
}

void PrintRow(const Comparison& comparison) {
    Figures works{};
    Figures yardsticks{};
    for (std::size_t trial = 0; trial < works.size(); ++trial) {
        yardsticks[trial] = comparison.yardstick();
        works[trial] = comparison.work();
    }
    const double work = Median(works);
    const double yardstick = Median(yardsticks);
    const double ratio = work / yardstick;
    // The ratio is printed rounded but compared unrounded: 2.004 against a limit of 2 shows as
    // 2.00 and FAILS.
    std::printf("%-40s %8.*f %s %8.*f %s %7.2f %7.1f  %s\n", comparison.name, DecimalsFor(work), work, comparison.unit,
                DecimalsFor(yardstick), yardstick, comparison.unit, ratio, comparison.limit,
                ratio <= comparison.limit ? "holds" : "FAILS");
    std::fflush(stdout);
    if (ratio > comparison.limit)
        CountRowOverLimit();
}
