/*
 * Checks how an axis turns a value range, a division count and the room for labels into ticks,
 * label texts and a second row of dates, and how AxisScale maps values to pixels and back. The
 * fixtures pass their input through Calc, which sets range and divisions before CalcTicks, and
 * read the outcome back as plain vectors. The axis keeps its type between calculations, so a test
 * sets the type ahead of the calculation it should affect. The time fixture first converts local
 * calendar fields to seconds.
 */
#include <cstdlib>
#include <ctime>

#include "chart/objects/axis/QZAxis.h"
#include "chart/objects/tests/TestSignals.h"
#include "platform/base/Calendar.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Axis : public testing::Test {
protected:
    // Leaves the type alone. With a length of 500, ten divisions lie 50 apart, which is more than
    // the default label distance of 30.
    void Calc(double begin, double end, int divisions = 10, int labelDistance = 30) {
        axis.SetRange(begin, end);
        axis.SetDivisions(divisions);
        axis.CalcTicks(false, 500, labelDistance);
    }

    // IsTickOnOtherLevel is true for the ticks that carry a label, so onlyLabelled keeps just
    // those.
    std::vector<double> Values(bool onlyLabelled = false) const {
        std::vector<double> values;
        for (int i = 0; i < axis.GetTickCount(); ++i) {
            if (!onlyLabelled || axis.IsTickOnOtherLevel(i))
                values.push_back(axis.GetTickValue(i));
        }
        return values;
    }

    // Declared before the axis, which holds a pointer to it, so that it is destroyed after the
    // axis.
    RecordingOwner owner;
    CQZAxis axis{&owner};
};

class TimeAxis : public Axis {
protected:
    // Hides the base overload, so a call with raw numbers has to be written Axis::Calc.
    void Calc(const CivilTime& from, const CivilTime& to, int divisions, int type = kAxisDateTime) {
        axis.SetType(type);
        Axis::Calc(static_cast<double>(FromLocalTime(from).value()), static_cast<double>(FromLocalTime(to).value()),
                   divisions);
    }

    std::vector<std::string_view> Labels() const {
        std::vector<std::string_view> labels;
        for (int i = 0; i < axis.GetTickCount(); ++i)
            labels.push_back(axis.GetTickLabel(i));
        return labels;
    }

    // The date row has its own count and indexes; entry i here does not belong to tick i of the
    // first row.
    std::vector<std::string_view> Dates() const {
        std::vector<std::string_view> labels;
        for (int i = 0; i < axis.GetTickCount2(); ++i)
            labels.push_back(axis.GetTickLabel2(i));
        return labels;
    }
};

}  // namespace

TEST(AxisScale, MapsValuesToPixelsAndBack) {
    const AxisScale linear = {0, 8};
    // Halves go to the even pixel: at one pixel per unit 0.5 becomes 0 and 1.5 becomes 2.
    EXPECT_EQ(linear.ValueToPixel(0.5, 0, 8), 0);
    EXPECT_EQ(linear.ValueToPixel(1.5, 0, 8), 2);
    // Pixels may run downwards: 2 is a quarter of 8, and a quarter of the way from 400 to 0 is
    // 300.
    EXPECT_EQ(linear.ValueToPixel(2, 400, 0), 300);
    EXPECT_EQ(linear.ValueToPixel(1e300, 0, 8), INT32_MAX);
    EXPECT_EQ(linear.PixelToValue(100, 400, 0), 6);

    const AxisScale logarithmic = {1, 1000, true};
    EXPECT_EQ(logarithmic.ValueToPixel(10, 0, 300), 100);
    // The logarithm is taken of the magnitude, so -100 lands where 100 would. Zero has no
    // logarithm and falls on the first pixel.
    EXPECT_EQ(logarithmic.ValueToPixel(-100, 0, 300), 200);
    EXPECT_EQ(logarithmic.ValueToPixel(0, 7, 300), 7);
    EXPECT_DOUBLE_EQ(logarithmic.PixelToValue(200, 0, 300), 100);
}

TEST_F(Axis, NormalisesOnlyTheDrawnRange) {
    // An empty range grows upwards by one percent of its magnitude (5 gives 5.05, -2 gives -1.98),
    // or by 0.01 at zero. Swapped ends are put in order, while GetEnd still returns what was set.
    const ValueRange cases[][2] = {{{5, 5}, {5, 5.05}}, {{0, 0}, {0, 0.01}}, {{-2, -2}, {-2, -1.98}}, {{8, 3}, {3, 8}}};
    for (const auto& [given, expected] : cases) {
        axis.SetRange(given.min, given.max);
        axis.NormalizeRange();
        EXPECT_EQ(axis.GetDrawnRange(), expected);
        EXPECT_EQ(axis.GetEnd(), given.max);
    }
    // The range left over from the last case, a few seconds around zero, lies before 1971. Both
    // ends move to that limit, and the empty result is widened to a minute.
    axis.SetType(kAxisDateTime);
    axis.NormalizeRange();
    const auto earliest = static_cast<double>(FromLocalTime({1971}).value());
    EXPECT_EQ(axis.GetDrawnRange(), Range(earliest, earliest + 60));
}

TEST_F(Axis, ScalesItsUnitUntilAutoScalingIsSwitchedOff) {
    axis.SetUnit("V");
    axis.SetRange(0, 20000);
    axis.CalcScaleUnit();
    EXPECT_EQ(axis.GetQuantity().displayUnit, "kV");
    EXPECT_EQ(axis.GetQuantity().displayFactor, 0.001);
    EXPECT_EQ(axis.GetUnit(), "V");
    axis.SetAutoScaling(false);
    EXPECT_EQ(axis.GetQuantity().displayUnit, "V");
    EXPECT_EQ(axis.GetQuantity().displayFactor, 1);
}

TEST_F(Axis, LabelsAsManyTicksAsThereIsRoomFor) {
    Calc(0, 100);
    EXPECT_THAT(Values(true), ElementsAre(0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100));
    // Ticks 50 apart are too close for a label distance of 60, so every second one keeps its
    // label; the number of ticks stays the same.
    Calc(0, 100, 10, 60);
    EXPECT_EQ(axis.GetTickCount(), 11);
    EXPECT_THAT(Values(true), ElementsAre(0, 20, 40, 60, 80, 100));
    EXPECT_FALSE(axis.IsTickOnOtherLevel(11));
}

TEST_F(Axis, ChoosesStepAndFormat) {
    // The ideal step is rounded to a handy one: 1 / 6 is about 0.167 and becomes 0.25, which then
    // needs two decimals.
    const struct {
        double end;
        int divisions;
        double spacing;
        const char* format;
    } cases[] = {{100, 10, 10, "1"}, {1, 10, 0.1, "1.0"}, {1, 6, 0.25, "1.00"}, {2e6, 10, 2.5e5, "1.000e+00"}};
    for (const auto& c : cases) {
        Calc(0, c.end, c.divisions);
        EXPECT_DOUBLE_EQ(axis.GetGridSpacing(), c.spacing);
        EXPECT_EQ(axis.FormatLabel(1), c.format);
    }
    EXPECT_EQ(axis.FormatLabel(1.5e6), "1.500e+06");
    // A negative value that rounds to zero loses its minus sign.
    EXPECT_EQ(LabelFormat{1}.Format(-0.01), "0.0");
}

TEST_F(Axis, NeverShowsAnOddStep) {
    Calc(0, 90, 4);
    EXPECT_EQ(axis.GetGridSpacing(), 40);
    EXPECT_THAT(Values(), ElementsAre(0, 50));
}

TEST_F(Axis, ZeroTickIsExact) {
    // Adding up steps of 0.1 from -0.7 would leave a tiny remainder instead of 0, and Contains
    // compares exactly.
    Calc(-0.7, 0.5, 12);
    EXPECT_THAT(Values(), testing::Contains(0.0));
}

TEST_F(Axis, RecomputesWhenTypeOrDisplayFactorChange) {
    Calc(1, 1000, 3);
    // The arguments of CalcTicks do not change here, so equal arguments alone must not make the
    // axis keep its old ticks. The display factor is even changed through a reference, without a
    // setter that could take note.
    axis.SetType(kAxisLogarithmic);
    axis.CalcTicks(false, 500, 30);
    EXPECT_THAT(Values(), ElementsAre(1, 10, 100, 1000));
    axis.GetNames().y.displayFactor = 0.001;
    axis.CalcTicks(false, 500, 30);
    EXPECT_EQ(axis.FormatLabel(1), "1.000");
}

// No power of ten lies between 20 and 30, so the ticks fall back to even steps of 2.5.
TEST_F(Axis, NarrowLogarithmicRangeGetsEvenSteps) {
    axis.SetType(kAxisLogarithmic);
    Calc(20, 30, 6);
    EXPECT_THAT(Values(), ElementsAre(20, 22.5, 25, 27.5, 30));
    EXPECT_EQ(axis.FormatLabel(1), "1.0");
}

TEST_F(Axis, TextPointsGetWholeNumbers) {
    axis.SetXAxis(true);
    axis.SetRange(0.5, 10.2);
    axis.SetDivisions(3);
    axis.CalcTicks(true, 500, 30);
    // With text points the 3 divisions set above give way to one for each whole number in the
    // range, up to a limit of 32767.
    EXPECT_EQ(axis.GetDivisions(), 10);
    EXPECT_THAT(Values(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));

    axis.SetRange(0, 1e18);
    axis.CalcTicks(true, 500, 30);
    EXPECT_EQ(axis.GetDivisions(), 32767);
}

TEST_F(Axis, TicksStayFewerThanCouldBeSeen) {
    Calc(0, 100, 32767);
    EXPECT_EQ(axis.GetDivisions(), 32767);
    EXPECT_NEAR(axis.GetTickCount(), 1001, 1);
}

TEST_F(Axis, TickSearchEndsOnAnyRange) {
    // Hard cases for a loop that adds a step until it passes the end: a range one rounding step
    // wide, where adding may change nothing, infinite ends, and -1e308 to 1e308, whose width
    // overflows a double.
    const ValueRange ranges[] = {{-100, 100},     {-5, -2},     {1, 1 + 3e-16}, {0, kInfinity}, {kInvalidValue, 1},
                                 {-1e308, 1e308}, {0, 1.7e308}, {0, 5e-324},    {1e9, 1e18},    {1e-300, 1e300}};
    for (const int type : {0, kAxisLogarithmic, kAxisDateTime}) {
        for (const ValueRange& range : ranges) {
            axis.SetType(type);
            Calc(range.min, range.max);
            EXPECT_TRUE(std::ranges::all_of(Values(), [](double value) { return std::isfinite(value); }));
            EXPECT_LT(axis.GetTickCount(), 1000);
        }
    }
}

TEST(TimeLevel, FollowsTheSpan) {
    constexpr double kDay = kSecondsPerDay;
    // Neighbouring spans such as 179 and 180 seconds or 34 and 35 days pin down the exact limits;
    // a span equal to a limit already belongs to the coarser level.
    const std::pair<double, TimeLevel> cases[] = {{179, TimeLevel::Seconds},     {180, TimeLevel::Minutes},
                                                  {3 * 3600, TimeLevel::Hours},  {34 * kDay, TimeLevel::HalfDays},
                                                  {35 * kDay, TimeLevel::Days},  {92 * kDay, TimeLevel::Days},
                                                  {93 * kDay, TimeLevel::Months}};
    for (const auto& [span, level] : cases)
        EXPECT_EQ(ChooseTimeLevel(1e9, 1e9 + span), level) << span;
}

TEST_F(TimeAxis, BoundariesCarryOnlyTheirDate) {
    Calc({2001, 1, 20, 10, 15}, {2001, 3, 25}, 5);
    // The date row opens with the period in which the axis starts. A tick on the first of a month
    // moves to that row, which is why the labels go from 21 to 11 without a 1 between them.
    EXPECT_THAT(Dates(), ElementsAre("Jan 2001", "01.Feb 2001", "01.Mar 2001"));
    EXPECT_THAT(Labels(), ElementsAre("21", "11", "21", "11", "21"));

    Calc({2001, 2, 1}, {2002, 8, 1}, 6);
    EXPECT_THAT(Dates(), ElementsAre("2001", "Jan 2002"));
    EXPECT_THAT(Labels(), ElementsAre("Apr", "Jul", "Oct", "Apr", "Jul"));
    EXPECT_EQ(axis.GetSampleLabel(), "2000");

    Calc({2001, 2, 1, 8, 0, 40}, {2001, 2, 1, 8, 1, 35}, 4);
    EXPECT_THAT(Dates(), ElementsAre(testing::EndsWith("08:00"), testing::EndsWith("08:01")));
    EXPECT_THAT(Labels(), ElementsAre("45", "15", "30"));
}

TEST_F(TimeAxis, NoonHasATickButNoLabel) {
    Calc({2001, 1, 6}, {2001, 1, 9}, 7);
    // The empty texts are the noons. Monday the 8th starts a week and is found in the date row, so
    // two noons follow each other.
    EXPECT_THAT(Labels(), ElementsAre("Sat 06", "", "Sun 07", "", "", "Tue 09"));
    EXPECT_THAT(Dates(), ElementsAre("Jan 2001", "Mon 08.Jan 2001"));
    EXPECT_EQ(Values(true).size(), 3u);
}

TEST_F(TimeAxis, HasNoTicksBeyondTheCalendar) {
    axis.SetType(kAxisDateTime);
    // The end lies more than 31,000 years after the start. The axis then has no ticks at all, not
    // even for the part that the calendar covers.
    Axis::Calc(1e9, 1e12);
    EXPECT_THAT(Values(), IsEmpty());
    EXPECT_THAT(Dates(), IsEmpty());
}

#ifndef _WIN32  // The Windows C runtime does not take the rules of a time zone from the environment.
TEST_F(TimeAxis, FollowsOrIgnoresDaylightSaving) {
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    // Summer time starts on 25 March in this range. Steps of a fixed 86400 seconds would stand at
    // one o'clock from then on.
    Calc({2001, 3, 20}, {2001, 4, 30}, 40);
    for (const double tick : Values())
        EXPECT_EQ(ToLocalTime(Saturate<std::int64_t>(tick))->hour, 0);
    Calc({2001, 7, 1, 10}, {2001, 7, 1, 13}, 4);
    EXPECT_THAT(Labels(), ElementsAre("10:00", "11:00", "12:00", "13:00"));
    // With kAxisStandardTime the same moments are labelled without the summer hour, so 10:00 reads
    // 09:00.
    Calc({2001, 7, 1, 10}, {2001, 7, 1, 13}, 4, kAxisDateTime | kAxisStandardTime);
    EXPECT_THAT(Labels(), ElementsAre("09:00", "10:00", "11:00", "12:00"));
    unsetenv("TZ");
    tzset();
}
#endif
