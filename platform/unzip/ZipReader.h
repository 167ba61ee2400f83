#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ByteReader.h"

/// The numbers appear in messages to the user.
enum class ZipError : std::int32_t {
    None,
    BadCommand,
    CannotRead,
    Damaged,
    Unsupported,
    BadChecksum,
    BadName,
    TooLarge,
    CannotWrite,
};

class CZipException : public std::runtime_error {
public:
    explicit CZipException(ZipError error);
    CZipException(ZipError error, const std::string& message) : std::runtime_error(message), m_error(error) {}

    ZipError Error() const { return m_error; }

private:
    ZipError m_error;
};

/// What the central directory says about a file.
struct ZipEntry {
    std::string name;  ///< As stored: it may hold anything, and is not safe to use as a path.
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t checksum = 0;
    std::uint32_t packedSize = 0;
    std::uint32_t size = 0;
    std::uint32_t headerOffset = 0;
};

/// Reads stored and deflated entries from a zip archive in memory. Failures throw CZipException.
class CZipReader {
public:
    using Sink = std::function<void(std::string_view)>;

    /// The bytes must outlive the reader.
    explicit CZipReader(Bytes archive);

    const std::vector<ZipEntry>& Entries() const { return m_entries; }

    /// Hands the content over in pieces, never more than the entry's size. The checksum is tested after the last.
    void Unpack(const ZipEntry& entry, const Sink& sink) const;

private:
    Bytes PackedData(const ZipEntry& entry) const;

    Bytes m_archive;
    std::vector<ZipEntry> m_entries;
};
