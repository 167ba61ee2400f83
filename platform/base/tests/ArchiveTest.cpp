/*
 * Pins down the byte layout that CArchive stores and the point at which it and CByteReader refuse
 * to read on, using short literal byte strings.
 */
#include "platform/base/Archive.h"

#include <gtest/gtest.h>

using namespace std::string_view_literals;

TEST(Archive, StoresLittleEndianWithWideBooleans) {
    CArchive ar;
    ar << std::int16_t{-2} << true << 1.0 << "ab";
    // The bool takes four bytes, the double eight and the string one length byte before its text.
    // The sv suffix keeps the literal from ending at its first zero.
    EXPECT_EQ(AsText(ar.Stored()), "\xFE\xFF\1\0\0\0\0\0\0\0\0\0\xF0\x3F\2ab"sv);
}

TEST(Archive, StringLengthGrowsAtItsThresholds) {
    const std::pair<std::size_t, std::size_t> cases[] = {{0, 1}, {254, 1}, {255, 3}, {0xFFFD, 3}, {0xFFFE, 7}};
    for (const auto& [length, prefix] : cases) {
        const std::string text(length, 'x');
        CArchive out;
        out << text;
        EXPECT_EQ(out.Stored().size(), length + prefix);
        EXPECT_EQ(CArchive(out.Stored()).Read<std::string>(), text);
    }
}

TEST(Archive, RefusesWhatTheDataCannotHold) {
    EXPECT_THROW(CArchive(AsBytes("\1\0\0"sv)).Read<std::int32_t>(), CFormatError);
    // Seven prefix bytes, as many as the longest form above has, announce far more than the one
    // character that follows.
    EXPECT_THROW(CArchive(AsBytes("\xFF\xFF\xFF\xFF\xFF\xFF\xFFx"sv)).Read<std::string>(), CFormatError);
    EXPECT_THROW(CArchive(AsBytes("\xFF\xFF\xFF\xFFxx"sv)).ReadCount(0), CFormatError);
    // 0x20000000 times 8 is 2^32, which would wrap to 0 in 32 bits and seem to fit.
    EXPECT_THROW(CArchive(AsBytes("\0\0\0\x20xx"sv)).ReadCount(8), CFormatError);
    EXPECT_EQ(CArchive(AsBytes("\2\0\0\0xx"sv)).ReadCount(1), 2);
}

TEST(ByteReader, ReadsBothByteOrdersAndStopsAtTheEnd) {
    CByteReader reader(AsBytes("\1\2\1\2\3"), std::endian::big);
    EXPECT_EQ(reader.Read<std::uint16_t>(), 0x0102);
    reader.SetByteOrder(std::endian::little);
    EXPECT_EQ(reader.Read<std::uint16_t>(), 0x0201);
    EXPECT_THROW(reader.Read<std::uint16_t>(), CFormatError);
    // The failed read has consumed nothing.
    EXPECT_EQ(reader.Remaining(), 1u);
}
