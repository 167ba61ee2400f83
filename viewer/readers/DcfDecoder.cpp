/*
 * Unpacks a block of compressed 16-bit samples. Each sample is stored as its difference from a
 * prediction, split into a class written in unary and a bit field whose width adapts to the two
 * samples before. Decode resets the state, reads the header and then repeats class, residual and
 * prediction until the end mark. Class and field reading share one bit accumulator, filled from
 * the low end, so they must run in exactly this order.
 */
#include "viewer/readers/DcfDecoder.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kFullWidthClass = 16;
constexpr std::uint32_t kMaxClass = 255;
constexpr int kFullWidth = 16;
constexpr int kMaxWidth = 25;  // With seven bits left over, a field of this width fills the accumulator.

}  // namespace

// Sets count on success alone; after a failure some samples may already be written.
CDcfDecoder::Result CDcfDecoder::Decode(Bytes block, std::span<std::int16_t> samples, std::size_t& count) {
    Reset(block);
    if (const Result result = ReadHeader(); result != Result::Ok)
        return result;

    for (std::size_t index = 0;; ++index) {
        std::uint32_t sampleClass = 0;
        const Result classResult = ReadClass(sampleClass);
        // Zero bits that pad the last byte look like the start of a class, which the end mark then
        // breaks off. A block without a sample returns EndOfBlock.
        if (classResult == Result::EndOfBlock && index > 0) {
            count = index;
            return Result::Ok;
        }
        if (classResult != Result::Ok)
            return classResult;
        // Tested after the class is read, so that a block that exactly fills the output still
        // reaches its end mark.
        if (index == samples.size())
            return Result::OutputFull;

        std::uint32_t residual = 0;
        if (const Result result = ReadResidual(sampleClass, index, residual); result != Result::Ok)
            return result;
        if (m_differential)
            residual = m_runningSum += residual;
        // The sum wraps and its low 16 bits count: a residual of 0xFFFFFFFF on a prediction of 5
        // gives 4.
        samples[index] = static_cast<std::int16_t>(residual + Predict(samples.first(index)));
    }
}

void CDcfDecoder::Reset(Bytes block) {
    *this = {};
    m_block = block;
    // Stands in for two earlier samples, so the first field of class 0 is 16 bits wide.
    m_widths = {kFullWidth, kFullWidth};
}

/// Three bits of version, the differential flag, ten bits of history length, two spare bits.
CDcfDecoder::Result CDcfDecoder::ReadHeader() {
    std::uint32_t version = 0;
    if (const Result result = GetBits(3, version); result != Result::Ok)
        return result;
    if (version != kVersion)
        return Result::FormatError;

    std::uint32_t options = 0;
    const Result result = GetBits(13, options);
    m_differential = (options & 1) != 0;
    // A length of 0 would make Predict read past the earlier samples, hence at least 1.
    m_historyLength = std::max(options >> 1 & 0x3FF, 1u);
    return result;
}

/// A class is written as that many zero bits and a one bit.
CDcfDecoder::Result CDcfDecoder::ReadClass(std::uint32_t& sampleClass) {
    for (sampleClass = 0; sampleClass <= kMaxClass; ++sampleClass) {
        if (m_bitCount == 0) {
            if (const Result result = LoadClassByte(); result != Result::Ok)
                return result;
        }
        const bool complete = (m_bits & 1) != 0;
        m_bits >>= 1;
        --m_bitCount;
        if (complete)
            return Result::Ok;
    }
    return Result::FormatError;
}

CDcfDecoder::Result CDcfDecoder::LoadClassByte() {
    if (m_position == m_block.size())
        return Result::OutOfData;
    m_bits = m_block[m_position++];
    m_bitCount = 8;
    if (m_bits != kEscape)
        return Result::Ok;

    if (m_position == m_block.size())
        return Result::OutOfData;
    // A doubled escape stands for one data byte of that value, which m_bits already holds.
    const std::uint8_t escaped = m_block[m_position++];
    if (escaped == kEnd)
        return Result::EndOfBlock;
    return escaped == kEscape ? Result::Ok : Result::FormatError;
}

/// The residual is in two's complement, so that sums of it wrap.
CDcfDecoder::Result CDcfDecoder::ReadResidual(std::uint32_t sampleClass, std::size_t index, std::uint32_t& residual) {
    // For example, earlier widths of 16 and 5 give 10.
    const int width = sampleClass == kFullWidthClass ? kFullWidth : (m_widths[0] + m_widths[1]) / 2;
    if (width > kMaxWidth)
        return Result::FormatError;

    std::uint32_t negative = 0;
    std::uint32_t magnitude = 0;
    // At width 0 and class 0 not even a sign is stored, and the residual is 0.
    if ((width > 0 || sampleClass > 0) &&
        (GetBits(1, negative) != Result::Ok || GetBits(width, magnitude) != Result::Ok))
        return Result::OutOfData;

    const bool hasHighPart = sampleClass < kFullWidthClass;
    // The class holds the bits above the field: class 2 at width 4 with field 5 gives 32 + 5 = 37,
    // which is remembered as 6 bits wide.
    if (hasHighPart)
        magnitude += sampleClass << width;
    m_widths[index % 2] = hasHighPart ? static_cast<int>(std::bit_width(magnitude)) : kFullWidth;
    residual = negative ? 0 - magnitude : magnitude;
    return Result::Ok;
}

CDcfDecoder::Result CDcfDecoder::GetBits(int width, std::uint32_t& bits) {
    while (m_bitCount < width) {
        if (m_position == m_block.size())
            return Result::OutOfData;
        // A byte is added while fewer than 25 bits are held, so the 32 bits suffice.
        const std::uint32_t byte = m_block[m_position++];
        if (byte == kEscape) {
            if (m_position == m_block.size())
                return Result::OutOfData;
            ++m_position;
        }
        m_bits |= byte << m_bitCount;
        m_bitCount += 8;
    }
    bits = m_bits & ((1u << width) - 1);
    m_bits >>= width;
    m_bitCount -= width;
    return Result::Ok;
}

// Repeats the sample one history length back, which suits a periodic signal. Until there are that
// many, the latest sample serves, and 0 for the first.
std::int16_t CDcfDecoder::Predict(std::span<const std::int16_t> earlier) const {
    if (earlier.size() >= m_historyLength)
        return earlier[earlier.size() - m_historyLength];
    return earlier.empty() ? std::int16_t{0} : earlier.back();
}
