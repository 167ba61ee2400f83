/*
 * Builds small valid inputs from one artificial record, varied by sections and file form.
 */
#include "fuzz/Seeds.h"

#include "fuzz/Input.h"
#include "samples/ComtradeWriter.h"
#include "samples/EarthFault.h"

SampleRecord MakeSmallRecord(const std::vector<SampleSection>& sections) {
    SampleRecord record = MakeEarthFault({.analogChannels = 2, .binaryChannels = 2, .sections = sections});
    record.triggerSample = 4;
    // Changes at the trigger sample and at 9, so sections must add up to ten samples or more. With
    // sections of 8 and 4 the second change falls into the second one.
    record.binary[0].changes = {4, 9};
    record.binary[1].changes = {0};
    return record;
}

std::vector<std::string> MakeComtradeSeeds() {
    const SampleRecord record = MakeSmallRecord({{1000, 8}, {500, 4}});
    std::vector<std::string> seeds;
    for (const bool binary : {false, true}) {
        // Three forms for each of text and binary make six seeds.
        for (const ComtradeForm& form : {ComtradeForm{1991, binary}, {1997, binary}, {1997, binary, true}}) {
            const ComtradeFiles files = WriteComtrade(record, form);
            seeds.push_back(files.cfg + std::string(kNextFile) + files.dat);
        }
    }
    return seeds;
}
