#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/base/ByteReader.h"

/// Decodes one compressed block of a device record: adaptive Golomb-Rice codes of the differences between samples
/// and their predictions. In the block, FF FF stands for the byte FF, and FF 00 is the end.
class CDcfDecoder {
public:
    enum class Result { Ok, EndOfBlock, OutOfData, FormatError, OutputFull };

    static constexpr std::uint8_t kEscape = 0xFF;
    static constexpr std::uint8_t kEnd = 0x00;

    /// Sets `count` on success only. A block without samples gives EndOfBlock.
    Result Decode(Bytes block, std::span<std::int16_t> samples, std::size_t& count);

private:
    void Reset(Bytes block);
    Result ReadHeader();
    Result ReadClass(std::uint32_t& sampleClass);
    Result ReadResidual(std::uint32_t sampleClass, std::size_t index, std::uint32_t& residual);
    Result GetBits(int width, std::uint32_t& bits);
    Result LoadClassByte();
    std::int16_t Predict(std::span<const std::int16_t> earlier) const;

    Bytes m_block;
    std::size_t m_position = 0;
    std::uint32_t m_bits = 0;  ///< Consumed from the low end.
    int m_bitCount = 0;

    std::size_t m_historyLength = 1;
    bool m_differential = true;
    std::array<int, 2> m_widths{};  ///< The significant bits of the last two magnitudes.
    std::uint32_t m_runningSum = 0;
};
