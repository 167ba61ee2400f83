// Times the modules against yardsticks from the same run, and prints the ratios. Arguments choose groups of rows.

#include <algorithm>
#include <string>
#include <vector>

#include "bench/Measurement.h"
#include "bench/Rows.h"

namespace {

// The other program prints its own row. Its kOverLimit adds one to this program's count, and a
// code other than 0 or kOverLimit ends the run.
void PrintRecorderRows() {
    const int code = RunProgram("recorder_benchmark.exe");
    Require(code == 0 || code == kOverLimit, "the recorder's benchmark ends well");
    if (code == kOverLimit)
        CountRowOverLimit();
}

struct Group {
    const char* name;
    void (*printRows)();
};

constexpr Group kGroups[] = {{"files", PrintFileRows},
                             {"viewer", PrintViewerRows},
                             {"recorder", PrintRecorderRows},
                             {"memory", PrintMemoryRows}};

void PrintTable(const std::vector<std::string>& chosen) {
    // Every name is checked before the table head is printed, so a misspelt one ends the run
    // before anything is measured.
    for (const std::string& name : chosen)
        Require(std::ranges::count(kGroups, name, &Group::name) > 0, "each argument names a group of rows");
    PrintTableHead();
    // Groups run in the order of kGroups, not of the arguments. A name given twice still prints
    // its group once, and no names at all mean every group.
    for (const Group& group : kGroups) {
        if (chosen.empty() || std::ranges::count(chosen, group.name) > 0)
            group.printRows();
    }
}

}  // namespace

int main(int count, char** values) {
    const std::vector<std::string> arguments(values + 1, values + count);
    return ReportingFailure([&] {
        // This is the second process that MeasurePeakMegabytes starts. Its exit code is the figure
        // itself, so it prints no table.
        if (arguments.size() == 2 && arguments[0] == kPeakMemoryOption)
            return ShowForPeakMemory(arguments[1]);
        PrintTable(arguments);
        return 0;
    });
}
