/*
 * Saves records as COMTRADE sets in a temporary folder and checks both the bytes written and what
 * a second record reads from them. A test loads or builds the first record, may then change its
 * header or arrays, and goes through the fixture's save and reload. Changes to the header must
 * come between loading and saving, because its revision and file type choose the form that is
 * written. The last tests turn to saves that must be refused, and to what these leave in the
 * folder and in the record.
 */
#include <cmath>
#include <filesystem>

#include "platform/base/Files.h"
#include "platform/base/tests/ScopedLocale.h"
#include "platform/base/tests/TempFolder.h"
#include "record/tests/RecordFixtures.h"
#include "samples/ComtradeWriter.h"
#include "samples/EarthFault.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class ComtradeSave : public testing::Test {
protected:
    // The name holds a dot of its own, so a save has to replace the last extension alone:
    // "f.2024.cfg" gives "f.2024.CFG", not "f.CFG". A failed ASSERT here ends this helper only,
    // and the calling test runs on.
    void SaveAndReload() {
        ASSERT_TRUE(m_record.SaveComtrade(m_folder / "f.2024.cfg"));
        ASSERT_TRUE(m_reloaded.OpenComtrade(m_folder / "f.2024", ""));
    }

    // The extension is given in capitals, as the save writes it, even though the name passed to
    // the save ends in ".cfg". The value() call fails the test if there is no such file.
    std::string Saved(const std::string& extension) const {
        return ReadWholeFile(m_folder / "f.2024" + extension).value();
    }

    TempFolder m_folder;
    CRecordBase m_record;
    CRecordBase m_reloaded;
};

}  // namespace

TEST_F(ComtradeSave, WritesTheseBytesInAnyLocale) {
    // In a locale with a decimal comma, a number printed or parsed by the locale's rules would add
    // a separator to the comma-separated fields. The guard has to live through saving and
    // reloading.
    const ScopedCommaLocale locale;
    ASSERT_TRUE(Load(m_record, SmallCfg("59.500000", "59.9"), Lines(kSmallDat)));
    m_record.SetHDRFile("text\r\n");
    SaveAndReload();
    EXPECT_EQ(Saved(".HDR"), "text\r\n");
    EXPECT_THAT(Saved(".CFG"), testing::StartsWith("Stn,17,1997\r\n3,2A,1D\r\n1,IL1,,1,A,1.5000"));
    // The factor is 5 / 199997, where 199997 is the number of steps from -99999 to 99998. With the
    // offset 5, the raw value 0 of this channel in the data below stands for 5.
    EXPECT_THAT(Saved(".CFG"),
                testing::EndsWith(
                    Lines("|2,Foo,,1001,V,2.50003750056250851e-05,5.00000000000000000e+00,0.000000e+00,-99999,99998,"
                          "1.000000e+00,1.000000e+00,S|1,Trip,,,0|50.0|2|1000.000000,3|500.000000,5|"
                          "31/12/1999,23:59:59.900000|01/01/2000,00:00:00.250000|ASCII|1.0")));
    EXPECT_THAT(Saved(".DAT"),
                testing::StartsWith(
                    Lines("0000000001,0000000000,-00033333,00000000,0|0000000002,0000001000,00033332,00000000,1")));

    // A revision of 0 is written in the 1991 form: month first, years of two digits, a shorter
    // line for the trip, and no multiplier after the file type.
    m_record.GetHeader().m_Revision = 0;
    // Seconds are written with six decimals, so the excess of 0.4 us is rounded away and the stamp
    // reads 12.000000.
    m_record.GetHeader().m_Second[kStartStamp] = 12.0000004;
    SaveAndReload();
    EXPECT_THAT(Saved(".CFG"),
                testing::EndsWith(Lines(
                    "|2,Foo,,1001,V,2.500503e-04,5.000000e+00,0.000000e+00,-9998,9998|1,Trip,0|50.0|2|1000.000000,3|"
                    "500.000000,5|12/31/99,23:59:12.000000|01/01/00,00:00:00.250000|ASCII")));
    // The 1991 values have five digits behind a minus or a space, against eight digits in 1997.
    // Their steps are about ten times as coarse, so -33333 becomes -3333.
    EXPECT_THAT(Saved(".DAT"), testing::StartsWith("0000000001,0000000000,-03333, 00000,0\r\n"));
}

TEST_F(ComtradeSave, EveryFormSurvivesWithinOneStep) {
    const SampleRecord sample = MakeEarthFault({8, 20, {{1000, 1100}, {500, 50}}});
    // The three bits of the variant choose the revision and two switches of the writer, so that 0
    // to 7 cover each combination. Variant 5, for one, is 1997 with the first switch off and the
    // second on.
    for (int variant = 0; variant < 8; ++variant) {
        SCOPED_TRACE(variant);
        const ComtradeFiles files =
            WriteComtrade(sample, {variant & 1 ? 1997 : 1991, (variant & 2) != 0, (variant & 4) != 0});
        ASSERT_TRUE(Load(m_record, files.cfg, files.dat));
        SaveAndReload();
        ASSERT_EQ(m_reloaded.GetSampleNumber(), sample.SampleCount());
        // The offset is the trigger's time with its sign turned: a trigger 0.006 s into the record
        // gives -0.006.
        EXPECT_NEAR(m_reloaded.GetOffset(), -sample.TimeOf(sample.triggerSample), 1e-9);
        EXPECT_THAT(TimesOf(m_reloaded, 0), IsNear(TimesOf(m_record, 0)));

        // The index runs on from the analog loop into the binary one, as a loaded record holds its
        // analog channels before its binary ones.
        int index = 0;
        for (const SampleAnalog& channel : sample.analog) {
            Numbers expected;
            for (const std::int16_t raw : channel.raw)
                expected.push_back(raw * channel.step);
            EXPECT_THAT(ValuesOf(m_record, index), IsNear(expected));
            // The scaling of 1991 is written with seven digits.
            const double step =
                m_record.GetSignalData(index)->GetChannelInfo().factorA * (variant & 1 ? 1.000001 : 1.05);
            EXPECT_THAT(ValuesOf(m_reloaded, index), IsNear(expected, step));
            EXPECT_EQ(m_reloaded.GetSignalID(index), m_record.GetSignalID(index));
            ++index;
        }
        for (const SampleBinary& channel : sample.binary) {
            Numbers expected;
            for (const int change : channel.changes)
                expected.push_back(sample.TimeOf(change));
            // A binary signal holds a point for each change and a closing point at the last
            // sample, so two changes give three times.
            expected.push_back(sample.TimeOf(sample.SampleCount() - 1));
            EXPECT_THAT(TimesOf(m_reloaded, index++), IsNear(expected));
        }
    }
}

TEST_F(ComtradeSave, TimeStampsSurvive) {
    // A time in seconds is stamp * multiplier * 1e-6: the stamp 2000000000 with the multiplier 3
    // gives 6000 s, and 100 with 0.001 gives 1e-7 s.
    const struct {
        const char* multiplier;
        const char* dat;
        Numbers times;
    } cases[] = {{"1", "1,5000,0,0,0|2,5001,0,0,1|3,1012000,0,0,0", {0.005, 0.005001, 1.012}},
                 {"3", "1,0,0,0,0|2,1,0,0,1|3,2000000000,0,0,0", {0, 3e-6, 6000}},
                 {"0.001", "1,0,0,0,0|2,100,0,0,1|3,2000,0,0,0", {0, 1e-7, 2e-6}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiplier);
        // With the count of rates at 0, the times come from the stamps in the data instead of from
        // the rates.
        const std::string cfg = ReplaceFirst(SmallCfg("2|1000,3|500,5", "0|1000,3"), "ASCII\r\n1.0",
                                             std::string("ASCII\r\n") + c.multiplier);
        ASSERT_TRUE(Load(m_record, cfg, Lines(c.dat)));
        SaveAndReload();
        EXPECT_THAT(TimesOf(m_reloaded, 0), IsNear(c.times));
        // The trip goes on at the second sample and off at the third, which is also the last, so
        // the third time stands twice: as a change and as the closing point.
        EXPECT_THAT(TimesOf(m_reloaded, 2), IsNear({c.times[1], c.times[2], c.times[2]}));
    }
    // At 0.0001 Hz a sample lasts 10000 s, so the fifth one lies at 20000.002 s. That is
    // 20000002000 us, too many for 32 bits, and the save has to pick a coarser unit: with a
    // multiplier of 10 the stamp is 2000000200.
    ASSERT_TRUE(Load(m_record, SmallCfg("500,5", "0.0001,5"), Lines(kSmallDat)));
    SaveAndReload();
    EXPECT_THAT(Saved(".CFG"), testing::EndsWith("\r\n10\r\n"));
    EXPECT_THAT(Saved(".DAT"), HasSubstr("0000000005,2000000200,"));
}

TEST_F(ComtradeSave, AMultiplierThatDoesNotDivideTheTimesIsNotUsed) {
    ASSERT_TRUE(Load(m_record, SmallCfg("2|1000,3|500,5", "0|0,3"), Lines("1,0,0,0,0|2,1,0,0,0|3,2,0,0,0")));
    // This multiplier makes the unit a whole second, in which 1.5 and 3000.25 have no exact stamp.
    // The save must choose another unit rather than round the times to the one in the header.
    m_record.GetHeader().m_TimeMultiplier = 1e6;
    m_record.GetHeader().m_SampleTimes = {0, 1.5, 3000.25};
    SaveAndReload();
    EXPECT_THAT(TimesOf(m_reloaded, 0), IsNear({0, 1.5, 3000.25}));
}

TEST_F(ComtradeSave, CopesWithIrregularSignals) {
    ASSERT_TRUE(m_record.ReadConfiguration(SmallCfg("ASCII", "BINARY"), BlankLines::EndText));
    m_record.RemoveAllSignals();
    m_record.GetHeader().m_SampleTimes = {0, .001, .002, .004, .006};
    // The comma, the carriage return and the line feed would each break up the line of fields, so
    // each is saved as one space.
    m_record.GetHeader().m_StationName = "a,b\r\nc";
    // These changes are out of order in time. What reloads is on at .001 and off from .002 to the
    // end; the change to 1 at .004 does not show.
    AddSamples(m_record, 2000, ValueType::Binary, {1, 0, 1, 0}, {.001, .006, .004, .002});
    AddSamples(m_record, 3001, ValueType::State, {});
    AddSamples(m_record, 1000, ValueType::Rms, {100, 101});
    // There are six values for five sample times. The sixth must be left out of the scaling too: a
    // range up to 1e9 would make a step of thousands and lose the values 1 to 5.
    AddSamples(m_record, 1001, ValueType::Instantaneous, {1, 2, 3, 4, 5, 1e9});
    SaveAndReload();
    EXPECT_EQ(m_reloaded.GetHeader().m_StationName, "a b  c");
    // What a signal lacks is saved as missing.
    EXPECT_THAT(ValuesOf(m_reloaded, 0),
                IsNearOrMissing({100, 101, kMissingValue, kMissingValue, kMissingValue}, 0.002));
    // The analog signals come first in the file although the binary one was added before them, so
    // index 1 is signal 1001 and index 2 is signal 2000.
    EXPECT_THAT(ValuesOf(m_reloaded, 1), IsNear({1, 2, 3, 4, 5}, 0.0001));
    EXPECT_THAT(TimesOf(m_reloaded, 2), IsNear({.001, .002, .006}));
    EXPECT_THAT(ValuesOf(m_reloaded, 2), ElementsAre(1, 0, 0));
}

TEST_F(ComtradeSave, ReportsFailure) {
    ASSERT_TRUE(Load(m_record, SmallCfg(), Lines(kSmallDat)));
    EXPECT_FALSE(m_record.SaveComtrade(m_folder / "missing/f.cfg"));
    // A folder that already has the name of the data file keeps that file from being opened for
    // writing.
    std::filesystem::create_directory(m_folder / "blocked.DAT");
    EXPECT_FALSE(m_record.SaveComtrade(m_folder / "blocked.cfg"));

    // After a failed load there is nothing to save, and the save must refuse before it writes even
    // the header text.
    ASSERT_FALSE(Load(m_record, "junk", ""));
    EXPECT_FALSE(m_record.SaveComtrade(m_folder / "f.cfg"));
    EXPECT_FALSE(FileExists(m_folder / "f.HDR"));

    // Whole microseconds of 32 bits, as the 1991 form has, cannot give these stamps back.
    for (const auto& [multiplier, dat, name] : {std::tuple("0.001", "1,0,0,0,0|2,100,0,0,1|3,2000,0,0,0", "close"),
                                                std::tuple("3", "1,0,0,0,0|2,1,0,0,1|3,2000000000,0,0,0", "long")}) {
        SCOPED_TRACE(multiplier);
        const std::string path = m_folder / name;
        const std::string cfg =
            ReplaceFirst(SmallCfg("2|1000,3|500,5", "0|1000,3"), "ASCII\r\n1.0", std::string("ASCII\r\n") + multiplier);
        ASSERT_TRUE(Load(m_record, cfg, Lines(dat)));
        m_record.GetHeader().m_Revision = 1991;
        EXPECT_FALSE(m_record.SaveComtrade(path + ".cfg"));
        EXPECT_FALSE(FileExists(path + ".DAT"));
        // The same record is saved again without reloading, which shows that the refusal came from
        // the form alone. 1997 has a multiplier for stamps of 0.1 us or of 6000000000 us.
        m_record.GetHeader().m_Revision = 1997;
        EXPECT_TRUE(m_record.SaveComtrade(path + ".cfg"));
    }
}

TEST_F(ComtradeSave, StampsKeepEverySampleTimeStartAndTrigger) {
    // The stamps count from the first-sample time of day, the trigger 6 ms after it, not from the first sample.
    const std::string cfg = SmallCfg("2|1000,3|500,5|31/12/1999,23:59:59.500000|01/01/2000,00:00:00.250000",
                                     "0|0,3|17/09/2015,10:52:53.000000|17/09/2015,10:52:53.006000");
    for (const int revision : {1997, 1991}) {
        // Binary must stay the last type, because the size check behind the loops reads the file
        // that the last round leaves.
        for (const ComtradeFileType type : {ComtradeFileType::Ascii, ComtradeFileType::Binary}) {
            SCOPED_TRACE(testing::Message() << revision << static_cast<int>(type));
            ASSERT_TRUE(Load(m_record, cfg, Lines("1,5000,0,0,0|2,6000,10,0,1|3,7000,20,0,0")));
            EXPECT_EQ(TimesOf(m_record, 0), Numbers({0.005, 0.006, 0.007}));
            EXPECT_EQ(m_record.GetOffset(), -0.006);
            m_record.GetHeader().m_Revision = revision;
            m_record.GetHeader().m_FileType = type;
            SaveAndReload();

            EXPECT_EQ(TimesOf(m_reloaded, 0), TimesOf(m_record, 0));
            EXPECT_EQ(TimesOf(m_reloaded, 2), TimesOf(m_record, 2));
            EXPECT_EQ(m_reloaded.GetOffset(), m_record.GetOffset());
            // The set has three channels, so index 3 is a signal that reading adds, with its one
            // point at the trigger.
            EXPECT_EQ(TimesOf(m_reloaded, 3), Numbers({0.006}));
            for (const int which : {kStartStamp, kTriggerStamp}) {
                const CComtradeHeader& saved = m_reloaded.GetHeader();
                EXPECT_EQ(saved.GetMicrosecondsOfDay(which), m_record.GetHeader().GetMicrosecondsOfDay(which));
                // A set of 1991 reloads with the year 15 and one of 1997 with 2015, so FullYear
                // brings both to one form before they are compared.
                EXPECT_EQ(FullYear(saved.m_Year[which]), 2015);
                EXPECT_EQ(saved.m_Month[which] * 100 + saved.m_Day[which], 917);
            }
        }
    }
    // Each of the three records has 8 bytes for its number and stamp, 2 for each of two analog
    // values and 2 for the word of states: 14 bytes, 42 in all.
    EXPECT_THAT(Saved(".DAT").size(), 3 * (8 + 2 * 2 + 2));
    ASSERT_TRUE(Load(m_record, cfg, Lines("1,5000,0,0,0|2,6000,10,0,1|3,7000,20,0,0")));
    SaveAndReload();
    // The first stamp stays 5000 and is not moved to 0, which would shift the samples against the
    // start and trigger stamps.
    EXPECT_THAT(Saved(".DAT"), testing::StartsWith("0000000001,0000005000,"));
}

TEST_F(ComtradeSave, YearsAreWrittenWithTheCenturyRuleOfTheTrigger) {
    // The reloaded year is the number as the file states it. In 1991 the century is lost, so 2015
    // comes back as 15; in 1997 a year of two digits is filled up first, 85 to 1985 and 0 to 2000.
    const struct {
        int revision;
        int year;
        const char* date;
        int reloadedYear;
    } cases[] = {{1991, 15, "09/17/15", 15},       {1997, 15, "17/09/2015", 2015}, {1991, 2015, "09/17/15", 15},
                 {1997, 2015, "17/09/2015", 2015}, {1997, 85, "17/09/1985", 1985}, {1991, 1969, "09/17/69", 69},
                 {1997, 0, "17/09/2000", 2000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        ASSERT_TRUE(Load(m_record, SmallCfg(), Lines(kSmallDat)));
        CComtradeHeader& header = m_record.GetHeader();
        header.m_Revision = c.revision;
        for (const int which : {kStartStamp, kTriggerStamp})
            header.SetTimeStamp(which, {c.year, 9, 17, 10, 52, 53}, 0.065);
        SaveAndReload();
        EXPECT_THAT(Saved(".CFG"),
                    HasSubstr(Lines(std::string(c.date) + ",10:52:53.065000|" + c.date + ",10:52:53.065000")));
        EXPECT_EQ(m_reloaded.GetHeader().m_Year, (std::array{c.reloadedYear, c.reloadedYear}));
    }
}

TEST_F(ComtradeSave, ARecordWithoutHeaderTextSavesNone) {
    ASSERT_TRUE(WriteWholeFile(m_folder / "a.CFG", SmallCfg()));
    ASSERT_TRUE(WriteWholeFile(m_folder / "a.DAT", Lines(kSmallDat)));
    ASSERT_TRUE(m_record.OpenComtrade(m_folder / "a", ""));
    // The first round starts without a header text file, the second with the empty one that the
    // first has saved. Both must load as no text.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(m_record.SaveComtrade(m_folder / "a.cfg"));
        EXPECT_EQ(ReadWholeFile(m_folder / "a.HDR"), "");
        ASSERT_TRUE(m_record.OpenComtrade(m_folder / "a", ""));
        EXPECT_EQ(m_record.GetHDRFile(), "");
    }
}

TEST_F(ComtradeSave, WritesNoFileOfASetThatCouldNotBeReadBack) {
    // The two raw values are the largest of 32 bits and its negative. With 4.19e298 each value is
    // finite, about 9e307, but their distance of about 1.7996e308 is more than a double can hold.
    const auto withRaws = [](const char* factor) {
        return std::pair(Lines(Printf("S,D,1997|1,1A,0D|1,U,,,V,%s,0,0,-99999,99998,1,1,S|50|1|1000,2|"
                                      "01/02/2024,10:00:00.000000|01/02/2024,10:00:00.000000|ASCII|1",
                                      factor)),
                         Lines("1,0,2147483647|2,1000,-2147483647"));
    };
    const struct {
        const char* name;
        std::pair<std::string, std::string> set;
        double valueAfterLoading;
    } cases[] = {
        {"a range beyond the largest double", withRaws("4.19e298"), 0},
        {"values near 1e304", withRaws("4.66e294"), 0},
        {"a value set to +inf after loading", {SmallCfg(), Lines(kSmallDat)}, INFINITY},
    };
    for (const auto& c : cases) {
        for (const int revision : {1991, 1997}) {
            for (const ComtradeFileType type : {ComtradeFileType::Ascii, ComtradeFileType::Binary}) {
                SCOPED_TRACE(testing::Message() << c.name << ", " << revision << " " << static_cast<int>(type));
                ASSERT_TRUE(Load(m_record, c.set.first, c.set.second));
                // Zero means that the loaded values stay as they are. Otherwise the second sample
                // is overwritten in the record's own array, so that the save meets a value that no
                // file supplied.
                if (c.valueAfterLoading != 0) {
                    CPacketPointer arrays;
                    m_record.GetSignal(m_record.GetSignalID(0))->GetDataPointer(arrays);
                    (*arrays.values)[1] = c.valueAfterLoading;
                }
                m_record.GetHeader().m_Revision = revision;
                m_record.GetHeader().m_FileType = type;
                // This is a copy taken before the save, so that a scaling changed during the
                // refused save would show in the comparison below.
                const CChannelInfo loaded = m_record.GetSignalData(0)->GetChannelInfo();
                EXPECT_FALSE(m_record.SaveComtrade(m_folder / "f.2024.cfg"));
                for (const char* extension : {".HDR", ".CFG", ".DAT"})
                    EXPECT_FALSE(FileExists(m_folder / "f.2024" + extension)) << extension;
                EXPECT_EQ(m_record.GetSignalData(0)->GetChannelInfo().factorA, loaded.factorA)
                    << "the signal as it was";
            }
        }
    }
}
