// One table of small COMTRADE sets through the three readers that users meet: the record library's file path (File >
// Open, archives), its download path (what the viewer parses from memory) and the chart's own import. Each must read
// the same samples at the same times, or refuse the set.

#include <gmock/gmock.h>

#include <cmath>
#include <optional>

#include "chart/control/comtrade/tests/FakeImportTarget.h"
#include "platform/base/ByteWriter.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/base/tests/TempFolder.h"
#include "record/RecordContainer.h"
#include "record/VDEWData.h"
#include "viewer/readers/ComtradeReader.h"

namespace {

struct Sample {
    double x;  ///< Milliseconds from the trigger
    double value;
};
/// None for a refused set.
using Reading = std::optional<std::vector<Sample>>;

/// One analog channel, raw x 0.5 + 1, and one binary channel; the trigger 2 ms after the first sample.
std::string Config(std::string_view rates, std::string_view form = "ASCII", std::string_view factor = "0.5",
                   std::string_view trigger = "10:00:00.002") {
    // The rates come without a final line end: "1\n1000,4" is one section at 1000 Hz up to sample
    // 4, while "0\n0,3" names no rate, so that the times must come from the stamps of the three
    // records. The 1 in the last line multiplies the stamps, which therefore count in
    // microseconds.
    return "S,1,1999\n2,1A,1D\n1,I,A,,A," + std::string(factor) + ",1,0,-32767,32767,1,1,S\n1,Trip,,,0\n50\n" +
           std::string(rates) + "\n01/02/2003,10:00:00.000\n01/02/2003," + std::string(trigger) + "\n" +
           std::string(form) + "\n1\n";
}

// A triple is the sample number, the stamp in microseconds and the raw value, whose lowest bit
// also becomes the state of the binary channel. A stamp past 2^31 - 1 does not fit the int, so the
// table spells such records out as text.
std::string Ascii(std::initializer_list<std::array<int, 3>> records) {
    std::string text;
    for (const auto& [number, stamp, raw] : records)
        text += Printf("%d,%d,%d,%d\n", number, stamp, raw, raw & 1);
    return text;
}

// Writes 12 bytes a record with no separator: number and stamp in 32 bits, then the raw value and
// the word of binary channels in 16. The triples hold 64-bit integers because 0x80000000 in braces
// would be a narrowing error for int.
std::string Binary(std::initializer_list<std::array<std::int64_t, 3>> records) {
    std::string bytes;
    CByteWriter writer(bytes);
    for (const auto& [number, stamp, raw] : records) {
        writer.Write<std::uint32_t>(static_cast<std::uint32_t>(number), static_cast<std::uint32_t>(stamp));
        writer.Write<std::uint16_t>(static_cast<std::uint16_t>(raw), static_cast<std::uint16_t>(raw & 1));
    }
    return bytes;
}

/// Every LF of the text replaced by the line ends in turn.
std::string WithLineEnds(std::string_view text, std::initializer_list<std::string_view> ends) {
    std::string result;
    std::size_t line = 0;
    // `line` counts the ends written so far and its remainder picks the next, so four ends given
    // for a text of ten lines are used in the order 0, 1, 2, 3, 0, 1 and so on. Other characters
    // pass unchanged.
    for (const char c : text)
        result += c == '\n' ? std::string(ends.begin()[line++ % ends.size()]) : std::string(1, c);
    return result;
}

// Takes the raw value and applies the default scaling of Config: {-1, 4} stands for 4 x 0.5 + 1 =
// 3 at 1 ms before the trigger. A case with another factor could not use it for its expected
// samples.
std::vector<Sample> Samples(std::initializer_list<std::array<double, 2>> points) {
    std::vector<Sample> samples;
    for (const auto& [x, raw] : points)
        samples.push_back({x, raw * 0.5 + 1});
    return samples;
}

struct Case {
    const char* name;
    std::string cfg;
    std::string dat;
    Reading expected;
};

// The rows cover line ends, stray control bytes, order, stamps around 2^31 and record counts that
// differ from the announced ones. The sets refused for going back do so in a record that counts:
// stamps 1000 then 500, or numbers 3 then 2. In the BINARY set with two announced samples, the
// third record has number 1 again and is dropped without a refusal.
std::vector<Case> Cases() {
    // The stamps agree with 1000 Hz, one sample every 1000 microseconds, so the set gives the same
    // times whichever of the two a reader goes by.
    const std::string fourAtRates = Ascii({{1, 0, 2}, {2, 1000, 4}, {3, 2000, 6}, {4, 3000, 8}});
    const Reading four = Samples({{-2, 2}, {-1, 4}, {0, 6}, {1, 8}});
    const std::string rates = "1\n1000,4";
    // Skipped numbers do not move samples: with sections up to 3 at 1000 Hz and up to 6 at 500 Hz,
    // the record numbered 5 is the third and lies at 0 ms, and the next ones follow 2 ms apart.
    // BINARY stamps count as signed 32-bit values, so 0x80000000 alone means -2147483.648 ms, but
    // after 0x7FFFFFFF it goes back and the set is refused. ASCII stamps keep their full value.
    return {
        {"CR LF", WithLineEnds(Config(rates), {"\r\n"}), WithLineEnds(fourAtRates, {"\r\n"}), four},
        {"lone CR", WithLineEnds(Config(rates), {"\r"}), WithLineEnds(fourAtRates, {"\r"}), four},
        {"LF CR", WithLineEnds(Config(rates), {"\n\r"}), WithLineEnds(fourAtRates, {"\n\r"}), four},
        {"LF CR in the data only", Config(rates), WithLineEnds(fourAtRates, {"\n\r"}), four},
        {"mixed line ends", WithLineEnds(Config(rates), {"\r\n", "\n", "\r", "\n\r"}),
         WithLineEnds(fourAtRates, {"\n\r", "\r", "\r\n", "\n"}), four},
        {"control bytes around the scaling", Config(rates, "ASCII", "\x01 0.5\x01"), fourAtRates, four},
        {"text behind a control byte", Config(rates, "ASCII", "0.5\x01x"), fourAtRates, std::nullopt},
        {"stamps that go back", Config("0\n0,3"), Ascii({{1, 0, 2}, {2, 1000, 4}, {3, 500, 6}}), std::nullopt},
        {"numbers that go back", Config(rates), Ascii({{1, 0, 2}, {3, 0, 4}, {2, 0, 6}}), std::nullopt},
        {"samples before the start", Config("0\n0,4", "ASCII", "0.5", "10:00:00.000"),
         Ascii({{1, -2000, 2}, {2, -1000, 4}, {3, 0, 6}, {4, 1000, 8}}), Samples({{-2, 2}, {-1, 4}, {0, 6}, {1, 8}})},
        {"BINARY stamps up to 2^31 - 1 us", Config("0\n0,3", "BINARY"),
         Binary({{1, 0, 2}, {2, 1000, 4}, {3, 0x7FFFFFFF, 6}}), Samples({{-2, 2}, {-1, 4}, {0x7FFFFFFF / 1e3 - 2, 6}})},
        {"BINARY stamps past 2^31 us", Config("0\n0,3", "BINARY"),
         Binary({{1, 0, 2}, {2, 0x7FFFFFFF, 4}, {3, 0x80000000, 6}}), std::nullopt},
        {"BINARY first stamp past 2^31 us", Config("0\n0,2", "BINARY"),
         Binary({{1, 0x80000000, 2}, {2, 0x80001000, 4}}), Samples({{-2147483.648 - 2, 2}, {-2147479.552 - 2, 4}})},
        {"ASCII stamps past 2^31 us", Config("0\n0,3"), "1,0,2,0\n2,2147483647,4,0\n3,2147484648,6,0\n",
         Samples({{-2, 2}, {2147483.647 - 2, 4}, {2147484.648 - 2, 6}})},
        {"sample numbers that skip across a section's end", Config("2\n1000,3\n500,6"),
         Ascii({{1, 0, 2}, {2, 0, 4}, {5, 0, 6}, {6, 0, 8}, {7, 0, 10}, {8, 0, 12}}),
         Samples({{-2, 2}, {-1, 4}, {0, 6}, {2, 8}, {4, 10}, {6, 12}})},
        {"ASCII records past the last end sample", Config("1\n1000,2"), fourAtRates, four},
        {"BINARY records past the last end sample", Config("1\n1000,2", "BINARY"),
         Binary({{1, 0, 2}, {2, 0, 4}, {1, 0, 6}}), Samples({{-2, 2}, {-1, 4}})},
        {"fewer records than announced", Config("1\n1000,6"), Ascii({{1, 0, 2}, {2, 0, 4}}),
         Samples({{-2, 2}, {-1, 4}})},
    };
}

/// Where a line end falls across the file reader's pieces of 256 KiB, between its two bytes.
std::vector<Case> CasesAcrossPieces() {
    constexpr std::size_t kPiece = 256 * 1024;
    std::vector<Case> cases;
    for (const std::string_view end : {"\r\n", "\n\r"}) {
        std::string dat;
        int number = 0;
        // Builds the next record and counts it in `number`. Zeros in front of the raw value
        // stretch the line to the wanted width without changing the value; a width of 0 adds none.
        // The remainder of 1000 keeps the raw values within 16 bits.
        const auto line = [&](std::size_t width) {
            ++number;
            const std::string raw = std::to_string(number % 1000);
            return Printf("%d,0,", number) + std::string(width - std::min(width, raw.size()), '0') + raw + ",1";
        };
        // A line with its end takes at most 15 bytes here, so the loop stops with 26 to 40 bytes
        // left in the piece, which is enough for one padded line.
        while (dat.size() + 40 < kPiece)
            dat += line(0) + std::string(end);
        // Its line end's first byte is the piece's last.
        const std::size_t shortLine = Printf("%d,0,,1", number + 1).size();
        // The width is what remains of the piece after the line's fixed text and one byte for the
        // first half of its end. The second half then opens the next piece, hence the size of
        // kPiece + 1 checked below.
        dat += line(kPiece - 1 - dat.size() - shortLine) + std::string(end);
        EXPECT_EQ(dat.size(), kPiece + 1);
        for (int i = 0; i < 10; ++i)
            dat += line(0) + std::string(end);
        std::vector<Sample> samples;
        // At 1000 Hz, record i lies i - 1 ms after the first sample, and the trigger is 2 ms after
        // that one.
        for (int i = 1; i <= number; ++i)
            samples.push_back({i - 1 - 2.0, (i % 1000) * 0.5 + 1});
        cases.push_back({"a line end across the file reader's pieces",
                         WithLineEnds(Config(Printf("1\n1000,%d", number)), {end}), dat, samples});
    }
    return cases;
}

class ComtradePaths : public testing::Test {
protected:
    ComtradePaths() { CVDEWData::InitializeVDEWData(); }

    Reading FromFile(const Case& set) {
        const std::string base = folder / "set";
        EXPECT_TRUE(WriteWholeFile(base + ".CFG", set.cfg));
        EXPECT_TRUE(WriteWholeFile(base + ".DAT", set.dat));
        // A fresh record for each reading keeps the samples of an earlier set from passing for the
        // result of this one. The files, in contrast, have the same names for all sets and are
        // overwritten.
        CRecordBase& record = container.AddRecord();
        return record.OpenComtrade(base, "") ? Reading(SamplesOf(record)) : std::nullopt;
    }

    Reading FromDownload(const Case& set) {
        CRecordBase& record = container.AddRecord();
        return ParseComtrade(record, AsBytes(set.cfg), AsBytes(set.dat)) ? Reading(SamplesOf(record)) : std::nullopt;
    }

    /// The import's own first point must lie before every sample, no point of the curve may stand among them with a
    /// value of its own, and the X range must hold them all.
    static Reading FromChart(const Case& set) {
        CFakeImportTarget chart;
        if (!chart.Import(set.cfg, set.dat))
            return std::nullopt;
        std::vector<Sample> samples;
        // The curve holds more than the samples, so the loop sorts its points: a leading one
        // before the range, repeats at a part's boundary, gaps, and the real samples. The order of
        // the tests matters, since a repeated boundary would otherwise be counted as a second
        // sample.
        CQZSignal& signal = chart.Analog(0);
        signal.Rewind();
        while (const auto point = signal.GetNextPoint()) {
            if (point->x < chart.range.min) {
                EXPECT_TRUE(samples.empty() && point->x == chart.range.min - 1 && point->y == 0)
                    << "a point of the import's own at " << point->x;
            } else if (!samples.empty() && point->x == samples.back().x) {
                // A part begins with its boundary, at the value that the part before ends with, the same sample; the
                // first begins with its own first sample.
                EXPECT_EQ(point->y, samples.back().value) << "a point of the curve's own at " << point->x;
            } else if (std::isfinite(point->y)) {
                // A gap is no sample.
                samples.push_back({point->x, point->y});
            }
        }
        EXPECT_TRUE(samples.empty() || samples.back().x <= chart.range.max) << "X range " << chart.range.max;
        EXPECT_LE(chart.range.min, chart.range.max);
        return samples;
    }

    static std::vector<Sample> SamplesOf(const CRecordBase& record) {
        std::vector<Sample> samples;
        const std::span<const double> values = record.Signals().front()->Values();
        // Time and offset are in seconds, and their sum counts from the trigger: with the trigger
        // 2 ms after the start, the first sample gives (0 - 0.002) x 1000 = -2.
        for (int i = 0; i < record.GetSampleNumber(); ++i)
            samples.push_back({(record.GetXData(i) + record.GetOffset()) * 1000, values[i]});
        return samples;
    }

    // Returns void, as the ASSERT macros require; a failed one leaves just this function, so the
    // remaining readers and sets are still checked.
    static void ExpectReading(const Reading& reading, const Reading& expected, const char* path) {
        SCOPED_TRACE(path);
        ASSERT_EQ(reading.has_value(), expected.has_value());
        if (!expected)
            return;
        ASSERT_EQ(reading->size(), expected->size());
        for (std::size_t i = 0; i < expected->size(); ++i) {
            // Times pass through divisions and sums that round, so they get a tolerance. Values
            // must match exactly, because halves of small integers have no rounding error in a
            // double.
            ASSERT_NEAR((*reading)[i].x, (*expected)[i].x, 1e-9) << i;
            ASSERT_EQ((*reading)[i].value, (*expected)[i].value) << i;
        }
    }

    TempFolder folder;
    CRecordContainer container;
};

}  // namespace

// The expected samples are the same object for all three paths, which ties the readers to each
// other as well as to the table. The traces name the set and the path in a failure.
TEST_F(ComtradePaths, EveryReaderReadsASetAlikeOrRefusesIt) {
    std::vector<Case> cases = Cases();
    for (Case& set : CasesAcrossPieces())
        cases.push_back(std::move(set));
    for (const Case& set : cases) {
        SCOPED_TRACE(set.name);
        ExpectReading(FromFile(set), set.expected, "file");
        ExpectReading(FromDownload(set), set.expected, "download");
        ExpectReading(FromChart(set), set.expected, "chart");
    }
}
