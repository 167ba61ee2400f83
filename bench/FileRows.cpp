// Loading and saving the large record.

#include <cmath>

#include "bench/Measurement.h"
#include "bench/Rows.h"
#include "bench/Yardsticks.h"
#include "record/RecordBase.h"
#include "viewer/readers/ComtradeReader.h"

namespace {

/// Each value may be off by `tolerance` counts.
void RequireContent(const CRecordBase& record, const SampleRecord& expected, double tolerance) {
    // One iterator runs through both loops, so the record must hold its analog signals first and
    // the binary ones after them, each in the order of `expected`.
    auto signal = record.Signals().begin();
    for (const SampleAnalog& channel : expected.analog) {
        // Dividing by the step turns a value back into raw counts: with a step of 0.5, the value
        // 10 gives 20. Channels of different length do not match either.
        const auto matches = [&](double value, int raw) { return std::abs(value / channel.step - raw) <= tolerance; };
        Require(std::ranges::equal((*signal++)->Values(), channel.raw, matches), "every analog value is read");
    }
    // The last point of a binary signal marks the end of the record.
    for (const SampleBinary& channel : expected.binary)
        Require((*signal++)->Values().size() == channel.changes.size() + 1, "every binary change is read");
}

double TimeLoading(const CWorkload& workload, const std::function<bool(CRecordBase&)>& load) {
    CRecordBase record;
    // Only `load` is on the clock. The empty record is built before it, and the contents are
    // compared after it with no tolerance.
    const double time = Milliseconds([&] { Require(load(record), "the record loads"); });
    RequireContent(record, workload.Record(), 0);
    return time;
}

double TimeLoadingFromDisk(const CWorkload& workload) {
    return TimeLoading(workload, [&](CRecordBase& record) { return record.OpenComtrade(workload.Path(), ""); });
}

double TimeLoadingFromMemory(const CWorkload& workload) {
    return TimeLoading(workload, [&](CRecordBase& record) {
        return ParseComtrade(record, AsBytes(workload.Files().cfg), AsBytes(workload.Files().dat));
    });
}

// Times only the save. The saved files are then loaded again and compared, where a value may be
// one count off.
double TimeSaving(const CWorkload& workload) {
    CRecordBase record;
    Require(record.OpenComtrade(workload.Path(), ""), "the record loads");
    // The folder has to outlive `saved`'s loading below, so it is declared in the function and not
    // inside the timed part.
    const TempFolder folder;
    const double time = Milliseconds([&] { Require(record.SaveComtrade(folder / "saved.cfg"), "the record saves"); });

    CRecordBase saved;
    Require(saved.OpenComtrade(folder / "saved", ""), "the saved record loads");
    RequireContent(saved, workload.Record(), 1);
    return time;
}

}  // namespace

void PrintFileRows() {
    // The trials hold these workloads by reference, so both must stay alive until the last row is
    // printed.
    const CWorkload ascii({.ascii = true});
    const CWorkload binary({});
    const Trial parsing = [&] { return TimeBareParsing(ascii); };
    const Trial widening = [&] { return TimeBareWidening(binary); };
    const Trial loadingAscii = [&] { return TimeLoadingFromDisk(ascii); };
    const Trial loadingBinary = [&] { return TimeLoadingFromDisk(binary); };

    PrintRow({"load ASCII from disk", loadingAscii, parsing, 3});
    PrintRow({"load ASCII from memory", [&] { return TimeLoadingFromMemory(ascii); }, parsing, 3});
    PrintRow({"load BINARY from disk", loadingBinary, widening, 2});
    PrintRow({"load BINARY from memory", [&] { return TimeLoadingFromMemory(binary); }, widening, 2});
    // Saving is measured against loading the same form from disk, so the limit of 3 lets a save
    // take three times as long as a load.
    PrintRow({"save ASCII", [&] { return TimeSaving(ascii); }, loadingAscii, 3});
    PrintRow({"save BINARY", [&] { return TimeSaving(binary); }, loadingBinary, 3});
}
