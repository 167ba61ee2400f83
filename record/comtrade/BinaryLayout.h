#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

/// Where things lie in one record of a BINARY data file.
struct BinaryLayout {
    static constexpr std::size_t kNumberOffset = 0;
    static constexpr std::size_t kStampOffset = 4;
    static constexpr std::size_t kStatesPerWord = 16;

    std::size_t analogChannels;
    std::size_t digitalChannels;

    std::size_t AnalogOffset(std::size_t channel) const { return 8 + 2 * channel; }
    std::size_t StateOffset(std::size_t word) const { return AnalogOffset(analogChannels + word); }
    std::size_t StateWords() const { return (digitalChannels + kStatesPerWord - 1) / kStatesPerWord; }
    std::size_t RecordSize() const { return StateOffset(StateWords()); }
};

// Unchecked access for the inner loops, which check a whole block at once.
static_assert(std::endian::native == std::endian::little);

template <class Number>
Number LoadField(const std::uint8_t* field) {
    Number number;
    std::memcpy(&number, field, sizeof number);
    return number;
}

template <class Number>
void StoreField(char* field, Number number) {
    std::memcpy(field, &number, sizeof number);
}
