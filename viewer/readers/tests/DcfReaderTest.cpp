/*
 * Checks ParseDcf on files that are spelled out byte by byte and on files that WriteDcf makes from
 * a fault. The handwritten pieces pin down the layout in both byte orders; the written ones vary
 * channels, compression and times. Some tests go on to save the record as COMTRADE and open it
 * again, which shows whether times, centuries and missing samples survive. The tests look at the
 * fixture's `record`, so a further Parse replaces what they see.
 */
#include "viewer/readers/DcfReader.h"

#include <cmath>

#include "platform/base/Text.h"
#include "platform/base/tests/TempFolder.h"
#include "samples/DcfWriter.h"
#include "viewer/readers/tests/ReaderTest.h"

using namespace std::string_literals;
using testing::DoubleEq;
using testing::ElementsAre;

namespace {

class DcfReaderTest : public ReaderTest {
protected:
    bool Parse(std::string_view file) { return ParseDcf(Fresh(), AsBytes(file)); }

    std::string Name(std::size_t index) const { return Signal(index).GetChannelInfo().GetChannelName(); }

    // `which` selects the start or the trigger stamp of the header. Six decimals make microseconds
    // visible, which the trigger block can hold on top of the milliseconds.
    std::string Stamp(int which) const {
        const CComtradeHeader& header = record.GetHeader();
        return Printf("%d-%d-%d %d:%d:%.6f", header.m_Year[which], header.m_Month[which], header.m_Day[which],
                      header.m_Hour[which], header.m_Minute[which], header.m_Second[which]);
    }

    /// Makes `fault` three samples at 1000 Hz of channels with these type codes and raw values.
    void SetChannels(const std::vector<std::pair<int, std::vector<std::int16_t>>>& channels) {
        // Starts with no channels, so that the indices of the tests are those of the list. A raw
        // list may be shorter or longer than the three samples announced, which the tests of
        // compressed channels use.
        fault = MakeEarthFault({.analogChannels = 0, .binaryChannels = 0, .sections = {{1000, 3}}});
        for (const auto& [typeCode, raw] : channels)
            fault.analog.push_back({"", "", typeCode, 1, 1, 1, raw});
    }
};

// A big-endian file in pieces, written by hand; dots stand where the content does not matter.
// clang-format off
const std::string kDescriptions = "\0\1" "\0\1first\0" "\xFF\xFF"s + "\0\1" "\0\2Ausl\x82sung\0" "\0\2later\0" "\xFF\xFF"s;
// 12.345 s, 8:07 on 6 May 99; one channel, three events, two samples; 4 x 250 microseconds.
const std::string kHeader = "\0\3.." "..\x30\x39\7\x08\6\5\x63" "\1....\0\3\0\2" "\0\0\0\4\0\xFA" "...."s;
// An event is a sample index, a channel and a state: channel 2 comes at sample 0 with state 2,
// which reads as 1, and at sample 1 with state 3, which reads as 0. The s suffix is needed because
// a plain literal would end at its first zero byte.
const std::string kEvents = "\0\0\0\2\2." "\0\1\0\5\2." "\0\1\0\2\3."s;
// Type 141, ratings 600 and 5, scale 0.25; raw samples -32768 and 4096.
const std::string kChannel = ".....\x8D" "\x44\x16\0\0" "\x40\xA0\0\0" "\x3E\x80\0\0" "\0\1.." "\x80\0\x10\0"s;
// clang-format on
const std::string kBody = kHeader + kEvents + kChannel;
// 4 bytes of tag, 9 up to the year, 1 for the channels, 4 that do not matter and 2 for the events
// make 20. The 16-bit sample count stands there, followed by the 32-bit multiplier at 22.
constexpr std::size_t kSampleCountOffset = 20;
constexpr std::size_t kMultiplierOffset = 22;

// Overwrites as many bytes as given and keeps the length, so the offsets of all later fields stay
// valid.
std::string Patched(std::string file, std::size_t offset, const std::string& bytes) {
    return file.replace(offset, bytes.size(), bytes);
}

}  // namespace

TEST_F(DcfReaderTest, ReadsAFileWrittenByHand) {
    // The tag 2 must stand between descriptions and header; DamagedFilesAreRefused leaves it out
    // and expects a refusal.
    ASSERT_TRUE(Parse(kDescriptions + "\0\2"s + kBody));
    ASSERT_EQ(record.GetSignalDataCount(), 3);
    EXPECT_EQ(record.GetHeader().m_TotalChannels, 3);
    EXPECT_THAT(record.GetHeader().m_SampleRates, ElementsAre(1000));
    EXPECT_THAT(record.GetHeader().m_SectionEndTimes, ElementsAre(0.001));
    EXPECT_EQ(Stamp(kStartStamp), "1999-5-6 8:7:12.345000");
    // Without a trigger block at the end, the trigger falls on the start and the offset is 0.
    EXPECT_EQ(Stamp(kTriggerStamp), Stamp(kStartStamp));
    EXPECT_EQ(record.GetOffset(), 0);

    EXPECT_EQ(Name(0), "iL1");
    EXPECT_EQ(Signal(0).GetSignalID(), CSignalID::Make(0, 141, ValueType::Instantaneous, 0));
    // The raw value is divided by 32768 x scale: with 0.25 that is 8192, so -32768 gives -4 and
    // 4096 gives 0.5.
    EXPECT_THAT(ToVector(Signal(0).Values()), ElementsAre(-4, 0.5));
    // The ratio of the two ratings, 600 / 5.
    EXPECT_EQ(Signal(0).GetConversionFactor(true), 120);
    EXPECT_EQ(Signal(0).GetGraphicInfo().color, 0x008000u);

    // Of the two texts for channel 2 the first counts, and its byte 0x82 comes out as 0xF6.
    // Channel 5 has no text and is called by its number.
    EXPECT_EQ(Name(1), "Ausl\xF6sung");
    EXPECT_EQ(Signal(1).GetSignalID(), CSignalID::Make(0, 2000, ValueType::Binary, 0));
    EXPECT_THAT(ToVector(Signal(1).Times()), ElementsAre(0, 0.001));
    EXPECT_THAT(ToVector(Signal(1).Values()), ElementsAre(1, 0));
    EXPECT_EQ(Name(2), "Bin5");
    // Binary channels are numbered from 2000 without gaps, so channel 5, the second one, gets
    // 2001.
    EXPECT_EQ(Signal(2).GetSignalID().number, 2001);
}

TEST_F(DcfReaderTest, ReadsTheFaultInEveryForm) {
    for (const std::endian order : {std::endian::little, std::endian::big}) {
        for (const bool compressed : {false, true}) {
            for (const bool descriptions : {false, true}) {
                SCOPED_TRACE(testing::Message() << (order == std::endian::big) << compressed << descriptions);
                ASSERT_TRUE(Parse(WriteDcf(fault, {order, compressed, descriptions, true, 5})));
                ExpectTheFault();
                // Index 10 is the first binary channel, behind ten analog ones.
                EXPECT_EQ(Name(10), descriptions ? "Trip" : "Bin3");
                EXPECT_THAT(record.GetHeader().m_SampleRates, ElementsAre(2000));
                EXPECT_EQ(Stamp(kStartStamp), "2024-3-14 9:26:53.589000");
                // The start at 53.589 s plus the 112 ms before the trigger.
                EXPECT_EQ(Stamp(kTriggerStamp), "2024-3-14 9:26:53.701000");
            }
        }
    }
}

TEST_F(DcfReaderTest, ReadsALittleEndianFileWrittenByHand) {
    // clang-format off
    const std::string header = "\3\0.." "..\x39\x30\7\x08\6\5\x63" "\2....\2\0\3\0" "\4\0\0\0\xFA\0" "...."s;
    // In this byte order an event takes 8 bytes, two more than in the big-endian file. State 2
    // reads as 1 and state 1 as 0.
    const std::string events = "\1\0\5\0\2..." "\2\0\5\0\1..."s;
    const std::string ratingsAndScale = "\0\0\x16\x44" "\0\0\xA0\x40" "\0\0\0\x38"s;  // 600, 5 and 1 / 32768
    const std::string raw = ".....\5" + ratingsAndScale + "\0\0.." "\0\x80\0\x10\xFF\xFF"s;
    // Holds the block that the decoder's tests read as 100, 103, 101, behind a channel stored raw,
    // so the reader must find where each channel ends.
    const std::string compressed = ".....\1" + ratingsAndScale + "\x09\0.." "\x11\0\x91\x01\x34\x80\x05\xFF\0"s;
    // Two samples before 12.347007 s.
    const std::string trigger = "\x08\0.." "\2\0\7\0\x3B\x30" "\7\x08\6\5\x63"s;
    // clang-format on
    ASSERT_TRUE(Parse(header + events + raw + compressed + trigger));
    EXPECT_EQ(Name(0) + Name(1) + Name(2), "uL1iL1Bin5");
    EXPECT_THAT(ToVector(Signal(0).Values()), ElementsAre(-32768, 4096, -1));
    EXPECT_THAT(ToVector(Signal(1).Values()), ElementsAre(100, 103, 101));
    EXPECT_EQ(Signal(1).GetConversionFactor(true), 120);
    EXPECT_THAT(ToVector(Signal(2).Times()), ElementsAre(0.001, 0.002));
    EXPECT_THAT(ToVector(Signal(2).Values()), ElementsAre(1, 0));
    // The start is derived from the trigger, 12.347007 s less two samples of 1 ms. The header says
    // 12.345000, so the 7 microseconds show which of the two was used.
    EXPECT_EQ(Stamp(kStartStamp), "1999-5-6 8:7:12.345007");
    EXPECT_EQ(Stamp(kTriggerStamp), "1999-5-6 8:7:12.347007");
    EXPECT_EQ(record.GetOffset(), -0.002);
}

TEST_F(DcfReaderTest, TheHeaderTagAloneDecidesTheByteOrder) {
    // The body is big-endian, while the tag before it and the descriptions below are
    // little-endian. Both must be read in their own order until the header's tag settles that of
    // the rest.
    EXPECT_TRUE(Parse("\2\0"s + kBody));
    ASSERT_TRUE(
        Parse("\1\0"
              "\5\0five\0"
              "\xFF\xFF"
              "\2\0"s +
              kBody));
    EXPECT_EQ(Name(2), "five");
}

TEST_F(DcfReaderTest, TheStartLiesThePreTriggerSpanBeforeTheTrigger) {
    // 1500 samples before 0.250007 s after midnight of 1 January.
    const std::string trigger =
        "\0\x08.."
        "\x05\xDC"
        "\0\7\0\xFA"
        "\0\0\1\1"s;
    // The year has one byte: 89 means 2089 and 90 means 1990. 1500 samples of 1 ms lead back from
    // 0.250007 s to 58.750007 s on the last day of the year before.
    ASSERT_TRUE(Parse(kBody + trigger + char{89}));
    EXPECT_EQ(Stamp(kTriggerStamp), "2089-1-1 0:0:0.250007");
    EXPECT_EQ(Stamp(kStartStamp), "2088-12-31 23:59:58.750007");
    ASSERT_TRUE(Parse(kBody + trigger + char{90}));
    EXPECT_EQ(Stamp(kStartStamp), "1989-12-31 23:59:58.750007");
    EXPECT_EQ(Stamp(kTriggerStamp), "1990-1-1 0:0:0.250007");
    EXPECT_EQ(record.GetOffset(), -1.5);

    // The multiplier of 2^32 - 1 times 250 microseconds makes a sample last about 12 days. 1500 of
    // them reach some 51 years back from 1990, so the header's start is kept.
    ASSERT_TRUE(Parse(Patched(kBody, kMultiplierOffset, "\xFF\xFF\xFF\xFF") + trigger + char{90}));
    EXPECT_EQ(Stamp(kStartStamp), "1999-5-6 8:7:12.345000") << "a start before 1970 leaves the header's";
}

TEST_F(DcfReaderTest, ChannelsOfOneTypeGoToSuccessiveNodes) {
    SetChannels({{40, {1, 2, 3}}, {191, {1, 2, 3}}, {40, {4, 5, 6}}});
    ASSERT_TRUE(Parse(WriteDcf(fault)));
    EXPECT_EQ(Name(0) + Signal(0).GetChannelInfo().unit + Name(1) + Signal(1).GetChannelInfo().unit, "Ch40UndefMU1mA");
    EXPECT_EQ(Signal(1).GetSignalID().node, 0);
    // The node counts within a type: the second channel of type 40 gets node 1, while the one of
    // type 191 between them stays at node 0.
    EXPECT_EQ(record.GetSignal(CSignalID::Make(0, 40, ValueType::Instantaneous, 1)), &Signal(2));
}

TEST_F(DcfReaderTest, ACompressedChannelEndsWithItsLastSample) {
    // Three samples are announced. The channel with one ends early, and the one with five is cut
    // to three.
    SetChannels({{1, {7}}, {2, {1, 2, 3, 4, 5}}});
    ASSERT_TRUE(Parse(WriteDcf(fault, {.compressed = true})));
    EXPECT_THAT(ToVector(Signal(0).Values()), ElementsAre(7));
    EXPECT_THAT(ToVector(Signal(1).Values()), ElementsAre(1, 2, 3));

    // A cursor after the last sample finds no value, rather than a current that has fallen to 0.
    CPacketTimeSignal packet;
    EXPECT_TRUE(Signal(0).GetData(0, ValueType::Instantaneous, packet));
    EXPECT_EQ(packet.value, 7);
    EXPECT_FALSE(Signal(0).GetData(0.002, ValueType::Instantaneous, packet));
    EXPECT_TRUE(Signal(1).GetData(0.002, ValueType::Instantaneous, packet));
    EXPECT_EQ(packet.value, 3);
}

TEST_F(DcfReaderTest, AChannelWithoutAScaleIsLeftOut) {
    // Steps that give the scales 0, infinity and NaN.
    for (const double step : {HUGE_VAL, 0.0, std::nan("")}) {
        for (const bool compressed : {false, true}) {
            SCOPED_TRACE(testing::Message() << step << compressed);
            SetChannels({{1, {7, 8, 9}}, {2, {1, 2, 3}}, {3, {4, 5, 6}}});
            // The writer derives the scale from the step, so an infinite step gives 0, a step of 0
            // gives infinity and NaN stays NaN. The channel's data must still be passed over, or
            // the third channel would be read from the wrong place.
            fault.analog[1].step = step;
            fault.binary.push_back({"Trip", {1}});
            ASSERT_TRUE(Parse(WriteDcf(fault, {.compressed = compressed})));
            EXPECT_EQ(record.GetHeader().m_AnalogChannels, 2);
            EXPECT_EQ(record.GetHeader().m_TotalChannels, 3);
            EXPECT_EQ(Name(0) + Name(1) + Name(2), "iL1iL3Trip");
            EXPECT_THAT(ToVector(Signal(0).Values()), ElementsAre(7, 8, 9));
            EXPECT_THAT(ToVector(Signal(1).Values()), ElementsAre(4, 5, 6));

            // Without the time channel, no sample has a time.
            SetChannels({{108, {1, 1, 1}}, {2, {1, 2, 3}}});
            // After SetChannels, index 0 is the time channel of type 108.
            fault.analog[0].step = step;
            EXPECT_FALSE(Parse(WriteDcf(fault, {.compressed = compressed})));
        }
    }
}

TEST_F(DcfReaderTest, TheFirstTimeChannelGivesTheTimesAndAllVanish) {
    // A value is the span in milliseconds to the next sample: 1 and 2 give the times 0, 1 and 3
    // ms, and the 9 behind the last sample has no effect. The second time channel is ignored as a
    // source but is not kept as a signal either.
    SetChannels({{108, {1, 2, 9}}, {1, {4, 5, 6}}, {108, {7, 7, 7}}});
    ASSERT_TRUE(Parse(WriteDcf(fault)));
    const CComtradeHeader& header = record.GetHeader();
    EXPECT_TRUE(header.m_TimestampMode);
    EXPECT_THAT(header.m_SampleTimes, ElementsAre(0, DoubleEq(0.001), DoubleEq(0.003)));
    EXPECT_THAT(header.m_SectionEndTimes, ElementsAre(DoubleEq(0.003)));
    EXPECT_EQ(header.m_TotalChannels, 1);
    ASSERT_EQ(record.GetSignalDataCount(), 1);
    EXPECT_EQ(Signal(0).GetGraphicInfo().drawingType, DrawingType::Points);

    // One span cannot give the times of three samples.
    SetChannels({{108, {1}}});
    EXPECT_FALSE(Parse(WriteDcf(fault, {.compressed = true})));
    // The span of -2 would put the third sample before the second.
    SetChannels({{108, {1, -2, 1}}});
    EXPECT_FALSE(Parse(WriteDcf(fault)));
}

TEST_F(DcfReaderTest, EventsAndTheTriggerLieAtTheTimesThatTheTimeChannelGives) {
    // clang-format off
    // 12.345 s, 8:07 on 6 May 24; two channels, one event, three samples; 1 x 1000 microseconds.
    const std::string header = "\3\0.." "..\x39\x30\7\x08\6\5\x18" "\2....\1\0\3\0" "\1\0\0\0\xE8\3" "...."s;
    const std::string event = "\2\0\5\0\2..."s;  // Binary channel 5 set at sample 2
    const std::string scale = "\0\0\x80\x3F" "\0\0\x80\x3F" "\0\0\0\x38"s;  // ratings 1 and 1, scale 1 / 32768
    const std::string times = ".....\x6C" + scale + "\0\0.." "\5\0\5\0\5\0"s;  // 5 ms to each next sample
    const std::string values = ".....\5" + scale + "\0\0.." "\1\0\2\0\3\0"s;
    const std::string trigger = "\x08\0.." "\1\0\0\0\x39\x30" "\7\x08\6\5\x18"s;  // One sample before 12.345 s
    // clang-format on
    ASSERT_TRUE(Parse(header + event + times + values + trigger));
    // The header's 1000 microseconds would put sample 2 at 2 ms; the spans of 5 ms put it at 10
    // ms. The event and the start, one sample before the trigger, must follow the spans too.
    EXPECT_THAT(record.GetHeader().m_SampleTimes, ElementsAre(0, DoubleEq(0.005), DoubleEq(0.01)));
    ASSERT_EQ(record.GetSignalDataCount(), 2);
    EXPECT_THAT(ToVector(Signal(1).Times()), ElementsAre(DoubleEq(0.01)));
    EXPECT_EQ(Stamp(kStartStamp), "2024-5-6 8:7:12.340000");
    EXPECT_DOUBLE_EQ(record.GetOffset(), -0.005);
}

TEST_F(DcfReaderTest, DamagedFilesAreRefused) {
    // The scale is followed by 4 bytes of the field that tells how the data is stored and its
    // padding, and by 4 bytes of raw samples, which makes 12 with its own 4.
    const std::size_t scale = kBody.size() - 12;
    // Cuts off that field and the raw samples and announces compressed data instead, so that a
    // block can simply be appended.
    const std::string compressed = kBody.substr(0, kBody.size() - 8) + "\0\x09.."s;
    const std::string files[] = {
        "<html>404</html>",
        kDescriptions + kBody,
        "\0\2\0\2"s + kBody,
        Patched(kBody, kSampleCountOffset, "\0\0"s),
        Patched(kBody, kMultiplierOffset, "\0\0\0\0"s),
        compressed + "\x11\0\xFF\0"s,
        compressed + "\x11\0\x91\xFF\x7F\xFF\0"s,
        compressed + "\x11\0"s + std::string(65532, '\x55') + "\xFF\0"s,
    };
    for (const std::string& file : files)
        EXPECT_FALSE(Parse(file)) << &file - files;
    // The same beginning with a good block is read, so the refusals above are due to their blocks.
    EXPECT_TRUE(Parse(compressed + "\x11\0\x91\x01\x34\x80\x05\xFF\0"s));

    // A scale of 0 or NaN costs only its channel.
    for (const std::string& bytes : {"\0\0\0\0"s, "\x7F\xC0"s}) {
        ASSERT_TRUE(Parse(Patched(kBody, scale, bytes)));
        EXPECT_EQ(Name(0) + Name(1), "Bin2Bin5");
    }
}

TEST_F(DcfReaderTest, AFileMayOnlyBeCutBeforeItsTail) {
    fault = MakeEarthFault({.analogChannels = 2, .sections = {{1000, 20}}});
    for (const bool compressed : {false, true}) {
        const std::string file = WriteDcf(fault, {.compressed = compressed});
        // The 15 bytes at the end are the trigger block: 4 of tag and padding, 2 of samples before
        // the trigger, 2 of microseconds, 2 of milliseconds and 5 from minute to year. A file cut
        // exactly before it is complete without a trigger; a cut at another place must be refused.
        for (std::size_t size = 0; size < file.size(); ++size)
            EXPECT_EQ(Parse(file.substr(0, size)), size == file.size() - 15) << size;
    }
}

TEST_F(DcfReaderTest, WhatIsReadCanBeSavedAsComtrade) {
    ASSERT_TRUE(Parse(WriteDcf(fault, {.timeMultiplier = 5})));
    // Checked before saving as well, so that a wrong offset below can be laid to the way through
    // COMTRADE.
    EXPECT_NEAR(record.GetOffset(), -0.112, 1e-6);
    const TempFolder folder;
    ASSERT_TRUE(record.SaveComtrade(folder / "saved"));
    ASSERT_TRUE(Fresh().OpenComtrade(folder / "saved", ""));

    EXPECT_NEAR(record.GetOffset(), -0.112, 1e-6);
    EXPECT_NEAR(record.GetXData(599), fault.TimeOf(599), 1e-9);
    EXPECT_NEAR(Signal(0).Values()[230], fault.analog[0].Value(230), 1e-3);
    EXPECT_NEAR(Signal(10).Times().front(), 0.130, 1e-9);
}

TEST_F(DcfReaderTest, ASavedFaultKeepsItsTriggerAcrossMidnight) {
    // The trigger follows 112 ms after 23:59:59.950, at 0.062 s of the next day. Stamps compared
    // by time of day alone would give an offset of almost a day.
    fault.start = {{2024, 3, 14, 23, 59, 59}, 950'000};
    ASSERT_TRUE(Parse(WriteDcf(fault)));
    const TempFolder folder;
    ASSERT_TRUE(record.SaveComtrade(folder / "saved"));
    ASSERT_TRUE(Fresh().OpenComtrade(folder / "saved", ""));
    EXPECT_NEAR(record.GetOffset(), -0.112, 1e-6);
}

TEST_F(DcfReaderTest, TimesCountFromTheTriggerAndKeepTheirCenturyWhenSaved) {
    // The trigger 2 ms after the first sample, at the turn of a year, in the last and the first year of the device.
    for (const int year : {2088, 1990}) {
        SCOPED_TRACE(year);
        fault = MakeEarthFault({.analogChannels = 1, .binaryChannels = 1, .sections = {{1000, 10}}});
        // Sample 2 lies 2 ms later, at 0.001 s of the next year, so start and trigger differ in
        // each field of the date.
        fault.start = {{year, 12, 31, 23, 59, 59}, 999'000};
        fault.triggerSample = 2;
        ASSERT_TRUE(Parse(WriteDcf(fault)));
        EXPECT_EQ(record.GetOffset(), -0.002);
        EXPECT_EQ(record.GetHeader().m_Year, (std::array{year, year + 1}));

        const TempFolder folder;
        for (const int revision : {1997, 1991}) {
            // The revision of the record chooses the form in which SaveComtrade writes the year.
            record.GetHeader().m_Revision = revision;
            ASSERT_TRUE(record.SaveComtrade(folder / "saved"));
            CRecordBase saved;
            ASSERT_TRUE(saved.OpenComtrade(folder / "saved", ""));
            EXPECT_EQ(saved.GetOffset(), -0.002);
            // The form of 1991 has two digits, which are read by the rule that below 70 is 20xx.
            const int offCentury = revision == 1991 && year > 2069 ? 100 : 0;
            EXPECT_EQ(FullYear(saved.GetHeader().m_Year[kStartStamp]), year - offCentury);
            EXPECT_EQ(FullYear(saved.GetHeader().m_Year[kTriggerStamp]), year + 1 - offCentury);
        }
    }
}

TEST_F(DcfReaderTest, AShortChannelIsSavedWithMissingSamples) {
    SetChannels({{1, {7}}, {2, {1, 2, 3}}});
    ASSERT_TRUE(Parse(WriteDcf(fault, {.compressed = true})));
    const TempFolder folder;
    for (const ComtradeFileType type : {ComtradeFileType::Ascii, ComtradeFileType::Binary}) {
        record.GetHeader().m_FileType = type;
        ASSERT_TRUE(record.SaveComtrade(folder / "saved"));
        CRecordBase saved;
        ASSERT_TRUE(saved.OpenComtrade(folder / "saved", ""));
        // A plain comparison with NaN fails even for NaN, so the matcher must be one that takes
        // two NaNs as equal.
        EXPECT_THAT(ToVector(saved.Signals()[0]->Values()),
                    testing::Pointwise(testing::NanSensitiveDoubleEq(), {7.0, kMissingValue, kMissingValue}));
        // COMTRADE stores integers with a factor, so a value may come back slightly rounded.
        EXPECT_THAT(ToVector(saved.Signals()[1]->Values()), testing::Pointwise(testing::DoubleNear(1e-4), {1, 2, 3}));
    }
}
