/*
 * Checks how COMTRADE text and data become a chart, comparing values, positions and states. Many
 * tests start from kConfig, change a piece of it with ConfigWith or ReplaceFirst, and pass it with
 * hand-written data to CFakeImportTarget; others use generated records or call ReadCFG alone. The
 * positions follow from the two times in kConfig: the recording starts 3.5 s before the trigger,
 * so the first sample lies at x = -3500 ms. Its first channel has a = 0.5 and b = 1, so a raw 10
 * reads as 6.
 */
#include <gmock/gmock.h>

#include <limits>
#include <random>
#include <tuple>

#include "chart/control/comtrade/tests/FakeImportTarget.h"
#include "platform/base/ByteWriter.h"
#include "platform/base/Text.h"
#include "samples/ComtradeWriter.h"
#include "samples/EarthFault.h"

namespace {

using testing::ElementsAre;
using testing::IsNan;

constexpr const char* kConfig =
    "S,7,1997\r\n"
    "5,2D,3A\r\n"
    "1,IL1,A,,A,0.5,1,0,-32767,32767,1,1,S\r\n"
    "2,IL2,B,,kA,1,0,0,0,65535,1,1,S\r\n"
    "3,U,,,V,1,0,0,-32767,32767,1,1,S\r\n"
    "1,Trip,,,0\r\n"
    "2,Closed,,,1\r\n"
    "50\r\n"
    "1\r\n"
    "1000,4\r\n"
    "01/02/2003,10:59:58.0\r\n"
    "01/02/2003,11:00:01.5\r\n"
    "ASCII\r\n";

// Replaces the first occurrence, so the text has to be long enough to hit the intended place.
std::string ConfigWith(std::string_view text, std::string_view replacement) {
    return ReplaceFirst(kConfig, text, replacement);
}

std::vector<ValuePoint> Transitions(CQZSignal& signal) {
    std::vector<ValuePoint> points;
    signal.Rewind();
    while (const auto point = signal.GetNextBinaryPoint(kValuePart))
        points.push_back({point->x, static_cast<double>(point->value)});
    return points;
}

/// The X of the point that is the nearest to x.
double NearestPoint(CQZSignal& signal, double x) {
    double nearest = std::numeric_limits<double>::infinity();
    signal.Rewind();
    while (const auto point = signal.GetNextPoint())
        nearest = std::abs(point->x - x) < std::abs(nearest - x) ? point->x : nearest;
    return nearest;
}

// Two 32-bit and four 16-bit numbers make 16 bytes: number, stamp, three analog values and one
// word for the two states.
std::string BinaryRecord(int stamp, int first, int second, int third) {
    std::string bytes;
    CByteWriter writer(bytes);
    writer.Write<std::int32_t>(1, stamp);
    writer.Write<std::uint16_t>(first, second, third, 0);
    return bytes;
}

class ComtradeImport : public testing::Test {
protected:
    double Value(int channel, double x) const { return *m_chart.Analog(channel).PeekValueAt(x); }

    CFakeImportTarget m_chart;
};

TEST_F(ComtradeImport, BuildsTheChartAroundTheTrigger) {
    ASSERT_TRUE(m_chart.Import(kConfig, "1,0,2,0,0,0,1\r\n\r\n2,1000,10,0,0,1,1\r\n3,2000,99999,0,0,1,1\n4,3000,4,0"));

    std::vector<DiagramType> types;
    std::vector<std::string> names;
    for (const auto& diagram : m_chart.diagrams) {
        types.push_back(diagram->GetDiagramType());
        names.push_back(diagram->GetName());
    }
    using enum DiagramType;
    EXPECT_THAT(types, ElementsAre(State, Time, Time, Time, Binary));
    EXPECT_THAT(names, ElementsAre("Fault", "IL1 A", "IL2 B", "U ", "Binary"));
    EXPECT_EQ(m_chart.caption, "S");
    EXPECT_EQ(m_chart.range, (ValueRange{-3500, -3497})) << "from the first sample to the last";
    EXPECT_EQ(m_chart.diagrams[0]->GetSignal(0)->GetStateInForce(0)->text, "01/02/2003\r\n11:00:01.5");
    EXPECT_EQ(m_chart.diagrams[2]->YAxis(0)->GetUnit(), "kA");
    EXPECT_EQ(m_chart.Analog(1).GetYUnit(), "kA");

    // Raw 2, 10 and 4 give 2, 6 and 3. 99999 marks a missing sample and reads as NaN, not as
    // 50000.5.
    EXPECT_THAT((std::vector{Value(0, -3500), Value(0, -3499), Value(0, -3498), Value(0, -3497)}),
                ElementsAre(2, 6, IsNan(), 3));
    EXPECT_THAT((std::pair(Value(1, -3497), Value(2, -3497))), testing::Pair(0, IsNan())) << "a line that ends early";
    // The first point lies 1 ms before the first sample and holds the initial state. The last data
    // line leaves the states out, which adds no transition.
    EXPECT_THAT(Transitions(m_chart.Binary(0)), ElementsAre(ValuePoint{-3501, 0}, ValuePoint{-3499, 1}));
    EXPECT_THAT(Transitions(m_chart.Binary(1)), ElementsAre(ValuePoint{-3501, 1}));
}

TEST_F(ComtradeImport, ReadsEverySampleOfEveryForm) {
    const SampleRecord record = MakeEarthFault({.analogChannels = 8, .binaryChannels = 20, .sections = {{2000, 600}}});
    const double trigger = record.TimeOf(record.triggerSample);
    for (int bits = 0; bits < 8; ++bits) {
        SCOPED_TRACE(bits);
        const ComtradeForm form = {bits & 1 ? 1997 : 1991, (bits & 2) != 0, (bits & 4) != 0};
        const ComtradeFiles files = WriteComtrade(record, form);
        int steps = 0;
        ASSERT_TRUE(m_chart.Import(files.cfg, files.dat, [&] { ++steps; }));
        EXPECT_EQ(steps, form.timeStamps ? 1 : 8);
        EXPECT_NEAR(m_chart.range.max, 299.5 - trigger * 1000, 1e-6);

        for (int sample = 0; sample < record.SampleCount(); ++sample) {
            const double x = (record.TimeOf(sample) - trigger) * 1000;
            for (int i = 0; i < CountOf(record.analog); ++i)
                ASSERT_NEAR(Value(i, x), record.analog[i].Value(sample), record.analog[i].step * 1.01) << sample;
            for (int i = 0; i < CountOf(record.binary); ++i) {
                // A state starts at 0 and flips at each listed sample: with changes at 100 and
                // 300, sample 200 reads 1 and sample 350 reads 0. The 1e-6 steps past a change
                // whose x was rounded slightly upwards.
                const auto flips =
                    std::ranges::count_if(record.binary[i].changes, [&](int at) { return at <= sample; });
                ASSERT_EQ(*m_chart.Binary(i).GetBinaryValueAt(x + 1e-6, kValuePart), flips % 2) << sample;
            }
        }
    }
}

TEST_F(ComtradeImport, GivesEachRateAPart) {
    // Each sample lies a step of its own section's rate after the one before.
    ASSERT_TRUE(m_chart.Import(ConfigWith("1\r\n1000,4", "3\r\n1000,2\r\n100,4\r\n2000,6"),
                               "1,0,2\n2,1000,4\n3,11000,6\n4,21000,8\n5,21500,10\n6,22000,12\n"));
    EXPECT_THAT(m_chart.Analog(0).GetPartBoundaries(), ElementsAre(-3500, -3499, -3479, -3478));
    EXPECT_EQ(m_chart.Analog(0).GetPartDeltaX(1), 10);
    EXPECT_THAT((std::vector{Value(0, -3499), Value(0, -3489), Value(0, -3484), Value(0, -3479), Value(0, -3478.5),
                             Value(0, -3478)}),
                ElementsAre(3, 4, 4.5, 5, 6, 7));
    EXPECT_EQ(m_chart.range, (ValueRange{-3500, -3478}));
}

TEST_F(ComtradeImport, PlacesEachSampleWhereItsRatesPutIt) {
    // Three stretches of a recording, whose stamps count from the trigger and jump from one section to the next.
    const std::string config =
        ReplaceFirst(ConfigWith("1\r\n1000,4", "3\r\n1000,3\r\n1000,5\r\n1000,6"), "11:00:01.5", "10:59:58.002");
    // The trigger is 2 ms after the start, so the six samples go to x = -2 to 3. Stated rates win
    // over stamps: the fourth sample follows 1 ms after the third, although its stamp says 3000
    // ms.
    ASSERT_TRUE(m_chart.Import(config,
                               "1,-2000,2,0,0,0\n2,-1000,4,0,0,0\n3,0,6,0,0,1\n4,3000000,8,0,0,1\n"
                               "5,3001000,10,0,0,0\n6,9000000,12,0,0,0\n"));
    EXPECT_EQ(m_chart.range, (ValueRange{-2, 3}));
    EXPECT_THAT(m_chart.Analog(0).GetPartBoundaries(), ElementsAre(-2, 0, 2, 3));
    std::vector<double> values;
    for (int x = -2; x <= 3; ++x)
        values.push_back(Value(0, x));
    EXPECT_THAT(values, ElementsAre(2, 3, 4, 5, 6, 7));
    EXPECT_THAT(Transitions(m_chart.Binary(0)), ElementsAre(ValuePoint{-3, 0}, ValuePoint{0, 1}, ValuePoint{2, 0}));
}

TEST_F(ComtradeImport, LeavesGapsWhereNoRecordFillsThePoint) {
    // Four records at 1 kHz of the six that the rate announces; their stamps skip two points.
    ASSERT_TRUE(m_chart.Import(ConfigWith("1000,4", "1000,6"), "1,0,8\n2,1000,10\n3,4000,16\n4,5000,18\n"));
    EXPECT_EQ(m_chart.range, (ValueRange{-3500, -3495}));
    EXPECT_THAT((std::vector{Value(0, -3500), Value(0, -3499), Value(0, -3498), Value(0, -3497), Value(0, -3496),
                             Value(0, -3495), Value(0, -3496.5)}),
                ElementsAre(5, 6, 9, 10, IsNan(), IsNan(), IsNan()));
    EXPECT_EQ(m_chart.Analog(0).GetMinMax(-3500, -3495)->min, 5);

    // Every record there is: the curve ends at the last sample, and not on a zero behind it.
    ASSERT_TRUE(m_chart.Import(kConfig, "1,0,8\n2,1000,10\n3,2000,16\n4,3000,18\n"));
    EXPECT_EQ(Value(0, m_chart.range.max), 10);
    CQZSignal& signal = m_chart.Analog(0);
    signal.Rewind();
    std::vector<double> drawn;
    for (auto point = signal.GetNextPoint(); point && point->x <= m_chart.range.max; point = signal.GetNextPoint()) {
        // Skips the initial point and the first sample; what matters here is the end of the curve.
        if (point->x > m_chart.range.min)
            drawn.push_back(point->y);
    }
    EXPECT_THAT(drawn, testing::Not(testing::Contains(0)));
    EXPECT_EQ(drawn.back(), 10);
}

TEST_F(ComtradeImport, KnowsSignsAndMissingSamplesOfBinaryData) {
    const std::string config = ConfigWith("ASCII", "binary");
    // The second record has 15 of its 16 bytes. It counts as missing, though the bytes of its
    // first channel are there.
    const std::string data = BinaryRecord(0, 0x8000, 0x8001, 0xFFFF) + BinaryRecord(1000, 8, 8, 8).substr(0, 15);
    ASSERT_TRUE(m_chart.Import(config, data));
    // 0x8000 marks a missing sample in the 1997 form. The second channel has the range 0 to 65535,
    // so 0x8001 is 32769, while the range of the third goes below zero and 0xFFFF reads as -1.
    EXPECT_THAT((std::vector{Value(0, -3500), Value(1, -3500), Value(2, -3500)}), ElementsAre(IsNan(), 0x8001, -1));
    EXPECT_THAT(Value(0, -3499), IsNan()) << "the record that is cut off";

    // Without the year, 0x8000 is an ordinary value: -32768 * 0.5 + 1 = -16383.
    ASSERT_TRUE(m_chart.Import(ReplaceFirst(config, ",1997", ""), data));
    EXPECT_THAT((std::vector{Value(0, -3500), Value(2, -3500)}), ElementsAre(-16383, -1)) << "a signed channel";
}

TEST_F(ComtradeImport, FindsTheTimeOfEachRecord) {
    const std::string stamped = ConfigWith("1\r\n1000,4", "0\r\n0,5");
    // 800 * 2.5 = 2000 microseconds, so the second sample is 2 ms after the first.
    ASSERT_TRUE(m_chart.Import(stamped + "2.5\r\n", "1,0,0\n2,800,10\n"));
    EXPECT_EQ(Value(0, -3498), 6) << "time multiplier";

    ASSERT_TRUE(m_chart.Import(stamped, "1,-3500000,2\n2,-3499000,10\n"));
    EXPECT_EQ(Value(0, -3499), 6) << "stamps that count from the trigger";

    // 3000001000 microseconds are 3000001 ms, and less 3500 that gives 2996501. The part holds 6
    // points for five samples, where a grid of 1 ms would need about three million.
    ASSERT_TRUE(m_chart.Import(stamped, "1,0,2\n2,1000,4\n3,3000000000,6\n4,3000001000,8\n5,3000002000,10\n"));
    EXPECT_EQ(Value(0, 2996501), 5) << "stamps beyond 32 bits";
    EXPECT_EQ(m_chart.Analog(0).GetNumDataOfPart(0), 6);
    EXPECT_EQ(m_chart.range.max, 2996502);

    // Whole hours between start and trigger do not count: 12:15:00.5 less 10:15:00.0 leaves 500
    // ms. The step from 10:59 to 11:00 in kConfig still gives 3500.
    EXPECT_EQ(
        ReadCFG(ReplaceFirst(ConfigWith("10:59:58.0", "10:15:00.0"), "11:00:01.5", "12:15:00.5"))->TriggerOffset(),
        500);
}

TEST_F(ComtradeImport, PutsTheSampleAtTheTriggerAtExactlyZero) {
    // 53.589 s - 53.2 s is not 0.389 s in floating point.
    const std::string config = ReplaceFirst(ConfigWith("10:59:58.0", "09:26:53.2"), "11:00:01.5", "09:26:53.589");
    std::string data;
    for (int n = 0; n < 400; ++n)
        data += Printf("%d,%d,5,5,5,%d,1\n", n + 1, n * 1000, n >= 389 ? 1 : 0);
    // Sample n = 389 is the trigger, placed once by the rate and once by its stamp. The
    // comparisons are exact, so an error in the last digits would move the trip's change off zero
    // and fail.
    for (const char* rates : {"1\r\n1000,400", "0\r\n0,400"}) {
        SCOPED_TRACE(rates);
        ASSERT_TRUE(m_chart.Import(ReplaceFirst(config, "1\r\n1000,4", rates), data));
        EXPECT_EQ(m_chart.range.min, -389);
        EXPECT_EQ(NearestPoint(m_chart.Analog(0), 0), 0);
        EXPECT_THAT(Transitions(m_chart.Binary(0)), ElementsAre(ValuePoint{-390, 0}, ValuePoint{0, 1}));
    }
}

TEST_F(ComtradeImport, RefusesScalingThatIsNoNumber) {
    // A field has to be a number as a whole. Functions such as strtod take nan, inf, 0x10 or the
    // 1.5 in front of abc, so these need a check of their own.
    for (const char* factors : {"nan,1", "NaN,1",      "inf,1",      "-infinity,1", "gain,1", "1e999,1",  "0.5,nan",
                                "0.5,x", "0x10,0",     "1.5abc,0",   "2x,0",        "4V,",    "-1e400,0", "0.5,1e309",
                                "1 2,0", "1.5\tabc,0", "1.5\x01x,0", "0.5,1\t2",    ",1",     " ,",       "\t,0"})
        EXPECT_FALSE(ReadCFG(ConfigWith("0.5,1", factors))) << factors;
    for (const char* multiplier : {"0x10", "2x", "0.1abc", "0", "-1", "nan", "2\tx"})
        EXPECT_FALSE(ReadCFG(std::string(kConfig) + multiplier + "\r\n")) << multiplier;
    // An end-of-file mark ends the text: in place of the multiplier, or right behind it.
    for (const auto& [tail, multiplier] : {std::pair("\x1A", 1.0), {"0.5\x1A", 0.5}, {"0.5\r\n\x1A", 0.5}}) {
        const std::optional<ComtradeConfig> read = ReadCFG(std::string(kConfig) + tail);
        ASSERT_TRUE(read) << tail;
        EXPECT_EQ(read->timeMultiplier, multiplier) << tail;
    }
    // Spaces and tabs around a number are allowed and an empty b means 0, while an empty a is
    // refused above. A factor too small for a double becomes 0, unlike one too large, which is
    // refused.
    for (const auto& [factors, a, b] : {std::tuple("0.5,1", 0.5, 1.0),
                                        {" 2 ,-3", 2.0, -3.0},
                                        {"+4,", 4.0, 0.0},
                                        {"\t4\t, \t", 4.0, 0.0},
                                        {"1e-999,0", 0.0, 0.0}}) {
        const std::optional<ComtradeConfig> read = ReadCFG(ConfigWith("0.5,1", factors));
        ASSERT_TRUE(read) << factors;
        EXPECT_EQ(std::pair(read->analog[0].a, read->analog[0].b), std::pair(a, b)) << factors;
    }
    EXPECT_FALSE(ReadCFG(ConfigWith("1,IL1,A,,A,0.5,1,0,-32767,32767,1,1,S", "1,IL1"))) << "a line that ends before a";
    const std::optional<ComtradeConfig> withoutOffset =
        ReadCFG(ConfigWith("1,IL1,A,,A,0.5,1,0,-32767,32767,1,1,S", "1,IL1,A,,A,0.5"));
    ASSERT_TRUE(withoutOffset) << "a line that ends before b";
    EXPECT_EQ(std::pair(withoutOffset->analog[0].a, withoutOffset->analog[0].b), std::pair(0.5, 0.0));
}

TEST_F(ComtradeImport, RefusesCountsThatCannotBeTrue) {
    // Some faults have a total that agrees: 2147483647 + 2147483647 wraps to -2 in 32 bits, and
    // 500 = 2 + 498 lacks the channel lines. The rate 1e-320 is positive, but its reciprocal
    // overflows, as 1e308 s does in milliseconds. In the last case the second section ends at
    // sample 3, before the first one does.
    const std::pair<const char*, const char*> kFaults[] = {
        {"5,2D,3A", "6,2D,3A"},
        {"5,2D,3A", "1,-2D,3A"},
        {"5,2D,3A", "2,0D,3A"},
        {"5,2D,3A", "500,2D,498A"},
        {"5,2D,3A", "40003,40000D,3A"},
        {"5,2D,3A", "-2,2147483647D,2147483647A"},
        {"1000,4", "0,4"},
        {"1000,4", "-1,4"},
        {"1000,4", "1e-320,4"},
        {"50\r\n1", "50\r\n-1"},
        {"50\r\n1", "50\r\n900"},
        {"50\r\n1", "50\r\n2000000000"},
        {":01.5", ":1e308"},
        {"1\r\n1000,4", "2\r\n1000,4\r\n1,3"},
    };
    for (const auto& [text, fault] : kFaults)
        EXPECT_FALSE(ReadCFG(ConfigWith(text, fault))) << fault;
}

TEST_F(ComtradeImport, GoesOnWhenTheDiagramsAreDeletedOnTheWay) {
    // The callback runs inside ReadDAT, after BuildChart, so the importer has to cope with
    // diagrams that vanish while it fills them.
    EXPECT_TRUE(m_chart.Import(kConfig, "1,0,1,1,1,1,0\n2,1000,2,2,2,0,1\n", [&] { m_chart.diagrams.clear(); }));
}

TEST_F(ComtradeImport, KeepsDamagedFilesInProportion) {
    // The fixed seed repeats the same 300 files. In each, one byte of the configuration and two of
    // the data are overwritten.
    std::mt19937 random(1);
    const SampleRecord record = MakeEarthFault({2, 2, {{2000, 20}, {500, 20}}});
    for (int round = 0; round < 300; ++round) {
        ComtradeFiles files = WriteComtrade(record, {.binary = round % 2 == 0});
        for (std::string* file : {&files.cfg, &files.dat, &files.dat})
            file->at(random() % file->size()) = "0199,-e\n\x7F"[random() % 9];
        if (!m_chart.Import(files.cfg, files.dat) || m_chart.diagrams.size() < 3)
            continue;
        // A few dozen samples must not turn into a huge chart because a damaged stamp, rate or
        // count announces a far longer record.
        EXPECT_LT(m_chart.Analog(0).GetNumDataOfPart(0) + m_chart.Analog(0).GetNumDataOfPart(1), 100000) << files.cfg;
    }
}

TEST(ComtradeHeader, EndsEveryLineAlike) {
    // LF, CR LF and a missing last line end all become CR LF, and the empty line stays.
    EXPECT_EQ(ReadHDR("one\ntwo\r\n\nthree"), "one\r\ntwo\r\n\r\nthree\r\n");
}

}  // namespace
