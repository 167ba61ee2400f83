#include "viewer/readers/ComtradeReader.h"

namespace {

// Unlike the files on disk, downloads may have blank lines anywhere.

bool ParseCfg(CRecordBase& record, Bytes cfg) {
    return record.ReadConfiguration(AsText(cfg), BlankLines::Skip);
}

bool ParseDat(CRecordBase& record, Bytes dat) {
    return record.ReadSamples(dat, BlankLines::Skip, SurplusRecords::Ignore);
}

}  // namespace

bool ParseComtrade(CRecordBase& record, Bytes cfg, Bytes dat) {
    if (!ParseCfg(record, cfg))
        return false;
    record.PrepareForLoading();
    return ParseDat(record, dat);
}
