#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ByteReader.h"

/// The numbers that have the same width in every build.
template <class T>
concept ArchiveNumber = std::same_as<T, std::uint8_t> || std::same_as<T, std::int16_t> ||
    std::same_as<T, std::uint16_t> || std::same_as<T, std::int32_t> || std::same_as<T, std::uint32_t> ||
    std::same_as<T, std::int64_t> || std::same_as<T, float> || std::same_as<T, double>;

/// Stores objects into memory or loads them from it, little-endian and without class tags.
///
/// A bool takes 32 bits, and an enumeration the bits of its underlying type. A string is its length and its bytes;
/// the length is one byte below 0xFF, else 0xFF and 16 bits below 0xFFFE, else 0xFF, 0xFFFF and 32 bits.
/// Loading throws CFormatError when the data ends too early.
class CArchive {
public:
    /// An empty archive to store into.
    CArchive() = default;
    /// An archive that loads from `bytes`, which must outlive it.
    explicit CArchive(Bytes bytes) : m_loading(true), m_reader(bytes) {}

    bool IsLoading() const { return m_loading; }

    /// What has been stored so far.
    const std::vector<std::uint8_t>& Stored() const { return m_stored; }
    /// The number of bytes not loaded yet.
    std::size_t Remaining() const { return m_reader.Remaining(); }

    template <class T>
    void Write(const T& value) {
        if constexpr (std::same_as<T, bool>)
            Write<std::int32_t>(value ? 1 : 0);
        else if constexpr (std::is_enum_v<T>)
            Write(static_cast<std::underlying_type_t<T>>(value));
        else if constexpr (ArchiveNumber<T>)
            WriteBytes({reinterpret_cast<const std::uint8_t*>(&value), sizeof value});
        else
            WriteString(value);
    }

    template <class T>
    T Read() {
        if constexpr (std::same_as<T, bool>)
            return Read<std::int32_t>() != 0;
        else if constexpr (std::is_enum_v<T>)
            return static_cast<T>(Read<std::underlying_type_t<T>>());
        else if constexpr (ArchiveNumber<T>)
            return m_reader.Read<T>();
        else
            return ReadString();
    }

    /// Stores or loads the values in order, so that one list serves both directions.
    template <class... T>
    void Exchange(T&... values) {
        if (m_loading)
            ((values = Read<T>()), ...);
        else
            (Write(values), ...);
    }

    template <class T>
    CArchive& operator<<(const T& value) {
        Write(value);
        return *this;
    }

    template <class T>
    CArchive& operator>>(T& value) {
        value = Read<T>();
        return *this;
    }

    void WriteCount(std::size_t count);
    /// Reads a 32-bit count of items that take at least `bytesPerItem` each, and checks it as CheckCount does.
    int ReadCount(std::size_t bytesPerItem) { return CheckCount(Read<std::int32_t>(), bytesPerItem); }
    /// Returns the count; throws when it is negative or the rest of the archive cannot hold that many items.
    int CheckCount(std::int32_t count, std::size_t bytesPerItem) const;

    void WriteBytes(Bytes bytes);
    Bytes ReadBytes(std::uint64_t count) { return m_reader.ReadBytes(count); }

private:
    void WriteString(std::string_view text);
    std::string ReadString();

    bool m_loading = false;
    CByteReader m_reader;
    std::vector<std::uint8_t> m_stored;
};
