/*
 * Checks loading, grouping, ranges, sample rates and time stamps of a viewer record. Most tests
 * write a sample fault as COMTRADE, load it through the fixture and read the result back from the
 * record. Diagrams exist after BuildViewData, which has to run again when the settings or the sort
 * mode change.
 */
#include "platform/base/Calendar.h"
#include "samples/DcfWriter.h"
#include "viewer/model/tests/ViewerRecordTest.h"
#include "viewer/readers/DcfReader.h"

using testing::ElementsAre;

namespace {

class RecordTest : public ViewerRecordTest {
protected:
    // Builds the diagrams anew on each call, since a sort mode affects just the signals added
    // after it was set.
    std::vector<std::string> DiagramNames() {
        record.BuildViewData();
        std::vector<std::string> names;
        for (const auto& diagram : record.GetSignalViewData().Diagrams())
            names.push_back(diagram.name);
        return names;
    }

    /// The range of a current IL1 that runs from -2 to 3 A in secondary values.
    SignalRange RangeOfCurrent(double primaryRating, const std::string& settings) {
        SampleRecord fault = MakeEarthFault({.analogChannels = 0, .binaryChannels = 0, .sections = {{1000, 2}}});
        // The two samples 3 and -2 are secondary values, and the ratings give the factor to
        // primary ones: 8 to 1 turns them into 24 and -16.
        fault.analog = {{"IL1", "A", 1, primaryRating, 1, 1, {3, -2}}};
        EXPECT_TRUE(Load(WriteComtrade(fault)));
        UseSettings(settings);
        record.BuildViewData();
        return record.GetSignalViewData().Diagrams().back().range;
    }
};

}  // namespace

TEST_F(RecordTest, AFailedLoadChangesNothing) {
    ComtradeFiles files = WriteComtrade(MakeEarthFault());
    ASSERT_TRUE(Load(files));
    record.SetFilename("good.cfg");
    const CComtradeHeader header = record.GetHeader();
    const CSignalData* first = record.GetSignalData(0);

    files = WriteComtrade(MakeEarthFault({.analogChannels = 2}));
    // The configuration is still good, so the load fails after part of the new record has been
    // filled.
    files.dat = "<html>";
    EXPECT_FALSE(Load(files));
    EXPECT_THROW(record.Load([](CRecordBase&) -> bool { throw std::bad_alloc(); }), std::bad_alloc);

    EXPECT_EQ(record.GetHeader(), header);
    // Comparing the pointers shows that the old signal objects themselves are still in place, not
    // equal copies.
    EXPECT_EQ(record.GetSignalData(0), first);
    EXPECT_EQ(record.GetFilename(), "good.cfg");
}

TEST_F(RecordTest, ASecondLoadKeepsOnlyTheHeaderText) {
    const SampleRecord fault = MakeEarthFault();
    record.SetHDRFile("early");
    ASSERT_TRUE(Load(WriteComtrade(fault)));
    ASSERT_TRUE(Load(WriteComtrade(fault)));
    EXPECT_EQ(record.GetSignalID(0).node, 0);
    // The signals are read into a fresh record, so their reference back must lead to the record
    // that stays, not to the temporary one.
    EXPECT_EQ(&record.GetSignalData(0)->GetRecord(), &record);

    const std::string dcf = WriteDcf(fault);
    ASSERT_TRUE(record.Load([&](CRecordBase& fresh) { return ParseDcf(fresh, AsBytes(dcf)); }));
    EXPECT_EQ(record.GetSignalCount(), 12);
    // The offset puts time zero at the trigger.
    EXPECT_NEAR(record.GetOffset(), -fault.TimeOf(fault.triggerSample), 1e-9);
    EXPECT_EQ(record.GetHDRFile(), "early");
}

TEST_F(RecordTest, GroupsItsSignalsByTheSortMode) {
    ASSERT_TRUE(Load(WriteComtrade(MakeEarthFault({.analogChannels = 5}))));
    EXPECT_THAT(DiagramNames(), ElementsAre("State signals", "IL1", "IL2", "IL3", "IE", "UL1E", "Binary inputs"));
    record.GetSignalViewData().SetSortMode(SortMode::Physical);
    // Three currents fill the first diagram, so the fourth, IE, opens a second one of the same
    // name.
    EXPECT_THAT(DiagramNames(),
                ElementsAre("State signals", "Current signals", "Current signals", "Voltage signals", "Binary inputs"));
}

TEST_F(RecordTest, NominalItemsOnlyWidenTheRange) {
    const struct {
        double primaryRating;
        const char* settings;
        SignalRange range;
    } cases[] = {
        {8, "", {{-16, 24}, {-2, 3}}},
        {8, R"(<nominal name="IL1" type="PRIMARY" min="-80" max="80"/>)", {{-80, 80}, {-10, 10}}},
        {8, R"(<nominal unit="A" min="-1" max="5.9"/>)", {{-16, 40}, {-2, 5}}},
        {8,
         R"(<nominal unit="A" max="9"/><nominal name="IL1" max="4"/><nominal name="IL1" max="7"/>)",
         {{-16, 32}, {-2, 4}}},
        {8,
         R"(<nominal name="il1" max="9"/><nominal unit="V" max="9"/><Nominal unit="A" max="9"/>)",
         {{-16, 24}, {-2, 3}}},
        {-8, "", {{-24, 16}, {-2, 3}}},
        {-8, R"(<nominal unit="A" min="-5" max="10"/>)", {{-80, 40}, {-5, 10}}},
        {-8, R"(<nominal unit="A" type="primary" min="-80"/>)", {{-80, 16}, {-2, 10}}},
        {0, R"(<nominal unit="A" type="primary" max="10"/>)", {{-2, 10}, {-2, 10}}},
    };
    // Each range holds the primary ends first, then the secondary ones. A limit is cut to a whole
    // number and converted by the factor: 5.9 becomes 5, and 5 * 8 gives 40. An item with the
    // signal's name goes before one with its unit, and the first of several counts. A negative
    // factor swaps the ends, so a primary minimum of -80 at -8 raises the secondary maximum to 10.
    // With a rating of 0 both ranges are the same.
    for (const auto& c : cases)
        EXPECT_EQ(RangeOfCurrent(c.primaryRating, c.settings), c.range) << c.primaryRating << c.settings;
}

TEST_F(RecordTest, RangesPassOverMissingSamples) {
    const ComtradeFiles files = {
        "S,D,1997\r\n2,2A,0D\r\n1,IL1,,,A,1,0,0,-9,9,1,1,S\r\n2,IL2,,,A,1,0,0,-9,9,1,1,S\r\n50\r\n1\r\n1000,4\r\n"
        "01/01/2024,00:00:00\r\n01/01/2024,00:00:00\r\nASCII\r\n1\r\n",
        "1,0,,\r\n2,1000,4,x\r\n3,2000,99999,\r\n4,3000,6,\r\n", ""};
    // Empty fields, the marker 99999 and the unreadable x all count as missing. That leaves 4 and
    // 6 for IL1, whose range is then extended to 0, and nothing for IL2, whose range stays at its
    // default.
    ASSERT_TRUE(Load(files));
    record.BuildViewData();
    const auto& diagrams = record.GetSignalViewData().Diagrams();
    ASSERT_EQ(diagrams.size(), 3u);
    EXPECT_EQ(diagrams[1].range, (SignalRange{{0, 6}, {0, 6}}));
    EXPECT_EQ(diagrams[2].range, SignalRange());
}

TEST_F(RecordTest, TheSampleRateIsTheFirstOrTheMean) {
    EXPECT_EQ(record.GetSampleRate(), 0);
    const SampleRecord fault = MakeEarthFault({.sections = {{1000, 101}, {250, 100}}});
    ASSERT_TRUE(Load(WriteComtrade(fault)));
    EXPECT_EQ(record.GetSampleRate(), 1000);
    ASSERT_TRUE(Load(WriteComtrade(fault, {.timeStamps = true})));
    // With time stamps the rate is the number of intervals over the whole time: 100 of 1 ms and
    // 100 of 4 ms make 200 in 0.5 s, or 400 Hz. A single sample has no interval, so its rate is 0.
    EXPECT_DOUBLE_EQ(record.GetSampleRate(), 400);
    ASSERT_TRUE(Load(WriteComtrade(MakeEarthFault({.sections = {{1000, 1}}}), {.timeStamps = true})));
    EXPECT_EQ(record.GetSampleRate(), 0);
}

TEST_F(RecordTest, TimeStampsGetTheirCenturyAndStayInRange) {
    const auto setTrigger = [&](const CivilTime& time, double second) {
        record.GetHeader().SetTimeStamp(kTriggerStamp, time, second);
    };
    const struct {
        CivilTime stored;
        double second;
        CivilTime shown;
        const char* milliseconds;
    } cases[] = {
        {{99, 5, 6, 7, 8}, 9.0104, {1999, 5, 6, 7, 8, 9}, ".010"},
        {{70, 5, 6, 7, 8}, 12.9996, {2070, 5, 6, 7, 8, 12}, ".999"},
        {{71, 5, 6, 7, 8}, 53.701, {1971, 5, 6, 7, 8, 53}, ".701"},
        {{2024, 2, 29, 7, 8}, 0, {2024, 2, 29, 7, 8, 0}, ".000"},
        {{1965, 13, 0, 24, -1}, -3, {1965, 12, 1, 23, 0, 0}, ".000"},
    };
    // Years 71 to 99 belong to the 1900s and years up to 70 to the 2000s. Milliseconds are cut,
    // not rounded, so 12.9996 stays within second 12. Fields out of range move to the nearest
    // valid value: month 13 becomes 12 and day 0 becomes 1.
    for (const auto& c : cases) {
        setTrigger(c.stored, c.second);
        const std::string text = record.FormatTimeStamp(kTriggerStamp, " at ");
        EXPECT_EQ(text, WithSecondFraction(FormatCivilTime(c.shown, "%x at %X"), c.milliseconds));
    }

    setTrigger({70, 5, 6, 7, 8}, 12.9);
    // The point in time takes year 70 as 1970, although the formatted text above shows 2070.
    EXPECT_EQ(ToLocalTime(record.GetTimeStamp(kTriggerStamp).value()), (CivilTime{1970, 5, 6, 7, 8, 12}));
    setTrigger({2'000'000'000, 5, 6, 7, 8}, 0);
    EXPECT_EQ(record.GetTimeStamp(kTriggerStamp), std::nullopt);
    const std::string text = record.FormatTimeStamp(kTriggerStamp, " ");
    // A year beyond the calendar has no point in time, so the date is written out in digits and
    // just the time of day follows the locale.
    EXPECT_EQ(text, "2000000000-05-06 " + WithSecondFraction(FormatCivilTime({2000, 5, 6, 7, 8}, "%X"), ".000"));
}
