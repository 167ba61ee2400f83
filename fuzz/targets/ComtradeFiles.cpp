/*
 * Cuts the input into the three files of one set, writes them to scratch storage and opens them
 * through their common path, so that the record is loaded by way of the file system.
 */
#include "fuzz/Fuzzer.h"
#include "fuzz/Input.h"
#include "fuzz/RecordUse.h"
#include "fuzz/Seeds.h"

bool Fuzz(std::string_view input) {
    for (const char* name : {"set.CFG", "set.DAT", "set.HDR"})
        WriteScratchFile(name, TakeFile(input));

    Viewer viewer;
    if (!viewer.record.Load([](CRecordBase& fresh) { return fresh.OpenComtrade(ScratchPath("set"), " (2)"); }))
        return false;
    UseRecord(viewer.record);
    return true;
}

std::vector<std::string> MakeSeeds() {
    return MakeComtradeSeeds();
}
