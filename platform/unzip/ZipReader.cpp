/*
 * Parses the central directory of a zip archive held in memory and unpacks single entries through
 * a sink. The constructor finds the end record and reads the directory it points to; Unpack later
 * goes back to the archive bytes for the packed data, so they must still be there. Pieces flow
 * from Inflate, or directly from a stored entry, through a wrapper that checks length and
 * checksum. Format errors from the byte reader leave the class as CZipException with Damaged.
 */
#include "platform/unzip/ZipReader.h"

#include <zlib.h>

#include <new>

#include "platform/base/ScopedValue.h"

namespace {

constexpr std::string_view kLocalHeaderSignature = "PK\3\4";
constexpr std::string_view kDirectoryEntrySignature = "PK\1\2";
constexpr std::string_view kEndRecordSignature = "PK\5\6";
constexpr std::size_t kEndRecordSize = 22;
constexpr std::uint16_t kEncryptedFlag = 1;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::size_t kPieceSize = 64 * 1024;

const char* Describe(ZipError error) {
    switch (error) {
    case ZipError::BadCommand:
        return "The command is not valid.";
    case ZipError::CannotRead:
        return "The archive cannot be read.";
    case ZipError::Unsupported:
        return "The file is encrypted or packed by an unknown method.";
    case ZipError::BadChecksum:
        return "The checksum is wrong.";
    case ZipError::BadName:
        return "The file name is not allowed.";
    case ZipError::TooLarge:
        return "The unpacked files are too large.";
    case ZipError::CannotWrite:
        return "The file cannot be written.";
    default:
        return "The archive is damaged.";
    }
}

void ExpectSignature(CByteReader& reader, std::string_view signature) {
    if (AsText(reader.ReadBytes(signature.size())) != signature)
        throw CFormatError("wrong signature");
}

/// Only a comment follows the end record.
Bytes FindEndRecord(Bytes archive) {
    if (archive.size() >= kEndRecordSize) {
        // Searches backwards, starting at the last position where a whole record still fits: in an
        // archive of 100 bytes that is 78.
        const std::size_t position = AsText(archive).rfind(kEndRecordSignature, archive.size() - kEndRecordSize);
        if (position != std::string_view::npos)
            return archive.subspan(position);
    }
    throw CFormatError("no end record");
}

ZipEntry ReadDirectoryEntry(CByteReader& reader) {
    ZipEntry entry;
    ExpectSignature(reader, kDirectoryEntrySignature);
    reader.Skip(4);  // versions
    entry.flags = reader.Read<std::uint16_t>();
    entry.method = reader.Read<std::uint16_t>();
    reader.Skip(4);  // time and date
    entry.checksum = reader.Read<std::uint32_t>();
    entry.packedSize = reader.Read<std::uint32_t>();
    entry.size = reader.Read<std::uint32_t>();
    const auto nameLength = reader.Read<std::uint16_t>();
    const auto extraLength = reader.Read<std::uint16_t>();
    const auto commentLength = reader.Read<std::uint16_t>();
    reader.Skip(8);  // disk and attributes
    entry.headerOffset = reader.Read<std::uint32_t>();
    entry.name = AsText(reader.ReadBytes(nameLength));
    // Both lengths are promoted to int before the addition, so the sum, at most 131070, does not
    // wrap at 16 bits.
    reader.Skip(extraLength + commentLength);
    return entry;
}

std::vector<ZipEntry> ReadDirectory(Bytes archive) {
    CByteReader end(FindEndRecord(archive));
    end.Skip(10);  // signature and disks
    const auto count = end.Read<std::uint16_t>();
    end.Skip(4);  // size of the directory

    CByteReader directory(archive);
    // The end record continues with the offset of the directory, counted from the start of the
    // archive.
    directory.Skip(end.Read<std::uint32_t>());
    std::vector<ZipEntry> entries;
    // Nothing is reserved from the count, which may be false. If the bytes run out first, the
    // reader's CFormatError ends the loop.
    while (entries.size() < count)
        entries.push_back(ReadDirectoryEntry(directory));
    return entries;
}

void Inflate(Bytes packed, const CZipReader::Sink& sink) {
    z_stream stream{};
    // Negative window bits select raw deflate data, as zip entries carry no zlib header.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        throw std::bad_alloc();
    // Ends the stream on every way out, including an exception thrown by the sink.
    const ScopeExit release([&] { inflateEnd(&stream); });
    stream.next_in = packed.data();
    stream.avail_in = static_cast<uInt>(packed.size());

    std::vector<std::uint8_t> piece(kPieceSize);
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = piece.data();
        stream.avail_out = kPieceSize;
        // Each round offers an empty output buffer. If the input ends too early, inflate can make
        // no progress and answers Z_BUF_ERROR, which counts as damage here instead of looping
        // forever.
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            throw CZipException(ZipError::Damaged);
        sink(AsText(Bytes(piece).first(kPieceSize - stream.avail_out)));
    }
}

}  // namespace

CZipException::CZipException(ZipError error) : std::runtime_error(Describe(error)), m_error(error) {}

CZipReader::CZipReader(Bytes archive) : m_archive(archive) {
    try {
        m_entries = ReadDirectory(archive);
    } catch (const CFormatError&) {
        throw CZipException(ZipError::Damaged);
    }
}

void CZipReader::Unpack(const ZipEntry& entry, const Sink& sink) const {
    if ((entry.flags & kEncryptedFlag) != 0 || (entry.method != kStored && entry.method != kDeflated))
        throw CZipException(ZipError::Unsupported);

    std::size_t missing = entry.size;
    uLong checksum = 0;
    const Sink checkedSink = [&](std::string_view piece) {
        // Tested before the piece is passed on, so a small packed entry cannot expand beyond its
        // announced size. With 99 bytes announced, a piece of 100 is refused whole.
        if (piece.size() > missing)
            throw CZipException(ZipError::Damaged);
        missing -= piece.size();
        checksum = crc32_z(checksum, AsBytes(piece).data(), piece.size());
        sink(piece);
    };
    if (entry.method == kDeflated)
        Inflate(PackedData(entry), checkedSink);
    else
        checkedSink(AsText(PackedData(entry)));

    if (missing != 0)
        throw CZipException(ZipError::Damaged);
    // The sink has received all the content by now, so a caller must discard it when this throws,
    // as ExtractEntry does by removing the file.
    if (checksum != entry.checksum)
        throw CZipException(ZipError::BadChecksum);
}

/// The sizes come from the directory: an archive written as a stream has none in its local headers.
Bytes CZipReader::PackedData(const ZipEntry& entry) const {
    try {
        CByteReader reader(m_archive);
        reader.Skip(entry.headerOffset);
        ExpectSignature(reader, kLocalHeaderSignature);
        // Leads from the end of the signature, at 4, to the name length at 26. The lengths are
        // read again here because the local header may have a different extra field from the
        // directory's.
        reader.Skip(22);
        const auto nameLength = reader.Read<std::uint16_t>();
        const auto extraLength = reader.Read<std::uint16_t>();
        reader.Skip(nameLength + extraLength);
        return reader.ReadBytes(entry.packedSize);
    } catch (const CFormatError&) {
        throw CZipException(ZipError::Damaged);
    }
}
