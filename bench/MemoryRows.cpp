// The peak memory of a process that holds the large record's files and shows them.

#include "bench/Measurement.h"
#include "bench/Rows.h"
#include "bench/TimedViewer.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"

// It needs <windows.h> before it.
#include <psapi.h>

namespace {

constexpr int kBytesPerKilobyte = 1000;
constexpr double kBytesPerMegabyte = 1e6;

// The other process returns its peak as its exit code, in kilobytes. The path is quoted, since a
// temporary folder may contain spaces.
double MeasurePeakMegabytes(const CWorkload& workload) {
    const int kilobytes = RunProgram("benchmark.exe", Printf(R"(%s "%s")", kPeakMemoryOption, workload.Path().c_str()));
    // Widened before multiplying: 3,000,000 kilobytes times 1000 would not fit in an int.
    const double bytes = static_cast<double>(kilobytes) * kBytesPerKilobyte;
    // The code of a failure is 1, that of a crash negative.
    Require(bytes > static_cast<double>(workload.Files().dat.size()), "the second process shows the record");
    return bytes / kBytesPerMegabyte;
}

void PrintMemoryRow(const char* name, const CWorkload& workload) {
    const SampleRecord& record = workload.Record();
    // The yardstick is computed, not measured: both files plus one double per analog sample. With
    // 16 channels of 500,000 samples, the doubles alone are 64 MB.
    const std::size_t bytes = workload.Files().cfg.size() + workload.Files().dat.size() +
                              sizeof(double) * record.analog.size() * record.SampleCount();
    PrintRow({name, [&] { return MeasurePeakMegabytes(workload); },
              [&] { return static_cast<double>(bytes) / kBytesPerMegabyte; }, 2.5, "MB"});
}

}  // namespace

void PrintMemoryRows() {
    PrintMemoryRow("peak memory, ASCII", CWorkload({.ascii = true}));
    PrintMemoryRow("peak memory, BINARY", CWorkload({}));
}

int ShowForPeakMemory(const std::string& path) {
    const ComtradeFiles files{ReadWholeFile(path + ".CFG").value(), ReadWholeFile(path + ".DAT").value(), ""};
    CTimedViewer viewer;
    // The time is dropped. TimeHandOver is called because it returns only after the record is
    // painted and its curve was found on the screen, so the peak read below includes that work.
    viewer.TimeHandOver(files);

    PROCESS_MEMORY_COUNTERS memory{};
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    return Saturate(memory.PeakWorkingSetSize / kBytesPerKilobyte);
}
