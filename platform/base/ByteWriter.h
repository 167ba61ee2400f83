/*
 * Appends to a string that the caller owns and that must outlive the writer. Numbers are put into
 * the chosen byte order, while WriteBytes and WriteZeros append as they are.
 */
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <string_view>

/// Appends numbers and runs of bytes to a string.
class CByteWriter {
public:
    explicit CByteWriter(std::string& bytes, std::endian order = std::endian::little)
        : m_bytes(bytes), m_order(order) {}

    /// Writes each value converted to Number.
    template <class Number, class... Values>
    void Write(Values... values) {
        (WriteNumber(static_cast<Number>(values)), ...);
    }

    void WriteBytes(std::string_view bytes) { m_bytes += bytes; }
    void WriteZeros(std::size_t count) { m_bytes.append(count, '\0'); }

private:
    template <class Number>
    void WriteNumber(Number value) {
        // The array holds exactly the bytes of Number, so the template argument of Write alone
        // sets the stored width.
        auto raw = std::bit_cast<std::array<char, sizeof value>>(value);
        if (m_order != std::endian::native)
            std::ranges::reverse(raw);
        m_bytes.append(raw.data(), raw.size());
    }

    std::string& m_bytes;
    std::endian m_order;
};
