/*
 * Stores counts, bytes and length-prefixed strings in m_stored, and checks counts and lengths when
 * loading. WriteString picks one of three length forms and ReadString follows the same markers, so
 * the two must change together.
 */
#include "platform/base/Archive.h"

#include <utility>

static_assert(std::endian::native == std::endian::little, "numbers are stored as they lie in memory");

namespace {

constexpr std::uint8_t kLongerThanByte = 0xFF;
constexpr std::uint16_t kWideString = 0xFFFE;  // Marks UTF-16 text in other programs' archives.
constexpr std::uint16_t kLongerThanWord = 0xFFFF;

}  // namespace

void CArchive::WriteCount(std::size_t count) {
    if (!std::in_range<std::int32_t>(count))
        throw CFormatError("too many items for an archive");
    Write(static_cast<std::int32_t>(count));
}

// The product is taken in 64 bits, so that it does not wrap where std::size_t has 32. With 100
// bytes left, 1000 items of 4 bytes need 4000 and throw.
int CArchive::CheckCount(std::int32_t count, std::size_t bytesPerItem) const {
    if (count < 0 || static_cast<std::uint64_t>(count) * bytesPerItem > Remaining())
        throw CFormatError("impossible count in archive");
    return count;
}

void CArchive::WriteBytes(Bytes bytes) {
    m_stored.insert(m_stored.end(), bytes.begin(), bytes.end());
}

void CArchive::WriteString(std::string_view text) {
    if (text.size() < kLongerThanByte) {
        Write(static_cast<std::uint8_t>(text.size()));
    } else if (text.size() < kWideString) {
        // A text of 300 bytes starts with FF 2C 01, the marker and then the length with its low
        // byte first.
        Write(kLongerThanByte);
        Write(static_cast<std::uint16_t>(text.size()));
    } else {
        Write(kLongerThanByte);
        Write(kLongerThanWord);
        WriteCount(text.size());
    }
    WriteBytes(AsBytes(text));
}

std::string CArchive::ReadString() {
    std::uint32_t length = Read<std::uint8_t>();
    if (length == kLongerThanByte) {
        length = Read<std::uint16_t>();
        if (length == kWideString)
            throw CFormatError("wide string in archive");
        if (length == kLongerThanWord)
            length = Read<std::uint32_t>();
    }
    // ReadBytes checks the length against the rest of the archive before the string allocates
    // anything.
    return std::string(AsText(ReadBytes(length)));
}
