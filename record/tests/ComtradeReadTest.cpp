/*
 * Loads COMTRADE sets from disk and from memory and checks the resulting record. Small texts are
 * varied one place at a time to pin down which configurations and data lines are accepted, how
 * missing samples, times and the trigger come out, and how channels are numbered. Larger and
 * randomly damaged sets check that both ways of reading agree and that whatever loads is
 * consistent. Many tests run in both blank line modes, since an empty line ends the text in one
 * and is skipped in the other.
 */
#include <random>

#include "platform/base/ByteWriter.h"
#include "platform/base/Files.h"
#include "platform/base/tests/ScopedLocale.h"
#include "platform/base/tests/TempFolder.h"
#include "record/VDEWData.h"
#include "record/tests/RecordFixtures.h"
#include "samples/ComtradeWriter.h"
#include "samples/EarthFault.h"

using testing::ElementsAre;

namespace {

/// Records of two analog words and one word of states, with stamps 100 apart.
std::string BinaryData(std::initializer_list<std::array<int, 3>> records) {
    std::string bytes;
    CByteWriter writer(bytes);
    int number = 0;
    for (const auto& words : records) {
        ++number;
        writer.Write<std::int32_t>(number, 100 * number);
        // Written as unsigned words, so that markers such as 0x8000 keep their bits; whether they
        // count as signed is up to the channel. Words left out of a record are 0.
        writer.Write<std::uint16_t>(words[0], words[1], words[2]);
    }
    return bytes;
}

std::string BinaryCfg(std::string_view revision, std::string_view rates) {
    // The first channel ranges from 0 to 9 and is read as unsigned, the second from -9 to 9 and is
    // read as signed. The first also has factor 2 and offset 1, so a raw 3 becomes 7. The 2 at the
    // end multiplies the time stamps.
    return Lines("S,D," + std::string(revision) + "|3,2A,1D|1,u,,,V,2,1,0,0,9|2,s,,,V,1,0,0,-9,9|1,d,0|50|" +
                 std::string(rates) + "|1/1/2000,0:0:0|1/1/2000,0:0:0|BINARY|2");
}

}  // namespace

TEST(ComtradeRead, OpensASet) {
    // Decimals in the files are written with a point and must be read that way under this locale
    // too.
    const ScopedCommaLocale locale;
    const TempFolder folder;
    ASSERT_TRUE(WriteWholeFile(folder / "a.CFG", SmallCfg()) && WriteWholeFile(folder / "a.DAT", Lines(kSmallDat)));
    CRecordContainer container;
    CRecordBase& record = container.AddRecord();
    // The path comes without an extension, and the second argument is appended to the channel
    // names.
    ASSERT_TRUE(record.OpenComtrade(folder / "a", "_1"));

    std::vector<int> numbers;
    CSignalID id;
    for (bool first = true; record.GetNextSignalID(id, first); first = false)
        numbers.push_back(id.number);
    // The first channel gets a standard number. The others get the base of their kind plus their
    // index in the record, 1000 + 1 and 2000 + 2, and the trigger comes last.
    EXPECT_THAT(numbers, ElementsAre(1, 1001, 2002, 3000));
    const CSignalData& current = *record.GetSignalData(0);
    EXPECT_EQ(current.GetChannelInfo().GetChannelName(), "IL1_1");
    // The file gives kA; values are converted to the plain unit.
    EXPECT_EQ(current.GetChannelInfo().unit, "A");
    EXPECT_EQ(current.GetGraphicInfo().color, 0x00A000u);
    EXPECT_EQ(current.GetConversionFactor(true), 1000);
    EXPECT_THAT(ValuesOf(record, 0), IsNear({0, 10, 20, 0, -10}));
    EXPECT_THAT(TimesOf(record, 0), IsNear({0, .001, .002, .004, .006}));
    EXPECT_THAT(record.GetHeader().m_SectionEndTimes, IsNear({.002, .006}));
    // The state has its own times: it becomes 1 at .001 and 0 at .004, and a closing entry marks
    // the last sample. The analog channels share all five times.
    EXPECT_THAT(TimesOf(record, 2), IsNear({.001, .004, .006}));
    EXPECT_THAT(ValuesOf(record, 2), ElementsAre(1, 0, 0));
    // The start minus the trigger, across midnight and the turn of the year: 23:59:59.5 to
    // 0:00:00.25 is 0.75 s.
    EXPECT_EQ(record.GetOffset(), -0.75);
    // The trigger keeps its time even though the samples end at .006.
    EXPECT_THAT(TimesOf(record, 3), ElementsAre(0.75));
    EXPECT_THAT(record.GetSignalData(3)->GetChannelInfo().GetChannelName(), testing::StartsWith("Trigger_1\r\n"));
    EXPECT_EQ(record.GetHDRFile(), "");

    ASSERT_TRUE(WriteWholeFile(folder / "a.HDR", "one\ntwo\r\n\nthree"));
    ASSERT_TRUE(record.OpenComtrade(folder / "a", ""));
    // Mixed line ends become CR LF, the empty line stays, and the last line gets an end it did not
    // have.
    EXPECT_EQ(record.GetHDRFile(), "one\r\ntwo\r\n\r\nthree\r\n");
    EXPECT_FALSE(record.OpenComtrade(folder / "missing", ""));
}

// A first line without a year selects the 1991 rules: dates begin with the month, and 999999 marks
// a missing sample. The text also lists the digital count first and mixes in blanks, other
// separators and lower case.
TEST(ComtradeRead, FollowsTheRulesOf1991) {
    CRecordBase record;
    ASSERT_TRUE(Load(record,
                     Lines("S , 9 x|3,1d,2a|1,I,L1(1000),,kV,0.02,0.5|2,,UL1,,V,1,0|1,Trip,1|60|1|100,2|"
                           "31/12/95,24:0:75.5|0.13.95;1:2:3.5|ascii"),
                     Lines("1,0,999999,+00003,1|2,0,99999,   -4,1")));
    const CComtradeHeader& header = record.GetHeader();
    EXPECT_EQ(header.m_DeviceNumber, 9);
    // Month 31 is limited to 12 and month 0 is raised to 1.
    EXPECT_THAT(header.m_Month, ElementsAre(12, 1));
    EXPECT_THAT(header.m_Day, ElementsAre(12, 13));
    EXPECT_THAT(header.m_Year, ElementsAre(95, 95));
    // 75.5 seconds are limited to 60.
    EXPECT_THAT(header.m_Second, ElementsAre(60, 3.5));
    const CChannelInfo& rated = record.GetSignalData(0)->GetChannelInfo();
    EXPECT_EQ(rated.name, "I L1(1000)");
    EXPECT_EQ(record.GetSignalData(0)->GetConversionFactor(false), 0.001);
    EXPECT_EQ(record.GetSignalData(1)->GetChannelInfo().secondary, 100);
    EXPECT_EQ(record.GetSignalData(2)->GetChannelInfo().normalState, 1);
    // Factor 0.02 and offset 0.5 in kV become 20 and 500 in V. Here 99999 is an ordinary value,
    // unlike in AsciiDataCases.
    EXPECT_THAT(ValuesOf(record, 0), IsNearOrMissing({kMissingValue, 99999 * 20 + 500}));
    EXPECT_THAT(ValuesOf(record, 1), ElementsAre(3, -4));
}

TEST(ComtradeRead, FilesAndDownloadsRefuseBadConfigurations) {
    // Each pair names a text in a good configuration and its replacement. The counts must add up
    // and stay plausible, the end samples must rise, and numbers must be finite with nothing
    // behind them. A factor of 1e306 is itself finite, but in kA it becomes 1e309, beyond the
    // range of a double.
    const char* cases[][2] = {{"3,2A,1D", "4,2A,1D"},
                              {"3,2A,1D", "0,0A,0D"},
                              {"3,2A,1D", "1,2A,-1D"},
                              {"3,2A,1D", "2147483647,2147483646A,1D"},
                              {"|2|", "|-1|"},
                              {"|2|", "|2147483647|"},
                              {"1000,3", "0,3"},
                              {"1000,3", "1000,1"},
                              {"500,5", "500,3"},
                              {"500,5", "500,-2147483648"},
                              {"2|1000,3|500,5", "0|0,0"},
                              {"kA,0.001", "kA,1e306"},
                              {"kA,0.001", "kA,nan"},
                              {"kA,0.001", "kA,inf"},
                              {"kA,0.001", "kA,x0.001"},
                              {"kA,0.001,0", "kA,0.001,nan"},
                              {"kA,0.001,0", "kA,0.001,offset"},
                              {"kA,0.001", "kA,0x10"},
                              {"kA,0.001", "kA,1.5abc"},
                              {"kA,0.001", "kA,2x"},
                              {"kA,0.001", "kA,-1e400"},
                              {"kA,0.001,0", "kA,0.001,1e309"},
                              {"kA,0.001", "kA,1.5\tabc"},
                              {"kA,0.001", "kA,1.5\x01x"},
                              {"kA,0.001,0", "kA,0.001,0 \t1"},
                              {"kA,0.001", "kA,"},
                              {"kA,0.001", "kA, \t"},
                              {"|1.0", "|2x"},
                              {"|1.0", "|0.1abc"},
                              {"|1.0", "|1\t5"},
                              {"|1.0", "|0"},
                              {"|1.0", "|-1"},
                              {"|1.0", "|1e400"},
                              {"|ASCII|1.0", ""}};
    // Both modes must refuse the same cases, so that the way a set arrives does not decide whether
    // it loads.
    for (const BlankLines blankLines : {BlankLines::EndText, BlankLines::Skip}) {
        for (const auto& c : cases)
            EXPECT_FALSE(CRecordBase().ReadConfiguration(SmallCfg(c[0], c[1]), blankLines)) << c[1];
    }
    // An empty line slipped in before the frequency ends the text in this mode, so the rest of the
    // configuration is lacking.
    EXPECT_FALSE(CRecordBase().ReadConfiguration(SmallCfg("|50|", "|\n50|"), BlankLines::EndText));
}

TEST(ComtradeRead, FrequencyAndOffsetMayBeLeftBlank) {
    // Here the empty line takes the place of the frequency itself and is accepted, although an
    // additional one in front of it is not.
    EXPECT_TRUE(CRecordBase().ReadConfiguration(SmallCfg("|50|", "||"), BlankLines::EndText));
    CRecordBase record;
    ASSERT_TRUE(record.ReadConfiguration(SmallCfg("kA,0.001,0", "kA,\t0.002 \t, \t"), BlankLines::EndText));
    // 0.002 kA is 2 A. Blanks and tabs around a number do not matter, and a field of nothing else
    // is an offset of 0.
    EXPECT_EQ(record.GetSignalData(0)->GetChannelInfo().factorA, 2);
    EXPECT_EQ(record.GetSignalData(0)->GetChannelInfo().offsetB, 0);
}

TEST(ComtradeRead, AMultiplierLeftOutIsOne) {
    // The ending replaces the last line of the configuration. With "" the text stops right after
    // the file type, and a final 0x1A counts as the end of the text, not as part of the number.
    for (const auto& [ending, multiplier] :
         {std::pair("", 1.0), {"|", 1.0}, {"|\x1A", 1.0}, {"|0.5\x1A", 0.5}, {"| 0.5\t", 0.5}}) {
        for (const BlankLines blankLines : {BlankLines::EndText, BlankLines::Skip}) {
            CRecordBase record;
            ASSERT_TRUE(record.ReadConfiguration(SmallCfg("|1.0", ending), blankLines)) << ending;
            EXPECT_EQ(record.GetHeader().m_TimeMultiplier, multiplier) << ending;
        }
    }
}

TEST(ComtradeRead, FilesAndDownloadsSplitLinesAlike) {
    std::string loneReturn = Lines(kSmallDat);
    // Removes the LF of the first line end alone, which leaves one bare CR in a text that
    // otherwise uses CR LF.
    loneReturn.erase(loneReturn.find("\r\n") + 1, 1);
    const struct {
        std::string cfg;
        std::string dat;
    } sets[] = {{Lines(kSmallCfg, "\n"), Lines(kSmallDat, "\n")},
                {Lines(kSmallCfg, "\r"), Lines(kSmallDat, "\r")},
                {Lines(kSmallCfg, "\r\r\n"), Lines(kSmallDat, "\r\r\n")},
                {Lines(kSmallCfg), loneReturn}};
    for (const auto& set : sets) {
        // CR CR LF must count as a single line end in both modes. Taken as two, it would make an
        // empty line and end the text in the first mode.
        for (const BlankLines blankLines : {BlankLines::EndText, BlankLines::Skip}) {
            // Prints the text with its control characters escaped, so that a failure shows which
            // line ends were used.
            SCOPED_TRACE(testing::PrintToString(set.dat));
            CRecordBase record;
            ASSERT_TRUE(Load(record, set.cfg, set.dat, blankLines));
            // The multiplier stands on the last line, so it shows that the configuration was split
            // correctly to its end.
            EXPECT_EQ(record.GetHeader().m_TimeMultiplier, 1);
            EXPECT_THAT(ValuesOf(record, 0), IsNear({0, 10, 20, 0, -10}));
            EXPECT_THAT(TimesOf(record, 0), IsNear({0, .001, .002, .004, .006}));
            EXPECT_THAT(TimesOf(record, 2), IsNear({.001, .004, .006}));
        }
    }
}

TEST(ComtradeRead, DownloadsMayHaveBlankLinesAndAnyLineEnd) {
    for (const char* lineEnd : {"\r\n\r\n", "\r", "\n\n"}) {
        CRecordBase record;
        // The zero byte ends the data: the "1" behind it would otherwise be a broken sixth record.
        ASSERT_TRUE(Load(record, Lines(kSmallCfg, lineEnd), Lines(kSmallDat, lineEnd) + '\0' + "1", BlankLines::Skip));
        EXPECT_THAT(ValuesOf(record, 0), IsNear({0, 10, 20, 0, -10}));
    }
}

TEST(ComtradeRead, AsciiDataCases) {
    // 99999 marks a missing sample, while 999999 is an ordinary value. An empty line or 0x1A ends
    // the data after the records already read. Blanks and leading zeros do not matter, but record
    // numbers that go back from 3 to 2, or start below zero, make the read fail.
    const struct {
        std::string dat;
        Numbers values;  ///< None when the read fails.
    } cases[] = {
        {"1,0,1,0,0|2,0,99999,0,0|2,0,999999,0,0", {1, kMissingValue, 999999}},
        {"1,0,1,0,0||2,0,2,0,0", {1}},
        {"1,0,1,0,0|\x1A", {1}},
        {"1,0|2,,0,,2,0,0", {kMissingValue, 0}},
        {" 1 ,0,0000000000007 ,0,0|2,0,99999999999,0,0", {7, kMissingValue}},
        {"1,0," + std::string(1000, ' ') + "3,0,0", {3}},
        {"1,0,1,0,0|2,0,2,0", {}},
        {"1,0,1,0,0|3,0,1,0,0|2,0,1,0,0", {}},
        {"-1,0,1,0,0", {}},
        {"1,", {}},
        {"<html>", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dat);
        CRecordBase record;
        // A case without values expects the load to fail, so one comparison covers both outcomes.
        ASSERT_EQ(Load(record, SmallCfg(), Lines(c.dat)), !c.values.empty());
        if (!c.values.empty()) {
            EXPECT_THAT(ValuesOf(record, 0), IsNearOrMissing(c.values));
        }
    }
}

TEST(ComtradeRead, BinaryMarkersAreMissingSamples) {
    constexpr double kNone = kMissingValue;
    // The third words are 1, 1, 3, 1. With one digital channel just the lowest bit counts, so the
    // state is 1 throughout.
    const std::string dat = BinaryData({{0x8000, 0x8000, 1}, {3, 0xFFFF, 1}, {0x8000, 0x7FFF, 3}, {0xFFFF, 0, 1}});
    CRecordBase record;
    ASSERT_TRUE(Load(record, BinaryCfg("1997", "1|1000,4"), dat));
    // In the unsigned channel 0x8000 is missing, and 0xFFFF is 65535 * 2 + 1 = 131071.
    EXPECT_THAT(ValuesOf(record, 0), IsNearOrMissing({kNone, 7, kNone, 131071}));
    // In the signed channel 0xFFFF is -1, a value like others.
    EXPECT_THAT(ValuesOf(record, 1), IsNearOrMissing({kNone, -1, 32767, 0}));
    // A state that does not change keeps its first and its last sample.
    EXPECT_THAT(TimesOf(record, 2), IsNear({0, 0.003}));
    // Before 1997 only unsigned channels have a marker.
    ASSERT_TRUE(Load(record, BinaryCfg("", "1|1000,4"), dat));
    // Now 0x8000 is the value 32768 * 2 + 1 = 65537, and 0xFFFF is the one that is missing.
    EXPECT_THAT(ValuesOf(record, 0), IsNearOrMissing({65537, 7, 65537, kNone}));
    EXPECT_THAT(ValuesOf(record, 1), IsNearOrMissing({-32768, -1, 32767, 0}));
}

TEST(ComtradeRead, TheDataDecidesTheLength) {
    // Four whole records and three bytes of a fifth, which must not become a sample.
    const std::string dat = BinaryData({{}, {}, {}, {}}) + "cut";
    const struct {
        const char* rates;
        std::vector<int> endSamples;
    } cases[] = {{"1|1000,3", {2}}, {"1|1000,2147483647", {3}}, {"3|1000,2|500,4|250,9", {1, 3}}, {"0|0,2", {3}}};
    for (const auto& c : cases) {
        CRecordBase record;
        ASSERT_TRUE(Load(record, BinaryCfg("1997", c.rates), dat)) << c.rates;
        // End samples count from 0 here and from 1 in the file, so 3 becomes 2. With sections
        // ending at 2, 4 and 9, the data fills the first two, and the third is dropped. Without a
        // rate the stated count of 2 does not limit the data, and all four records are taken.
        EXPECT_EQ(record.GetHeader().m_EndSamples, c.endSamples);
        EXPECT_EQ(CountOf(ValuesOf(record, 1)), c.endSamples.back() + 1);
    }
    CRecordBase record;
    // Three bytes are less than one record, so there is nothing to load.
    EXPECT_FALSE(Load(record, BinaryCfg("1997", "0|0,2"), "cut"));
    // The configuration is still in place after the failed load, so the samples can be read on
    // their own.
    ASSERT_TRUE(record.ReadSamples(AsBytes(dat), BlankLines::Skip, SurplusRecords::Ignore));
    // Without a rate the stamps give the times: 100 microseconds with the multiplier 2 are 0.0002
    // s.
    EXPECT_THAT(TimesOf(record, 0), IsNear({0.0002, 0.0004, 0.0006}));
    EXPECT_EQ(record.GetSignalData(0)->GetGraphicInfo().drawingType, DrawingType::Points);
    // The stamp 100 appears twice. Where the stamps are the time axis, one that does not advance
    // makes the load fail.
    EXPECT_FALSE(Load(record, SmallCfg("2|1000,3|500,5", "0|0,3"), Lines("1,0,0,0,0|2,100,0,0,0|3,100,0,0,0")));
}

TEST(ComtradeRead, RefusesTimesThatOverflow) {
    CRecordBase record;
    // A rate of 1e-308 means 1e308 s per sample, so the second sample of that section lies beyond
    // the largest double.
    EXPECT_FALSE(Load(record, SmallCfg("500,5", "1e-308,5"), Lines(kSmallDat)));
}

TEST(ComtradeRead, ShortLinesCannotBlowUpMemory) {
    std::string cfg = "S,D|1000,1000A,0D|";
    std::string dat;
    for (int index = 0; index < 1000; ++index) {
        cfg += "x,,,,,1|";
        // Each line has four bytes but stands for a sample of 1000 channels.
        dat += "1,0\n";
    }
    CRecordBase record;
    // The stated 2000000000 samples of 1000 channels would take 16 TB as doubles, so memory must
    // not be reserved on the word of the configuration.
    EXPECT_FALSE(Load(record, Lines(cfg + "50|1|1000,2000000000|1|1|ASCII"), dat + "end"));
    // The read must give up early, long before the 1000 lines are used up.
    EXPECT_LT(record.GetSampleNumber(), 100);
}

TEST(ComtradeRead, RefusesAbsurdlyManyChannelsBeforeMakingThem) {
    std::string cfg = "S,D|100001,0A,100001D|";
    // Writes all the channel lines that the counts promise, so that the number of channels is the
    // reason for the refusal and not a text that ends too soon.
    for (int index = 0; index < 100001; ++index)
        cfg += "x|";
    CRecordBase record;
    EXPECT_FALSE(record.ReadConfiguration(Lines(cfg + "50|1|1000,2|1|1|ASCII"), BlankLines::EndText));
    EXPECT_EQ(record.GetSignalDataCount(), 0);
}

TEST(ComtradeRead, NumbersChannelsAndSpreadsThemOverNodes) {
    CVDEWData::InitializeVDEWData();
    const std::string cfg = Lines(
        "S,D,1997|7,7A,0D|1,x,UL2E,,V,1|2,ul1,,,,1|3,x,,7,,1|4,I0,,4,,1|5,IEP,,,,1|6,IN,,,,1|7,%s%n,,,,1|50|1|"
        "1000,2|1|1|ASCII");
    CRecordContainer container;
    CRecordBase& record = container.AddRecord();
    ASSERT_TRUE(Load(record, cfg, "1,0,0,0,0,0,0,0,0"));

    // What is read aside does not count the nodes of the record that it will replace.
    CRecordBase aside(&container, record.GetRecordID());
    ASSERT_TRUE(Load(aside, cfg, "1,0,8,0,0,0,0,0,0"));
    // Signals point back at their record, so taking over the content has to redirect them from the
    // source to this record, as checked below.
    record.TakeContent(std::move(aside));
    EXPECT_THAT(ValuesOf(record, 0), ElementsAre(8));
    EXPECT_EQ(&record.GetSignalData(0)->GetRecord(), &record);

    std::vector<std::string> names;
    for (const auto& signal : record.Signals().first(7))
        names.push_back(std::to_string(signal->GetSignalID().number) + " " +
                        container.GetChannelName(signal->GetChannelInfo()));
    // Names with a known meaning get a standard number, others 1000 plus their index, as in 1006.
    // A number occurs once per node: the three channels with number 4 therefore spread over K1, K2
    // and K3.
    EXPECT_THAT(names,
                ElementsAre("6 K1:x UL2E", "5 K1:ul1", "7 K1:x", "4 K1:IE", "4 K2:IEP", "4 K3:IN", "1006 K1:%n"));
    EXPECT_EQ(container.GetNode(0)->partner, 1);
    EXPECT_EQ(container.GetNode(1)->partner, 0);

    // Further records take further nodes, up to and beyond the last.
    for (const int node : {3, 6, 9, -1}) {
        CRecordBase& next = container.AddRecord();
        ASSERT_TRUE(Load(next, cfg, "1,0,0,0,0,0,0,0,0"));
        EXPECT_EQ(next.GetSignalID(0).node, node);
    }
}

TEST(ComtradeRead, PlacesAndDatesTheTrigger) {
    // The offset is the start minus the trigger, so it is positive where the trigger comes first,
    // as in the first case with 0.101 s. Dates begin with the day here. The text is a pattern for
    // the trigger's name, where 59.999 seconds are cut to 59.99 and not rounded up.
    const struct {
        const char* stamps;
        double offset;
        const char* text;
    } cases[] = {{"2/1/2000,0:0:0.1|1/1/2000,23:59:59.999", 0.101, "59:59\\.99"},
                 {"31/12/99,23:59:59.9|1/1/00,0:0:0.1", -0.2, ":00\\.10"},
                 {"31/12/2023,23:59:59.9|1/1/0024,0:0:0.1", -0.2, "24\r\n"},
                 {"29/2/00,1:2:3|29/2/00,1:2:3", 0, "29"},
                 {"3/4/1965,1:2:3|3/4/1965,1:2:4", -1, "65\r\n"},
                 {"3/4/99999,1:2:3|3/4/99999,1:2:3", 0, "03/04/99999\r\n01:02:03\\.00$"}};
    for (const auto& c : cases) {
        CRecordBase record;
        ASSERT_TRUE(Load(record, SmallCfg("31/12/1999,23:59:59.500000|01/01/2000,00:00:00.250000", c.stamps),
                         Lines(kSmallDat)));
        // Allows for rounding in the difference of two times of day.
        EXPECT_NEAR(record.GetOffset(), c.offset, 1e-9);
        EXPECT_THAT(record.GetSignalData(3)->GetChannelInfo().name, testing::ContainsRegex(c.text));
    }
}

TEST(ComtradeRead, TheTriggerOfATwoDigitYearGetsItsCentury) {
    CRecordBase record;
    ASSERT_TRUE(Load(record, SmallCfg("01/01/2000", "17/09/15"), Lines(kSmallDat)));
    // The expected date is formatted with %x as well, so the test holds for the date format of any
    // locale.
    EXPECT_THAT(record.GetSignalData(3)->GetChannelInfo().name,
                testing::HasSubstr(FormatCivilTime({2015, 9, 17}, "%x")));
}

TEST(ComtradeRead, WhateverLoadsFromDamagedFilesIsConsistent) {
    // The first set is ASCII with rates, the second binary without, so the damage reaches both
    // data readers and both kinds of time axis.
    const std::string sets[][2] = {{SmallCfg(), Lines(kSmallDat)},
                                   {BinaryCfg("1997", "0|0,3"), BinaryData({{}, {1, 2, 1}, {}})}};
    constexpr std::string_view kNoise = "0199,,-e.\r\n\xFF";
    // The default seed gives the same sequence in each run, so a failing round can be repeated.
    std::minstd_rand random;
    for (int round = 0; round < 2000; ++round) {
        std::string files[] = {sets[round % 2][0], sets[round % 2][1]};
        for (std::string& file : files)
            file.replace(random() % file.size(), random() % 3, 1 + random() % 2, kNoise[random() % kNoise.size()]);
        CRecordBase record;
        // The set alternates with each round and the mode with every second one, so four rounds
        // cover all combinations. A refusal is fine; the checks below concern what does load.
        if (!Load(record, files[0], files[1], round % 4 < 2 ? BlankLines::Skip : BlankLines::EndText))
            continue;
        const CComtradeHeader& header = record.GetHeader();
        ASSERT_TRUE(header.HasRateSections());
        ASSERT_EQ(header.m_EndSamples.back() + 1, record.GetSampleNumber());
        // FindPreviousIndex relies on ascending times.
        ASSERT_TRUE(std::ranges::is_sorted(header.m_SampleTimes) && std::ranges::is_sorted(header.m_EndSamples));
        // Values() is cut to a shared or own axis that is not empty, so a difference there means
        // that the signal has too few values.
        for (const auto& signal : record.Signals())
            ASSERT_EQ(signal->Values().size(), signal->Times().size());
    }
}

TEST(ComtradeRead, LargeFilesReadLikeTheSameBytesInMemory) {
    // What the file reader takes first: a line end can be split between this piece and the next.
    constexpr std::size_t kFirstPiece = 256 * 1024;
    const TempFolder folder;
    // The empty line end stands for the binary run, which leaves the written data as it is.
    for (const std::string_view lineEnd : {"\r\n", "\r", ""}) {
        const bool binary = lineEnd.empty();
        SCOPED_TRACE(binary ? "BINARY" : testing::PrintToString(lineEnd));
        ComtradeFiles files = WriteComtrade(MakeEarthFault({3, 4, {{10000, 40000}}}), {1997, binary, false});
        if (!binary) {
            std::string dat;
            // Rebuilds the text with the line end under test; the empty rest after the last line
            // gets none.
            for (const std::string_view line : Split(files.dat, '\n'))
                dat.append(line.substr(0, line.find('\r'))).append(line.empty() ? "" : lineEnd);
            // A line whose end lies across the first two pieces, and one longer than a piece.
            const std::size_t field = dat.find(',', 1000) + 1;
            // Blanks in front of a number do not change it. Enough are inserted to move the CR of
            // this line to the last byte of the first piece, so that with CR LF the LF opens the
            // next one.
            dat.insert(field, kFirstPiece - 1 - dat.find('\r', field), ' ');
            // 600000 blanks make the line longer than two pieces of 262144 bytes, so the reader
            // has to put it together from several.
            dat.insert(dat.find(',', kFirstPiece + 1000) + 1, 600000, ' ');
            files.dat = dat;
        }
        ASSERT_TRUE(WriteWholeFile(folder / "a.CFG", files.cfg) && WriteWholeFile(folder / "a.DAT", files.dat));
        CRecordBase fromDisk;
        CRecordBase fromMemory;
        // Both records come from the same bytes, so their values and times are compared exactly,
        // without a tolerance.
        ASSERT_TRUE(fromDisk.OpenComtrade(folder / "a", "") && Load(fromMemory, files.cfg, files.dat));
        EXPECT_EQ(fromDisk.GetSampleNumber(), 40000);
        for (int index = 0; index < fromMemory.GetSignalDataCount(); ++index) {
            EXPECT_EQ(ValuesOf(fromDisk, index), ValuesOf(fromMemory, index));
            EXPECT_EQ(TimesOf(fromDisk, index), TimesOf(fromMemory, index));
        }
    }
}

TEST(ComtradeRead, ASampleAtTheTriggerLiesAtExactlyZero) {
    // The trigger sample follows from the stamps: 0.2 s across midnight at 4800 per second is
    // sample 960. In the last case there is no rate, and the data's own stamps start at 5000
    // microseconds, so 0.006 s is sample 1.
    const struct {
        const char* rates;
        const char* stamps;
        int triggerSample;
    } cases[] = {{"1|1000,200", "1/1/2000,10:00:00.000000|1/1/2000,10:00:00.100000", 100},
                 {"1|4800,2000", "1/1/2000,23:59:59.900000|2/1/2000,00:00:00.100000", 960},
                 {"1|1200,2000", "1/1/2000,10:00:00.000000|1/1/2000,10:00:01.000000", 1200},
                 {"0|0,3", "1/1/2000,10:00:00.000000|1/1/2000,10:00:00.006000", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamps);
        std::string dat;
        for (int sample = 0; sample < 2000; ++sample)
            dat += Printf("%d,%d,0,0,0\r\n", sample + 1, 5000 + sample * 1000);
        CRecordBase record;
        ASSERT_TRUE(Load(record,
                         SmallCfg("2|1000,3|500,5|31/12/1999,23:59:59.500000|01/01/2000,00:00:00.250000",
                                  std::string(c.rates) + "|" + c.stamps),
                         dat));
        // Compared exactly on purpose: 0.2 s computed from times of day is not quite the double
        // for 960 / 4800, and a small remainder would put the sample beside zero.
        EXPECT_EQ(record.GetXData(c.triggerSample) + record.GetOffset(), 0.0);
        // The trigger signal must use the sample's own time, not one that is merely close to it.
        EXPECT_EQ(TimesOf(record, 3), Numbers({record.GetXData(c.triggerSample)}));
    }
}
