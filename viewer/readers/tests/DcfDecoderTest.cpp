/*
 * Feeds the decoder of compressed DCF samples with blocks written as bytes, as bit strings and by
 * CompressDcfSamples. Decode wraps one call into a pair of result and samples, which the tests
 * compare as a whole. The known blocks fix the meaning of the format, the bad ones the result for
 * each kind of damage, and the random ones compare the decoder with the writer in several modes.
 */
#include "viewer/readers/DcfDecoder.h"

#include <gtest/gtest.h>

#include <random>

#include "samples/DcfWriter.h"

namespace {

using Result = CDcfDecoder::Result;
using Block = std::vector<std::uint8_t>;
using Samples = std::vector<std::int16_t>;

// The decoder writes into a buffer of `capacity` samples and reports the number in `count`, to
// which the buffer is then cut. A failure before that leaves the vector empty if the count is
// still 0.
std::pair<Result, Samples> Decode(Bytes block, std::size_t capacity = 1000) {
    Samples samples(capacity);
    std::size_t count = 0;
    const Result result = CDcfDecoder().Decode(block, samples, count);
    samples.resize(count);
    return {result, samples};
}

/// A block from its bits in stream order, behind the header for history length 1; blanks are for the reader.
Block FromBits(std::string bits) {
    std::erase(bits, ' ');
    Block block = {0x11, 0x00};
    // The first bit of the stream is the lowest of its byte, so eight characters are reversed
    // before they are read as a binary number: "10000000" gives 1. A short last group is filled
    // with zeros. A byte 0xFF is doubled, since 0xFF followed by 0x00 ends the block.
    for (std::size_t first = 0; first < bits.size(); first += 8) {
        std::string byte = bits.substr(first, 8);
        std::ranges::reverse(byte);
        block.push_back(static_cast<std::uint8_t>(std::stoi(byte, nullptr, 2)));
        if (block.back() == 0xFF)
            block.push_back(0xFF);
    }
    block.insert(block.end(), {0xFF, 0x00});
    return block;
}

std::string Zeros(std::size_t count) {
    return std::string(count, '0');
}

// In stream order the first data bits are "1 0" and 0010011000000000, lowest bit first: 4 + 32 +
// 64 = 100. The next are "1 0" and 11000000, the step of 3 to 103.
const Block kThreeSamples = {0x11, 0x00, 0x91, 0x01, 0x34, 0x80, 0x05, 0xFF, 0x00};

}  // namespace

TEST(DcfDecoder, DecodesKnownBlocks) {
    const std::string twoZeros = "1 0" + Zeros(16) + "1 0" + Zeros(8);
    // The first four rows share their framing and differ in the header. A last step of -2 gives
    // 103 - 2 = 101 with history length 1, but 100 - 2 = 98 with length 2. In differential mode
    // the decoded 5, 10, 15 are summed up to 5, 15, 30.
    const std::pair<Block, Samples> cases[] = {
        {kThreeSamples, {100, 103, 101}},
        {{0x01, 0x00, 0x91, 0x01, 0x34, 0x80, 0x05, 0xFF, 0x00}, {100, 103, 101}},  // history length 0
        {{0x21, 0x00, 0x91, 0x01, 0x34, 0x80, 0x05, 0xFF, 0x00}, {100, 103, 98}},   // history length 2
        {{0x19, 0x00, 0x15, 0x00, 0x54, 0xA0, 0x02, 0xFF, 0x00}, {5, 15, 30}},      // differential
        {FromBits(twoZeros + "1 1 0001 1"), {0, 0, 0, 0, -3}},                      // width 0
        {FromBits(twoZeros + Zeros(16) + "1 0 1111111111111110"), {0, 0, 32767}},   // class 16
        {FromBits(twoZeros + Zeros(17) + "1 0  1 0 10100000"), {0, 0, 0, 5}},       // class 17 counts as 16 wide
    };
    for (const auto& [block, samples] : cases)
        EXPECT_EQ(Decode(block), std::pair(Result::Ok, samples));
}

TEST(DcfDecoder, ReportsWhyABlockIsBad) {
    // Four values of 16, 18, 21 and 23 bits, each behind 15 zeros; the row below adds one of 26
    // bits, which is refused.
    std::string growingWidths;
    for (const std::size_t width : {16, 18, 21, 23})
        growingWidths += Zeros(15) + "1 0" + Zeros(width);
    const std::pair<Block, Result> cases[] = {
        {{}, Result::OutOfData},
        {{0x11, 0x00, 0xFF, 0x00}, Result::EndOfBlock},
        {{0x12, 0x00, 0xFF, 0x00}, Result::FormatError},
        {{0x11, 0x00, 0xFF, 0x7F}, Result::FormatError},
        {{0x11, 0x00, 0x91, 0xFF}, Result::OutOfData},
        {Block(kThreeSamples.begin(), kThreeSamples.end() - 1), Result::OutOfData},
        {Block(kThreeSamples.begin(), kThreeSamples.end() - 2), Result::OutOfData},
        {FromBits(Zeros(256) + "1 0" + Zeros(16)), Result::FormatError},
        {FromBits(growingWidths + "1 0" + Zeros(26)), Result::FormatError},
    };
    // A bad block yields no samples at all, even if valid values precede the damage.
    for (const auto& [block, result] : cases)
        EXPECT_EQ(Decode(block), std::pair(result, Samples())) << testing::PrintToString(block);

    EXPECT_EQ(Decode(kThreeSamples, 3).first, Result::Ok);
    EXPECT_EQ(Decode(kThreeSamples, 2).first, Result::OutputFull);
    EXPECT_EQ(Decode(kThreeSamples, 0).first, Result::OutputFull);
}

TEST(DcfDecoder, RestoresQuietAndWildSamplesInEveryMode) {
    std::mt19937 random(1);
    Samples samples;
    // A spread of 1 gives only zeros and 65536 the whole 16-bit range, so the code widths must
    // shrink and grow. The 700 samples fit the default capacity of Decode and are fewer than the
    // longest history, 1023.
    for (const unsigned spread : {1u, 65536u, 3u, 1u, 700u, 65536u, 40u}) {
        for (int i = 0; i < 100; ++i)
            samples.push_back(static_cast<std::int16_t>(random() % spread));
    }
    for (const int historyLength : {1, 20, 1023}) {
        for (const bool differential : {false, true}) {
            const std::string block = CompressDcfSamples(samples, historyLength, differential);
            EXPECT_EQ(Decode(AsBytes(block)), std::pair(Result::Ok, samples)) << historyLength << differential;
        }
    }
}
