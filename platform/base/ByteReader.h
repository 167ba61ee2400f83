/*
 * Walks through memory that it does not own, with a position that moves forward only. Skip and
 * Read both go through ReadBytes, whose one bounds check therefore covers them all. The spans it
 * returns point into the caller's memory and are valid only as long as that is.
 */
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>

using Bytes = std::span<const std::uint8_t>;

inline Bytes AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(Bytes bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Stored data that ends too early or contradicts itself.
class CFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads numbers and runs of bytes from memory. Reading past the end throws CFormatError and consumes nothing.
class CByteReader {
public:
    explicit CByteReader(Bytes bytes = {}, std::endian order = std::endian::little) : m_bytes(bytes), m_order(order) {}

    void SetByteOrder(std::endian order) { m_order = order; }
    std::size_t Position() const { return m_position; }
    // Cannot wrap below zero, since ReadBytes never moves the position past the end.
    std::size_t Remaining() const { return m_bytes.size() - m_position; }
    bool AtEnd() const { return Remaining() == 0; }

    Bytes ReadBytes(std::uint64_t count) {
        // Compared in 64 bits before the cast below, so that a huge count cannot be cut to a small
        // one in a 32-bit build.
        if (count > Remaining())
            throw CFormatError("unexpected end of data");
        const Bytes bytes = m_bytes.subspan(m_position, static_cast<std::size_t>(count));
        m_position += bytes.size();
        return bytes;
    }

    void Skip(std::uint64_t count) { ReadBytes(count); }

    template <class Number>
    Number Read() {
        static_assert(std::is_arithmetic_v<Number> && !std::is_same_v<Number, bool>);
        std::array<std::uint8_t, sizeof(Number)> raw;
        // Copied because the bytes may lie at any address, aligned for Number or not.
        std::memcpy(raw.data(), ReadBytes(raw.size()).data(), raw.size());
        // The bytes 01 02 give 258 as a big-endian 16-bit number and 513 as a little-endian one.
        if (m_order != std::endian::native)
            std::reverse(raw.begin(), raw.end());
        return std::bit_cast<Number>(raw);
    }

private:
    Bytes m_bytes;
    std::size_t m_position = 0;
    std::endian m_order;
};
