#include "fuzz/Fuzzer.h"
#include "fuzz/Input.h"
#include "fuzz/RecordUse.h"
#include "fuzz/Seeds.h"
#include "viewer/readers/ComtradeReader.h"

bool Fuzz(std::string_view input) {
    // A block of its own, so that a read beyond its end shows.
    const Bytes file = AsBytes(TakeFile(input));
    const std::vector<std::uint8_t> cfg(file.begin(), file.end());

    Viewer viewer;
    if (!viewer.record.Load([&](CRecordBase& fresh) { return ParseComtrade(fresh, cfg, AsBytes(input)); }))
        return false;
    UseRecord(viewer.record);
    return true;
}

std::vector<std::string> MakeSeeds() {
    return MakeComtradeSeeds();
}
