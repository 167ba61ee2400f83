/*
 * Checks the bundled sample against the generator, the timing across sections, and the compression
 * of samples against fixed bytes.
 */
#include <gtest/gtest.h>

#include "platform/base/Files.h"
#include "samples/ComtradeWriter.h"
#include "samples/DcfWriter.h"
#include "samples/EarthFault.h"

TEST(Samples, TheBundledSetIsWhatTheGeneratorMakes) {
    const ComtradeFiles files = WriteComtrade(MakeEarthFault());
    const std::string bundled = VELDA_SOURCE_DIR "/samples/earth-fault";
    EXPECT_EQ(ReadWholeFile(bundled + ".cfg"), files.cfg);
    EXPECT_EQ(ReadWholeFile(bundled + ".hdr"), files.hdr);
    // Compared as a condition, so that a mismatch does not print the whole data.
    EXPECT_TRUE(ReadWholeFile(bundled + ".dat") == files.dat) << "write_sample makes it anew";
}

TEST(Samples, TheStepAfterASectionIsThatOfTheNext) {
    const SampleRecord record = MakeEarthFault({.sections = {{1000, 100}, {500, 100}}});
    EXPECT_DOUBLE_EQ(record.TimeOf(99), 0.099);
    // Sample 99 comes after 99 steps of 1 ms; the step from there to sample 100 already takes 2
    // ms.
    EXPECT_DOUBLE_EQ(record.TimeOf(100), 0.101);
    EXPECT_DOUBLE_EQ(record.TimeOf(199), 0.299);
    EXPECT_THROW(WriteDcf(record), std::invalid_argument);
}

TEST(Samples, CompressionGivesTheKnownBlocks) {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes; as a plain C string the literal would end at the first of
    // them.
    EXPECT_EQ(CompressDcfSamples(std::vector<std::int16_t>{100, 103, 101}, 1, false),
              "\x11\x00\x91\x01\x34\x80\x05\xFF\x00"s);
    EXPECT_EQ(CompressDcfSamples(std::vector<std::int16_t>{5, 15, 30}, 1, true),
              "\x19\x00\x15\x00\x54\xA0\x02\xFF\x00"s);
}
