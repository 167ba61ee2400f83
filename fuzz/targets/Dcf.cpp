/*
 * Gives the same input to the block decoder and to the parser of whole files, and uses the record
 * if the parser accepts it. An input counts as accepted when either of them takes it, so a bare
 * compressed block does as well as a complete file. The seeds hold both kinds.
 */
#include "fuzz/Fuzzer.h"
#include "fuzz/RecordUse.h"
#include "fuzz/Seeds.h"
#include "samples/DcfWriter.h"
#include "viewer/readers/DcfDecoder.h"
#include "viewer/readers/DcfReader.h"

namespace {

/// The reader gives the decoder only blocks that have an end, and always room enough.
bool DecodeAsBlock(std::string_view input) {
    std::vector<std::int16_t> samples(64);
    std::size_t count = 0;
    return CDcfDecoder().Decode(AsBytes(input), samples, count) == CDcfDecoder::Result::Ok;
}

// The record is a copy, so the caller's keeps its last analog channel as it was. There must be at
// least one such channel for back().
SampleRecord WithTimeChannel(SampleRecord record) {
    constexpr int kTimeChannelCode = 108;
    record.analog.back().typeCode = kTimeChannelCode;
    std::ranges::fill(record.analog.back().raw, 100);
    return record;
}

}  // namespace

bool Fuzz(std::string_view input) {
    const bool isBlock = DecodeAsBlock(input);
    Viewer viewer;
    if (!viewer.record.Load([&](CRecordBase& fresh) { return ParseDcf(fresh, AsBytes(input)); }))
        return isBlock;
    UseRecord(viewer.record);
    return true;
}

std::vector<std::string> MakeSeeds() {
    const SampleRecord record = MakeSmallRecord();
    return {WriteDcf(record), WriteDcf(record, {.order = std::endian::big, .compressed = true}),
            WriteDcf(WithTimeChannel(record), {.compressed = true, .descriptions = false, .triggerRecord = false}),
            CompressDcfSamples(record.analog[0].raw, 3, false)};
}
