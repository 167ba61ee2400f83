/*
 * Builds a ZIP archive in memory. For each member, WriteZip packs the content, describes it once
 * and uses that description twice: in the local header before the data, and in a directory entry
 * collected aside. The directory and its end record follow the last member, as their offset and
 * size are known only then.
 */
#include "samples/ZipWriter.h"

#include <zlib.h>

#include <new>
#include <stdexcept>

#include "platform/base/ByteReader.h"
#include "platform/base/ByteWriter.h"
#include "platform/base/ScopedValue.h"

namespace {

constexpr int kZipVersion = 20;
// A DOS date: 0 years after 1980 in the bits from 9 up, month 1 in those from 5, day 1 in the
// lowest, so 1 << 5 | 1.
constexpr int kFirstOfJanuary1980 = 0x21;

std::string Deflate(const std::string& content) {
    z_stream stream{};
    // Negative window bits give raw deflate data without zlib's header and checksum, as a ZIP
    // member needs it.
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    const ScopeExit release([&] { deflateEnd(&stream); });

    stream.next_in = AsBytes(content).data();
    stream.avail_in = static_cast<uInt>(content.size());
    // Room for the worst case, so that the single call with Z_FINISH can complete.
    std::vector<std::uint8_t> packed(deflateBound(&stream, stream.avail_in));
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        throw std::runtime_error("deflate failed");
    return std::string(AsText(Bytes(packed).first(stream.total_out)));
}

/// The fields that the local header and the directory entry have in common.
std::string DescribeMember(const ZipMember& member, ZipMethod method, std::size_t packedSize) {
    std::string fields;
    CByteWriter out(fields);
    out.Write<std::uint16_t>(kZipVersion, 0, method, 0, kFirstOfJanuary1980);
    // The checksum and the last size are those of the unpacked content, whatever the method.
    out.Write<std::uint32_t>(crc32_z(0, AsBytes(member.content).data(), member.content.size()), packedSize,
                             member.content.size());
    out.Write<std::uint16_t>(member.name.size(), 0);
    return fields;
}

}  // namespace

std::string WriteZip(const std::vector<ZipMember>& members, ZipMethod method) {
    std::string archive;
    std::string directory;
    CByteWriter entries(directory);
    for (const ZipMember& member : members) {
        const std::string packed = method == ZipMethod::Deflated ? Deflate(member.content) : member.content;
        const std::string fields = DescribeMember(member, method, packed.size());

        entries.WriteBytes("PK\1\2");
        entries.Write<std::uint16_t>(kZipVersion);
        entries.WriteBytes(fields);
        entries.WriteZeros(10);  // comment length, disk and attributes
        // Where this member's local header will start, so it is taken before the append below: 0
        // for the first member, and for the second 30 bytes plus the first one's name and packed
        // content.
        entries.Write<std::uint32_t>(archive.size());
        entries.WriteBytes(member.name);

        archive.append("PK\3\4").append(fields).append(member.name).append(packed);
    }

    const std::size_t directoryOffset = archive.size();
    CByteWriter end(archive);
    end.WriteBytes(directory + "PK\5\6");
    end.Write<std::uint16_t>(0, 0, members.size(), members.size());
    end.Write<std::uint32_t>(directory.size(), directoryOffset);
    end.Write<std::uint16_t>(0);  // comment length
    return archive;
}

std::string WriteZtf(const ComtradeFiles& files, const std::string& name) {
    return WriteZip({{name + ".cfg", files.cfg}, {name + ".dat", files.dat}, {name + ".hdr", files.hdr}});
}
