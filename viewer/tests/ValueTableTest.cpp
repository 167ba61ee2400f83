/*
 * Loads small records built in memory into a viewer, works its value table as a user would and
 * compares the texts of the cells. Rows 1 and 2 belong to the two cursors and row 3 to the second
 * minus the first; a row reads time, signal, value. Some tests also ask the chart, which has to
 * follow what is chosen or typed in the table. A record is shown before signals are chosen,
 * because the entries of the list come from the record.
 */
#include "viewer/tests/ViewerTest.h"

#include "platform/base/Text.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using ValueTable = ViewerTest;

// MakePair puts the channel number in front. The end of the line gives a ratio of 400 to 1 and
// marks the samples as secondary, so a sample of 1 is 1 A secondary and 400 A primary.
constexpr char kAmperes[] = "IL1,,,A,1,0,0,-99,99,400,1,S";
constexpr char kMilliamperes[] = "IL1,,,mA,1,0,0,-9999,9999,400,1,S";  // The same channel of the next node.
constexpr char kVolts[] = "UL1,,,V,1,0,0,-99,99,1000,1,S";

// One sample per millisecond, from 0 to 3 ms. The cursors start at a third and two thirds of the
// range, thus exactly on the samples at 1 ms and 2 ms.
ComtradeFiles ThreeChannels() {
    return MakePair({kAmperes, kMilliamperes, kVolts}, {"0,0,0", "1,500,10", "2,2500,20", "3,1500,30"});
}

TEST_F(ValueTable, MeasuresTheChosenSignals) {
    ASSERT_TRUE(Show(ThreeChannels()));
    EXPECT_THAT(Row(1), ElementsAre("1.00000 ms", "<None>", ""));

    ChooseSignal(1, 1);
    ChooseSignal(2, 2);
    EXPECT_THAT(Row(1), ElementsAre("1.00000 ms", "IL1", "1.0000 A"));
    // The sample is 2500 mA. The table gives it in amperes, so it can be compared with the other
    // IL1: 2.5 - 1 = 1.5 A in row 3.
    EXPECT_THAT(Row(2), ElementsAre("2.00000 ms", "IL1", "2.5000 A"));
    EXPECT_THAT(Row(3), ElementsAre("1.00000 ms", "IL1 - IL1", "1.5000 A"));
    // Both signals are chosen, but by different cursors, so the first cursor's hair line belongs
    // to signal 1 alone.
    EXPECT_TRUE(Chart().Signals(1).Get<bool>("ShowYHairCursor1"));
    EXPECT_FALSE(Chart().Signals(2).Get<bool>("ShowYHairCursor1"));

    Command(ID_SHOW_PRIMARY_VALUES);
    EXPECT_EQ(Row(1).back(), "400.00 A");

    // Amperes and volts have no common difference, so name and value go empty while the time
    // between the cursors stays.
    ChooseSignal(2, 3);
    EXPECT_THAT(Row(3), ElementsAre("1.00000 ms", "", ""));
    ChooseSignal(1, 0);
    EXPECT_THAT(Row(1), ElementsAre("1.00000 ms", "<None>", ""));
    EXPECT_FALSE(Chart().Signals(1).Get<bool>("ShowYHairCursor1"));
}

TEST_F(ValueTable, ShowsNoNumberForAValueThatIsNone) {
    // The primary values lie beyond the largest double.
    ASSERT_TRUE(Show(MakePair({"IL1,,,A,1e290,0,0,-99,99,1e20,1,S"}, {"0,0,1", "1,500,-2", "2,2500,2", "3,1500,1"})));
    ChooseSignal(1, 1);
    ChooseSignal(2, 1);
    Command(ID_SHOW_PRIMARY_VALUES);
    // The sample at 1 ms is -2 * 1e290 * 1e20 = -2e310, past the limit of about 1.8e308. SetRow
    // leaves a cell empty if its value isn't finite, but time and name remain.
    EXPECT_THAT(Row(1), ElementsAre("1.00000 ms", "IL1", ""));
    EXPECT_THAT(Row(2), ElementsAre("2.00000 ms", "IL1", ""));
    EXPECT_THAT(Row(3), ElementsAre("1.00000 ms", "IL1 - IL1", ""));

    // A sample that the file leaves out: nothing on it, nor between it and the next, but the next has its value.
    ASSERT_TRUE(Show(MakePair({kAmperes, kVolts}, {"0,0", ",10", "2,20", "3,30"})));
    // Undoes the primary values chosen above, which would turn the 2 A expected below into 800 A.
    Command(ID_SHOW_SECONDARY_VALUES);
    ChooseSignal(1, 1);
    ChooseSignal(2, 1);
    EXPECT_THAT(Row(1), ElementsAre("1.00000 ms", "IL1", ""));
    EXPECT_THAT(Row(2), ElementsAre("2.00000 ms", "IL1", "2.0000 A"));
    EXPECT_THAT(Row(3), ElementsAre("1.00000 ms", "IL1 - IL1", ""));
    TypeTime(1, "1.5 ms");
    EXPECT_THAT(Row(1), ElementsAre("1.50000 ms", "IL1", ""));
}

TEST_F(ValueTable, ACursorFollowsItsSignalsNameIntoTheNextRecord) {
    ASSERT_TRUE(Show(ThreeChannels()));
    ChooseSignal(1, 1);
    ChooseSignal(2, 3);
    ASSERT_TRUE(
        Show(MakePair({"UL1,,,kV,1,0,0,-99,99,1,1,S", "Other,1,,A,1,0,0,-99,99,1,1,S"}, {"0,5", "3,5", "6,5", "9,5"})));
    // The new record has no IL1, so the first cursor falls back to no signal. UL1 has moved from
    // third to first place and is still found by name; its 6 kV at 2 ms read 6000 V.
    EXPECT_THAT(Row(1), ElementsAre("1.00000 ms", "<None>", ""));
    EXPECT_THAT(Row(2), ElementsAre("2.00000 ms", "UL1", "6000.0 V"));
    EXPECT_DOUBLE_EQ(Chart().GetCursorXValue(1), 0.002);
}

TEST_F(ValueTable, TakesATypedTimeWithinTheRecord) {
    ASSERT_TRUE(Show(MakeEarthFault()));
    for (const char* end : {"-112.000 ms", "187.500 ms"}) {
        TypeTime(1, end);
        EXPECT_EQ(Row(1).front(), end);
    }
    TypeTime(1, "-12.5 ms");
    EXPECT_EQ(Row(1).front(), "-12.5000 ms");
    // In turn: a wrong unit, no number, a time after the end at 187.5 ms, and a time that as
    // seconds lies before the start at -112 ms. After a refusal the row shows the last accepted
    // time again.
    for (const char* refused : {"5 V", "soon", "250 ms", "-1"}) {
        TypeTime(1, refused);
        EXPECT_EQ(Row(1).front(), "-12.5000 ms") << refused;
    }
    EXPECT_DOUBLE_EQ(Chart().GetCursorXValue(0), -0.0125);
}

TEST_F(ValueTable, FollowsACursorThatIsDragged) {
    ASSERT_TRUE(Show(ThreeChannels()));
    ChooseSignal(1, 3);
    // The points below are taken from the layout on the screen, so it has to be final first.
    Settle();
    const auto pointAt = [&](double x) {
        CPoint point;
        Chart().Diagram(3).Call("GetClientPoint", 0, x, 28.0, &point.x, &point.y);
        return point;
    };
    Drag(ChartWindow(), pointAt(0.001), pointAt(0.0025));
    // Halfway between the samples 20 and 30 the value is 25. The mouse moves in whole pixels,
    // hence the tolerance; 0.01 ms on this slope of 10 V per ms is 0.1 V.
    EXPECT_NEAR(std::stod(Row(1).front()), 2.5, 0.01);
    EXPECT_NEAR(std::stod(Row(1).back()), 25, 0.1);
}

TEST_F(ValueTable, RoundsTimesToTheRecordsResolutionAndShowsAHugeValueInExponentForm) {
    // 1 kHz from 100 ms before the trigger: a cursor at a third of the range lies 1.4e-17 s after it.
    ComtradeFiles files = MakePair({"UL1,,,V,1e290,0,0,-32767,32767,1,1,S"}, Texts(301, "30000"));
    // MakePair writes the same time twice, first sample and then trigger. Only the last is
    // changed, so the record runs from -100 ms to 200 ms and the cursors start at 0 and 100 ms.
    files.cfg.replace(files.cfg.rfind("10:00:00.000000"), 15, "10:00:00.100000");
    ASSERT_TRUE(Show(files));
    ChooseSignal(1, 1);
    EXPECT_THAT(Row(1), ElementsAre("0.00000 s", "UL1", "3.00000e+294 V"));
    EXPECT_EQ(Row(2).front(), "100.000 ms");
    EXPECT_EQ(Row(3).front(), "100.000 ms");
    SaveSnapshot(Picture(), "viewer-cursor-on-trigger");

    // Shown to a thousandth of the shortest interval, of the fastest rate or between two time stamps.
    struct Case {
        const char* what;
        // Replaces the number of rates and their lines, each a rate in Hz and the last sample it
        // covers. With 0 rates the stamps of the data lines give the times.
        const char* rates;
        const char* typed;
        const char* shown;
    };
    // At 1 kHz the step is 1 µs, so 0.4 µs reads 0 and 2.6 µs reads 3. At 100 kHz it is 10 ns.
    // Stamps 50 µs apart give 50 ns, lowered to the power of ten 10 ns, so 4 ns reads 0 and 400 ns
    // stays.
    const Case cases[] = {
        {"one rate", "1\n1000,301\n", "0.4 us", "0.00000 s"},
        {"one rate", "1\n1000,301\n", "2.6 us", "3.00000 \xB5s"},
        {"two rates", "2\n1000,100\n100000,301\n", "0.4 us", "400.000 ns"},
        {"time stamps", "0\n0,301\n", "0.004 us", "0.00000 s"},
        {"time stamps", "0\n0,301\n", "0.4 us", "400.000 ns"},
    };
    for (const Case& c : cases) {
        ComtradeFiles record = MakePair({"UL1,,,V,1,0,0,-32767,32767,1,1,S"}, Texts(301, "5"));
        record.cfg.replace(record.cfg.find("1\n1000,301\n"), 12, c.rates);
        // MakePair stamps its samples with 0, which can't time a record, so the lines are written
        // anew; the third is "3,100,5".
        record.dat.clear();
        for (int sample = 0; sample < 301; ++sample)  // Stamped 50 µs apart.
            record.dat += Printf("%d,%d,5\n", sample + 1, sample * 50);
        ASSERT_TRUE(Show(record)) << c.what;
        TypeTime(1, c.typed);
        EXPECT_EQ(Row(1).front(), c.shown) << c.what << " " << c.typed;
    }
}

// The rate is one sample in 90061 s, which is 1 day, 1 hour, 1 minute and 1 second. The first
// cursor is on the second sample, at 11:01:01 of the day after the start, and the cursors are one
// such interval apart.
TEST_F(ValueTable, ASlowRecordHasCalendarTimes) {
    ASSERT_TRUE(Show(MakePair({kVolts}, {"0", "10", "20", "30"}, "0.0000111035853476033")));
    ChooseSignal(1, 1);
    Command(ID_PHYSICAL_SORT);
    EXPECT_EQ(Chart().Diagram(1).XAxis().Get<int>("Type"), 0x104);
    EXPECT_TRUE(Chart().Signals(1).Get<bool>("DrawDiscrete"));
    EXPECT_THAT(Row(1).front(), HasSubstr("11:01:01"));
    EXPECT_EQ(Row(3).front(), "1d 01:01.01");
    SaveSnapshot(Picture(), "viewer-calendar");
}

}  // namespace
