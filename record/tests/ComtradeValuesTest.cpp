// Sets from other writers: what they hold is what a record holds, and what a save of it in any form gives back.

#include <functional>

#include "framework/Units.h"
#include "platform/base/ByteWriter.h"
#include "platform/base/ComtradeFactors.h"
#include "platform/base/Files.h"
#include "platform/base/tests/ComtradeFactorCases.h"
#include "platform/base/tests/TempFolder.h"
#include "record/tests/RecordFixtures.h"

using testing::ElementsAre;

namespace {

constexpr double kNone = kMissingValue;

/// Two current channels of the scalings 0.5 and 0.25, the second unsigned where `unsigned` is set, and a trip.
std::string Cfg(int revision, bool binary, std::string_view rates, std::string_view multiplier, bool isUnsigned) {
    return Lines(
        Printf("S,D,%d|3,2A,1D|1,IL1,,,A,0.5,0,0,-32767,32767,1,1,S|2,IL2,,,A,0.25,0,0,%d,32767,1,1,S|"
               "1,Trip,,,0|50|%s|01/02/2024,10:00:00.000000|01/02/2024,10:00:00.001000|%s|%s",
               revision, isUnsigned ? 0 : -32767, std::string(rates).c_str(), binary ? "BINARY" : "ASCII",
               std::string(multiplier).c_str()));
}

/// Records of two analog words and one word of states, numbered from 1, with stamps 1000 apart.
std::string BinaryDat(std::initializer_list<std::array<std::uint16_t, 3>> records) {
    std::string bytes;
    CByteWriter writer(bytes);
    int number = 0;
    for (const auto& words : records) {
        writer.Write<std::int32_t>(number + 1, 1000 * number);
        writer.Write<std::uint16_t>(words[0], words[1], words[2]);
        ++number;
    }
    return bytes;
}

struct ValueCase {
    const char* name;
    int revision;
    bool binary;
    const char* rates;
    const char* multiplier;
    std::string dat;
    Numbers currents[2];  ///< None when the data is refused.
    Numbers tripTimes;    ///< Its changes and the closing point.
    Numbers times = {0, 0.001, 0.002, 0.003};
};

const ValueCase kCases[] = {
    // A field belongs to its channel by its position: an empty value is missing, an empty state is the one before,
    // and an empty stamp is of no account where rates give the times.
    {"empty fields",
     1997,
     false,
     "1|1000,4",
     "1",
     "1,0,10,20,0|2,1000,,-100,1|3,2000,4,,|4,,6,8,0",
     {{5, kNone, 2, 3}, {5, -25, kNone, 2}},
     {0.001, 0.003, 0.003}},
    {"markers and no numbers, 1997",
     1997,
     false,
     "1|1000,4",
     "1",
     "1,0,99999,999999,0|2,1000,abc,99999999999,0|3,2000,12.5,-7,0|4,3000, 2 ,2147483648,0",
     {{kNone, kNone, 6.25, 1}, {249999.75, kNone, -1.75, kNone}},
     {0.003}},
    {"markers, 1991",
     1991,
     false,
     "1|1000,2",
     "",
     "1,0,999999,99999,0|2,1000,-0,1x,0",
     {{kNone, 0}, {24999.75, kNone}},
     {0.001},
     {0, 0.001}},
    {"BINARY markers, 1997",
     1997,
     true,
     "1|1000,3",
     "1",
     BinaryDat({{0x8000, 0x8000, 0}, {0xFFFF, 0xFFFF, 1}, {5, 7, 1}}),
     {{kNone, -0.5, 2.5}, {kNone, 16383.75, 1.75}},
     {0.001, 0.002},
     {0, 0.001, 0.002}},
    {"BINARY markers, 1991",
     1991,
     true,
     "1|1000,3",
     "",
     BinaryDat({{0x8000, 0x8000, 0}, {0xFFFF, 0xFFFF, 1}, {5, 7, 1}}),
     {{-16384, -0.5, 2.5}, {8192, kNone, 1.75}},
     {0.001, 0.002},
     {0, 0.001, 0.002}},
    {"stamps finer than a microsecond",
     1997,
     false,
     "0|0,3",
     "0.1",
     "1,0,1,1,0|2,15,2,2,0|3,29,3,3,0",
     {{0.5, 1, 1.5}, {0.25, 0.5, 0.75}},
     {2.9e-6},
     {0, 1.5e-6, 2.9e-6}},
    // An end-of-file mark right behind the last field ends the data; the field is read.
    {"an end-of-file mark",
     1997,
     false,
     "1|1000,4",
     "1",
     "1,0,10,20,0|2,1000,2,4,1|3,2000,4,6,0\x1A|4,3000,9,9,1",
     {{5, 1, 2}, {5, 1, 1.5}},
     {0.001, 0.002, 0.002},
     {0, 0.001, 0.002}},
    {"a stamp left out without rates", 1997, false, "0|0,3", "1", "1,0,1,1,0|2,,2,2,0", {}, {}},
};

void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << c.name;
}

/// Saves the record in each of the four forms, and hands each form's revision and what reloads from it to `check`.
void CheckEachSavedForm(CRecordBase& record, const TempFolder& folder,
                        const std::function<void(int revision, const CRecordBase& reloaded)>& check) {
    for (const int revision : {1991, 1997}) {
        for (const ComtradeFileType type : {ComtradeFileType::Ascii, ComtradeFileType::Binary}) {
            SCOPED_TRACE(testing::Message() << "saved " << revision << " " << static_cast<int>(type));
            record.GetHeader().m_Revision = revision;
            record.GetHeader().m_FileType = type;
            ASSERT_TRUE(record.SaveComtrade(folder / "saved.cfg"));
            CRecordBase reloaded;
            ASSERT_TRUE(reloaded.OpenComtrade(folder / "saved", ""));
            check(revision, reloaded);
        }
    }
}

class ComtradeValues : public testing::TestWithParam<ValueCase> {
protected:
    /// The values and times that `record` must hold, within `steps` of each channel's scaling and half `timeUnit`.
    void ExpectTheCase(const CRecordBase& record, double steps, double timeUnit) const {
        const ValueCase& c = GetParam();
        for (int channel = 0; channel < 2; ++channel) {
            const double step = std::abs(record.GetSignalData(channel)->GetChannelInfo().factorA) * steps;
            EXPECT_THAT(ValuesOf(record, channel), IsNearOrMissing(c.currents[channel], step + 1e-9));
        }
        EXPECT_THAT(TimesOf(record, 0), IsNear(c.times, timeUnit / 2 + 1e-12));
        EXPECT_THAT(TimesOf(record, 2), IsNear(c.tripTimes, timeUnit / 2 + 1e-12));
    }

    TempFolder m_folder;
};

}  // namespace

TEST_P(ComtradeValues, AreReadAndSavedAsTheyStand) {
    const ValueCase& c = GetParam();
    const bool isUnsigned = c.binary;
    const std::string cfg = Cfg(c.revision, c.binary, c.rates, c.multiplier, isUnsigned);
    for (const BlankLines blankLines : {BlankLines::EndText, BlankLines::Skip}) {
        CRecordBase record;
        ASSERT_EQ(Load(record, cfg, c.binary ? c.dat : Lines(c.dat), blankLines), !c.currents[0].empty());
        if (c.currents[0].empty())
            return;
        ExpectTheCase(record, 0, 0);

        CheckEachSavedForm(record, m_folder, [&](int revision, const CRecordBase& reloaded) {
            // Values within half a step of the saved scaling; stamps within half the saved unit, which is 1 us in
            // 1991, or exact where the unit that the set was read with gives them.
            const double unit = revision == 1991 ? 1e-6 : reloaded.GetHeader().m_TimeMultiplier * 1e-6;
            ExpectTheCase(reloaded, 0.51, unit);
            if (revision == 1997 && std::string_view(c.multiplier) == "0.1") {
                EXPECT_EQ(reloaded.GetHeader().m_TimeMultiplier, 0.1);
            }
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, ComtradeValues, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(ComtradeValues, SavedMissingSamplesCarryTheMarkerOfTheForm) {
    const TempFolder folder;
    const struct {
        int revision;
        ComtradeFileType type;
        std::string field;
    } forms[] = {{1997, ComtradeFileType::Ascii, ",00099999,"},
                 {1991, ComtradeFileType::Ascii, ", 999999,"},
                 {1997, ComtradeFileType::Binary, std::string("\x00\x80", 2)},
                 {1991, ComtradeFileType::Binary, std::string("\xFF\xFF", 2)}};
    for (const auto& form : forms) {
        CRecordBase record;
        ASSERT_TRUE(Load(record, Cfg(1997, false, "1|1000,2", "1", false), Lines("1,0,,4,0|2,1000,2,6,0")));
        record.GetHeader().m_Revision = form.revision;
        record.GetHeader().m_FileType = form.type;
        ASSERT_TRUE(record.SaveComtrade(folder / "saved.cfg"));
        const std::string dat = ReadWholeFile(folder / "saved.DAT").value();
        const std::size_t first = form.type == ComtradeFileType::Ascii ? dat.find(',', 11) : 8;
        EXPECT_EQ(dat.substr(first, form.field.size()), form.field) << form.revision;
    }
}

// The 1991 form states a factor and an offset with seven digits, which can move a large offset by many steps of a fine
// factor: the raw values follow the scaling as written, so that every value still reloads within half a step.
TEST(ComtradeValues, ASmallSignalOnALargeOffsetReloadsWithinHalfAStepInEveryForm) {
    const TempFolder folder;
    CRecordBase record;
    ASSERT_TRUE(Load(record,
                     Lines("S,D,1997|1,1A,0D|1,U,,,V,1e-7,12345.678901,0,-32767,32767,1,1,S|50|1|1000,4|"
                           "01/02/2024,10:00:00.000000|01/02/2024,10:00:00.001000|ASCII|1"),
                     Lines("1,0,-30000|2,1000,-1|3,2000,12345|4,3000,30000")));
    const Numbers values = ValuesOf(record, 0);
    CheckEachSavedForm(record, folder, [&](int, const CRecordBase& reloaded) {
        const double step = reloaded.GetSignalData(0)->GetChannelInfo().factorA;
        EXPECT_LT(step, 1e-6) << "the factor keeps the signal's resolution";
        EXPECT_THAT(ValuesOf(reloaded, 0), IsNear(values, step / 2 * 1.0001));
    });
}

// A constant is saved on a factor of its own scale, so that its offset keeps its digits in every form.
TEST(ComtradeValues, AConstantReloadsAsItsValueInEveryForm) {
    const TempFolder folder;
    for (const double constant : {3.3e-10, 1e6, -7.25, 0.0, 1e-300, -4e303}) {
        SCOPED_TRACE(constant);
        CRecordBase record;
        ASSERT_TRUE(
            Load(record, Cfg(1997, false, "1|1000,3", "1", false), Lines("1,0,1,1,0|2,1000,1,1,0|3,2000,1,1,0")));
        CPacketPointer arrays;
        record.GetSignal(record.GetSignalID(0))->GetDataPointer(arrays);
        *arrays.values = {constant, constant, constant};
        CheckEachSavedForm(record, folder, [&](int, const CRecordBase& reloaded) {
            const double step = reloaded.GetSignalData(0)->GetChannelInfo().factorA;
            EXPECT_LE(step, constant == 0 ? 1 : std::abs(constant) * 1e-4);
            EXPECT_THAT(ValuesOf(reloaded, 0), IsNear({constant, constant, constant}, step / 2));
        });
    }
}

// The reader's own check of a factor and an offset, on the file path and the download path alike, is the one that
// the save checks a set with before it writes it.
TEST(ComtradeValues, FactorsAreCheckedAsTheSaveChecksThem) {
    for (const WrittenScalingCase& c : kWrittenScalingCases) {
        for (const auto& [unit, readable] : {std::pair("V", c.readable), {"kV", c.readableWithKilo}}) {
            const std::string cfg =
                Lines(Printf("S,D,1997|1,1A,0D|1,U,,,%s,%s,%s,0,-32767,32767,1,1,S|50|1|1000,4|"
                             "01/02/2024,10:00:00.000000|01/02/2024,10:00:00.001000|ASCII|1",
                             unit, c.a, c.b));
            for (const BlankLines blankLines : {BlankLines::EndText, BlankLines::Skip}) {
                CRecordBase record;
                EXPECT_EQ(record.ReadConfiguration(cfg, blankLines), readable) << unit << " " << c.a << " " << c.b;
            }
            EXPECT_EQ(IsReadableScaling(c.a, c.b, GetMult(unit)), readable) << unit << " " << c.a << " " << c.b;
        }
    }
}
