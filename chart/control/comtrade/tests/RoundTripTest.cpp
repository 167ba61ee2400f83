/*
 * Imports small Comtrade recordings into a fake chart and checks the values and gaps that come
 * out, then saves the chart and reads the copy back. SmallSets supplies pairs of configuration and
 * data text with the expected samples, and ExpectHolds compares a chart with them, first after the
 * import and again after each export. The export runs from Prepare through WriteCFG and WriteDAT
 * into strings, so no disk file takes part. A second test looks at the time stamps alone, with
 * samples less than a microsecond apart.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "chart/control/comtrade/ComtradeExport.h"
#include "chart/control/comtrade/tests/FakeImportTarget.h"
#include "platform/base/ByteWriter.h"
#include "platform/base/Text.h"

namespace {

// Marks a sample without a value. ExpectHolds looks for it with isnan, since a NaN compares
// unequal even to itself.
constexpr double kGap = kInvalidValue;

/// Two currents and a trip, sampled at 1 kHz from the trigger on.
constexpr const char* kConfig =
    "S,1,1997\r\n"
    "3,2A,1D\r\n"
    "1,IL1,,,A,0.5,0,0,-32767,32767,1,1,S\r\n"
    "2,IL2,,,A,0.25,0,0,-32767,32767,1,1,S\r\n"
    "1,Trip,,,0\r\n"
    "50\r\n"
    "1\r\n"
    "1000,4\r\n"
    "01/02/2003,10:00:00.0\r\n"
    "01/02/2003,10:00:00.0\r\n"
    "ASCII\r\n"
    "1.0\r\n";

/// A small set as another program writes it, and what each channel holds at its samples.
struct SmallSet {
    const char* name;
    std::string cfg;
    std::string dat;
    std::vector<double> x;  ///< Milliseconds from the trigger.
    // Indexed by channel, then sample, and already scaled: a raw 10 in IL1 with its factor 0.5
    // stands here as 5. Each row is as long as x.
    std::vector<std::vector<double>> analog;
    // Holds no gaps: where the data has no state, the one before is expected to go on.
    std::vector<std::vector<int>> binary;
};

// Drops the year from the first line and the two empty fields from the line of Trip, and asks for
// binary data. The other lines stay as they are.
std::string Binary1991(const std::string& config) {
    return ReplaceFirst(ReplaceFirst(ReplaceFirst(config, "S,1,1997", "S,1"), "ASCII", "BINARY"), "1,Trip,,,0",
                        "1,Trip,0");
}

std::string Records(std::initializer_list<std::array<int, 3>> records) {
    std::string bytes;
    CByteWriter writer(bytes);
    int number = 0;
    for (const auto& [first, second, states] : records) {
        // Samples count from 1 and stamps from 0 in steps of 1000, which is 1 ms at the multiplier
        // 1.0 of kConfig. With the three 16-bit words behind them a record takes 14 bytes.
        writer.Write<std::int32_t>(number + 1, number * 1000);
        writer.Write<std::uint16_t>(first, second, states);
        ++number;
    }
    return bytes;
}

// The same word can be a value or a gap, depending on form and range. 0xFFFF in IL1 is -1 and
// gives -0.5, but in an IL2 that ranges from 0 to 65535 it is a gap, while 0x8000 there is 32768 *
// 0.25 = 8192. Likewise 99999 is a gap in the 1997 text form, but in the 1991 form it is the value
// 24999.75, and 999999 is the gap.
std::vector<SmallSet> SmallSets() {
    const std::vector<double> x = {0, 1, 2, 3};
    // The sets that replace the rate by "0" and "0,3" have no fixed rate, so their X comes from
    // the stamps: 15 at the multiplier 0.1 is 1.5 microseconds, or 0.0015 ms. The others keep 1000
    // Hz, which is why a row with an empty stamp still has its place.
    return {
        {"an empty field is that channel's own",
         kConfig,
         "1,0,10,20,0\n2,1000,,-100,1\n3,2000,30\n4,,40,40,\n",
         x,
         {{5, kGap, 15, 20}, {5, -25, kGap, 10}},
         {{0, 1, 1, 1}}},
        {"what is no number is missing",
         kConfig,
         "1,0,99999,abc,0\n2,1000,2147483648,-,1\n3,2000,2x,-99999,0\n4,3000, 8 ,0x10,1\n",
         x,
         {{kGap, kGap, kGap, 4}, {kGap, kGap, -24999.75, kGap}},
         {{0, 1, 0, 1}}},
        {"a decimal field counts as written",
         kConfig,
         "1,0,12.5,1e2,0\n2,1000,-0.5,4,1\n3,2000,2,2.5,0\n4,3000,2,2,0\n",
         x,
         {{6.25, -0.25, 1, 1}, {25, 1, 0.625, 0.5}},
         {{0, 1, 0, 0}}},
        {"a decimal state counts cut towards zero",
         kConfig,
         "1,0,2,2,0.0\n2,1000,2,2,1.0\n3,2000,2,2,0.5\n4,3000,2,2,1e0\n",
         x,
         {{1, 1, 1, 1}, {0.5, 0.5, 0.5, 0.5}},
         {{0, 1, 0, 1}}},
        {"the markers of the 1991 form",
         ReplaceFirst(ReplaceFirst(kConfig, "S,1,1997", "S,1"), "1,Trip,,,0", "1,Trip,0"),
         "1,0,999999,99999,0\n2,1000,2,-2,1\n3,2000,4,4,0\n4,3000,6,8,0\n",
         x,
         {{kGap, 1, 2, 3}, {24999.75, -0.5, 1, 2}},
         {{0, 1, 0, 0}}},
        {"0x8000 of the 1997 form",
         ReplaceFirst(kConfig, "ASCII", "BINARY"),
         Records({{{0x8000, 0x7FFF, 0}}, {{0xFFFF, 0x8001, 1}}, {{2, 0x8000, 1}}, {{4, 4, 0}}}),
         x,
         {{kGap, -0.5, 1, 2}, {8191.75, -8191.75, kGap, 1}},
         {{0, 1, 1, 0}}},
        {"0xFFFF of the 1991 form, in an unsigned channel only",
         ReplaceFirst(Binary1991(kConfig), "0.25,0,0,-32767,32767", "0.25,0,0,0,65535"),
         Records({{{0xFFFF, 0xFFFF, 0}}, {{0x8000, 0x8000, 1}}, {{2, 2, 1}}, {{4, 4, 0}}}),
         x,
         {{-0.5, -16384, 1, 2}, {kGap, 8192, 0.5, 1}},
         {{0, 1, 1, 0}}},
        {"an end-of-file mark right behind the last field ends the data",
         kConfig,
         "1,0,10,20,0\n2,1000,2,4,1\n3,2000,4,6,0\x1A\n4,3000,9,9,1\n",
         {0, 1, 2},
         {{5, 1, 2}, {5, 1, 1.5}},
         {{0, 1, 0}}},
        {"a decimal stamp counts as written",
         ReplaceFirst(kConfig, "1\r\n1000,4", "0\r\n0,3"),
         "1,0.0,2,2,0\n2,1000.0,4,4,1\n3,2500.5,6,6,1\n",
         {0, 1, 2500.5 / 1000},
         {{1, 2, 3}, {0.5, 1, 1.5}},
         {{0, 1, 1}}},
        {"stamps finer than a microsecond",
         ReplaceFirst(ReplaceFirst(kConfig, "1\r\n1000,4", "0\r\n0,3"), "\r\n1.0", "\r\n0.1"),
         "1,0,2,2,0\n2,15,4,4,1\n3,29,6,6,1\n",
         {0, 0.0015, 0.0029},
         {{1, 2, 3}, {0.5, 1, 1.5}},
         {{0, 1, 1}}},
    };
}

/// The X of every point of the signal, but the initial one.
std::vector<double> PointsOf(CQZSignal& signal) {
    std::vector<double> points;
    signal.Rewind();
    while (const auto point = signal.GetNextPoint())
        points.push_back(point->x);
    // Needs at least the initial point, as it starts one behind the beginning.
    return std::vector(points.begin() + 1, points.end());
}

void ExpectHolds(const CFakeImportTarget& chart, const SmallSet& set, double tolerance) {
    for (std::size_t channel = 0; channel < set.analog.size(); ++channel) {
        for (std::size_t sample = 0; sample < set.x.size(); ++sample) {
            const double expected = set.analog[channel][sample];
            const double value = *chart.Analog(static_cast<int>(channel)).PeekValueAt(set.x[sample]);
            // A gap needs its own check, because EXPECT_NEAR fails on NaN even when both sides are
            // NaN.
            if (std::isnan(expected))
                EXPECT_TRUE(std::isnan(value)) << "channel " << channel << " sample " << sample << ": " << value;
            else
                EXPECT_NEAR(value, expected, tolerance) << "channel " << channel << " sample " << sample;
        }
    }
    for (std::size_t channel = 0; channel < set.binary.size(); ++channel) {
        for (std::size_t sample = 0; sample < set.x.size(); ++sample) {
            // States are compared exactly, as scaling and rounding do not touch them.
            EXPECT_EQ(*chart.Binary(static_cast<int>(channel)).GetBinaryValueAt(set.x[sample], kValuePart),
                      set.binary[channel][sample])
                << "channel " << channel << " sample " << sample;
        }
    }
}

TEST(ComtradeSmallSets, ReadAndSaveOnlyWhatTheFileHolds) {
    for (const SmallSet& set : SmallSets()) {
        SCOPED_TRACE(set.name);
        CFakeImportTarget chart;
        ASSERT_TRUE(chart.Import(set.cfg, set.dat));
        // The import only multiplies by the factor, so nothing but floating-point noise is allowed
        // here.
        ExpectHolds(chart, set, 1e-9);
        const double step = set.x[1] - set.x[0];
        // An export samples at one fixed rate, so sets with uneven stamps stop after the import
        // check. The stamps 0, 1 and 2.5005 have a step of 1, and 2.5005 is not 2.
        if (set.x.back() != step * static_cast<double>(set.x.size() - 1))
            continue;

        // Saved at the same instants, in every form, over the range that the import gave.
        const ExportRange range = {chart.range.min, chart.range.max};
        // The three bits run through the eight combinations of the three switches in the settings;
        // the second one chooses between the 1997 and the 1991 form.
        for (int bits = 0; bits < 8; ++bits) {
            SCOPED_TRACE(bits);
            // The step is in milliseconds, so 1000 / step is the rate in Hz.
            const ExportSettings settings = {
                "", 1000 / step, (bits & 1) != 0, 50, (bits & 2) != 0, (bits & 4) != 0, OfferChannels(chart.diagrams)};
            const auto record = CComtradeExport::Prepare(settings, range, {2024, 3, 14, 9, 5, 7});
            ASSERT_TRUE(record);
            std::string data;
            record->WriteDAT([&](std::string_view bytes) { data += bytes; });
            CFakeImportTarget copy;
            ASSERT_TRUE(copy.Import(WriteCFG(record->Config()), data));
            // Within half a step of the factor as written.
            const double factor = std::max(record->Config().analog[0].a, record->Config().analog[1].a);
            // Rounding to a whole multiple of the factor is off by half of it at most; the tiny
            // surplus covers floating-point error at exactly half. The larger factor of the two
            // channels serves for both.
            ExpectHolds(copy, set, factor / 2 * (1 + 1e-9));
        }
    }
}

TEST(ComtradeSmallSets, SaveStampsFinerThanAMicrosecond) {
    CFakeImportTarget chart;
    ASSERT_TRUE(
        chart.Import(ReplaceFirst(kConfig, "1\r\n1000,4", "0\r\n0,3"), "1,0,2,2,0\n2,900,4,4,1\n3,1800,6,6,1\n"));
    // The 1997 form states a finer unit, the 1991 form rounds to the microsecond.
    for (const auto& [is1997, multiplier] : {std::pair(true, 0.1), {false, 1.0}}) {
        // Three samples 0.9 microseconds apart.
        const ExportSettings settings = {"", 1111112, false, 50, is1997, false, OfferChannels(chart.diagrams)};
        const auto record = CComtradeExport::Prepare(settings, {0, 0.0018}, {2024, 3, 14, 9, 5, 7});
        ASSERT_EQ(record->Config().sampleCount, 3);
        EXPECT_EQ(record->Config().timeMultiplier, multiplier);
        std::string data;
        record->WriteDAT([&](std::string_view bytes) { data += bytes; });
        CFakeImportTarget copy;
        ASSERT_TRUE(copy.Import(WriteCFG(record->Config()), data));
        // The points are read instead of the values, since it is the X of the samples that
        // rounding moves.
        const std::vector<double> points = PointsOf(copy.Analog(0));
        ASSERT_EQ(points.size(), 3u);
        for (int sample = 0; sample < 3; ++sample)
            EXPECT_NEAR(points[sample], sample * 0.0009, multiplier / 2000) << sample;
    }

    // As fine as the samples need, and as the length of the record allows.
    const auto multiplier = [&](double rate, double end) {
        const ExportSettings settings = {"", rate, true, 50, true, true, OfferChannels(chart.diagrams)};
        return CComtradeExport::Prepare(settings, {0, end}, {2024, 3, 14, 9, 5, 7})->Config().timeMultiplier;
    };
    // At 1 GHz the samples are 0.001 microseconds apart, so the unit has to be that fine.
    EXPECT_EQ(multiplier(1e9, 1), 0.001);
    // Samples 0.5 microseconds apart are 5 units of 0.1, and the last stamp, 10,000,000, is still
    // small.
    EXPECT_EQ(multiplier(2e6, 1000), 0.1);
    // In units of 0.1 microseconds the end at 300000 ms would be stamp 3,000,000,000, beyond the
    // 2,147,483,647 of a signed 32-bit number, so the coarser unit wins.
    EXPECT_EQ(multiplier(2e6, 300000), 1) << "a stamp of the last sample would not fit";
    EXPECT_EQ(multiplier(1e6, 1), 1);
}

}  // namespace
