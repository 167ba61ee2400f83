/*
 * Checks an exported record from two sides: against literal COMTRADE text and bytes, and by
 * reading it back through CFakeImportTarget. Settings and a range go into Prepare, whose result
 * supplies the configuration for WriteCFG and the samples for DataOf. Several tests loop over a
 * small integer whose bits pick the 1997 or 1991 form and binary or ASCII data. The ComtradeExport
 * fixture shares one chart and one set of settings within a test, so a changed setting stays in
 * force for the later lines of that test.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <limits>

#include "chart/control/comtrade/ComtradeExport.h"
#include "chart/control/comtrade/tests/FakeImportTarget.h"
#include "platform/base/ComtradeFactors.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/base/tests/ComtradeFactorCases.h"
#include "platform/base/tests/ScopedLocale.h"
#include "platform/base/tests/TempFolder.h"
#include "samples/ComtradeWriter.h"
#include "samples/EarthFault.h"

namespace {

using namespace std::string_literals;
using testing::HasSubstr;

constexpr CivilTime kNow = {2024, 3, 14, 9, 5, 7};

std::string DataOf(const CComtradeExport& record) {
    std::string data;
    record.WriteDAT([&](std::string_view bytes) { data += bytes; });
    return data;
}

/// A current that falls from 5 over 0 to -5 within 2 ms, and a trip at 1 ms.
class ComtradeExport : public testing::Test {
protected:
    ComtradeExport() {
        m_current.SetYUnit("kA");
        SetSamples(m_current, {{0, 5}, {1, 0}, {2, -5}}).SetName("IL1");
        m_trip.ClearAll();
        m_trip.SetName("Trip");
        m_trip.SetBinaryValue(1, 1, kValuePart);
        m_settings.station = "North";
        m_settings.channels = {{KeepAlive(m_trip), {}}, {KeepAlive(m_current), ClassifySignal("IL1")}};
    }

    std::optional<CComtradeExport> Prepare(const ExportRange& range = {0, 2}) const {
        // Prepares anew from the current settings and signals, so a test can change them between
        // two calls. The result is empty when the export is refused.
        return CComtradeExport::Prepare(m_settings, range, kNow);
    }

    CFakeDiagramOwner m_chart;
    // Both references point into diagrams that m_chart owns, so m_chart has to be declared before
    // them.
    CQZSignal& m_current = *m_chart.AddDiagram().GetSignal(0);
    CQZSignal& m_trip = *m_chart.AddDiagram(DiagramType::Binary).GetSignal(0);
    ExportSettings m_settings;
};

TEST_F(ComtradeExport, WritesThe1997FormInAnyLocale) {
    const ScopedCommaLocale locale;
    m_settings.binaryData = true;
    // The factor is 5 / 32767 = 0.000152592547, which puts 5 on the raw value 32767 and -5 on
    // -32767. A decimal comma from the locale would split such a number into two fields.
    EXPECT_EQ(WriteCFG(Prepare()->Config()),
              "North,0,1997\r\n2,1A,1D\r\n"
              "1,IL1,,1,kA,0.000152592547,0,0.000000,-32767,32767,1000.000000,1.000000,S\r\n"
              "1,Trip,B,TEST,0\r\n50.000000\r\n1\r\n1000.000000,3\r\n"
              "14/03/2024,09:05:07.000000\r\n14/03/2024,09:05:07.000000\r\nBINARY\r\n1.0\r\n");
    // A record is a 4-byte number, a 4-byte stamp in microseconds, a 2-byte value and a 2-byte
    // word of states, low byte first: E8 03 is 1000, and 01 80 is -32767. The s suffix keeps the
    // zero bytes, at which a plain literal would end.
    EXPECT_EQ(DataOf(*Prepare()),
              "\1\0\0\0\0\0\0\0\xFF\x7F\0\0"
              "\2\0\0\0\xE8\3\0\0\0\0\1\0"
              "\3\0\0\0\xD0\7\0\0\1\x80\1\0"s);

    m_settings.binaryData = false;
    EXPECT_THAT(DataOf(*Prepare()),
                HasSubstr("\r\n0000000002,0000001000,00000000,1\r\n0000000003,0000002000,-00099999,1\r\n"));
}

TEST_F(ComtradeExport, WritesThe1991Form) {
    m_settings.is1997 = false;
    m_settings.writeSampleRate = false;
    m_settings.station = "North,\r\nbay 2";
    // The first line has no year here, and the date starts with the month. The comma, CR and LF of
    // the station become three spaces, since they would otherwise end the field or the line. With
    // no rate stated, the time is left to the stamps. The factor is 5 / 9998.
    EXPECT_EQ(WriteCFG(Prepare()->Config()),
              "North   bay 2,0\r\n2,1A,1D\r\n1,IL1,,1,kA,0.000500100020,0,0.000000,-9998,9998\r\n"
              "1,Trip,0\r\n50.000000\r\n0\r\n0, 3\r\n"
              "03/14/2024,09:05:07.000000\r\n03/14/2024,09:05:07.000000\r\nASCII\r\n");
    EXPECT_EQ(DataOf(*Prepare()),
              "0000000001,0000000000, 09998,0\r\n0000000002,0000001000, 00000,1\r\n0000000003,0000002000,-09998,1\r\n");
}

TEST_F(ComtradeExport, ScalesToTheValuesThatItWrites) {
    // A constant has no span, so the factor comes from its size: 123.4 / 199997 = 0.000617009255,
    // where 199997 is the width of -99999 to 99998. The offset carries the whole value and the raw
    // value is 0.
    SetSamples(m_current, {{0, 123.4}, {9, 123.4}});
    EXPECT_THAT(WriteCFG(Prepare()->Config()), HasSubstr(",0.000617009255,123.400000000000,"));
    EXPECT_THAT(DataOf(*Prepare()), HasSubstr(",00000000,"));

    // The line climbs by 10 per millisecond and has points only outside the range of 0 to 2 ms.
    // The scale has to come from the sampled values 100 to 120, not from the points 0 and 200.
    SetSamples(m_current, {{-10, 0}, {10, 200}});
    const auto between = Prepare()->Config().analog[0];
    EXPECT_NEAR(between.min * between.a + between.b, 100, between.a / 2);
    EXPECT_NEAR(between.max * between.a + between.b, 120, between.a / 2);

    // 99999 marks a missing sample, so an invalid or infinite value is written that way. It also
    // has to stay out of the scale: the finite values 1 and 3 give the offset 2.
    SetSamples(m_current, {{0, 1}, {1, kInvalidValue}, {2, 3}});
    EXPECT_THAT(DataOf(*Prepare()), HasSubstr("0000001000,00099999,"));
    SetSamples(m_current, {{0, 1}, {1, std::numeric_limits<double>::infinity()}, {2, 3}});
    EXPECT_NEAR(Prepare()->Config().analog[0].b, 2, 1e-3) << "an infinite value took the scale";
    EXPECT_THAT(DataOf(*Prepare()), HasSubstr("0000001000,00099999,"));
}

TEST(ComtradeExportFactors, GiveEveryValueBackWithinHalfAStepOfTheWrittenFactor) {
    // The values lie 1 ms apart and are sampled at 1000 Hz, so interpolation adds no error. The
    // first signal spans 6e-9: in 65534 steps that makes a factor of about 9e-14, which twelve
    // decimals would turn into 0.
    const std::pair<const char*, std::vector<double>> kSignals[] = {
        {"about 1e-8", {1e-8, 1.3e-8, 0.7e-8, 1.1e-8, 0.9e-8, 1.25e-8, 1e-8}},
        {"50 A", {50, -12.5, 0, 49.99, -50, 33.3, 50}},
        {"a wide range", {-1e9, 1e-3, 7.77e8, 1, -3.3e5, 1e9, 0}},
    };
    for (const auto& [name, values] : kSignals) {
        CFakeDiagramOwner chart;
        std::vector<ValuePoint> points;
        for (std::size_t i = 0; i < values.size(); ++i)
            points.push_back({static_cast<double>(i), values[i]});
        CQZSignal& signal = SetSamples(*chart.AddDiagram().GetSignal(0), points);
        for (int bits = 0; bits < 4; ++bits) {
            SCOPED_TRACE(Printf("%s, form %d", name, bits));
            const ExportSettings settings = {
                "", 1000, true, 50, (bits & 1) != 0, (bits & 2) != 0, {{KeepAlive(signal), ClassifySignal("IL1")}}};
            const auto record = CComtradeExport::Prepare(settings, {0, 6}, kNow);
            ASSERT_TRUE(record);
            const std::string cfg = WriteCFG(record->Config());
            // The raw values must be computed with the factor as rounded in the text, since a
            // reader has nothing else. With the unrounded factor, the error would grow with the
            // raw value.
            const double a = ReadCFG(cfg)->analog[0].a;
            EXPECT_EQ(a, record->Config().analog[0].a) << "the factor as written";
            CFakeImportTarget copy;
            ASSERT_TRUE(copy.Import(cfg, DataOf(*record)));
            for (std::size_t i = 0; i < values.size(); ++i) {
                EXPECT_NEAR(*copy.Analog(0).PeekValueAt(static_cast<double>(i)), values[i],
                            a / 2 * (1 + 1e-9) + std::abs(values[i]) * 1e-15)
                    << cfg;
            }
        }
    }
}

TEST(ComtradeExportFactors, AreRefusedWhenNoneCouldBeReadBack) {
    // The record loads, but the range of its values is beyond any double.
    CFakeImportTarget source;
    ASSERT_TRUE(
        source.Import("S,1,1997\r\n1,1A,0D\r\n1,IL1,,,A,4.19e298,0,0,-2147483647,2147483647,1,1,S\r\n50\r\n"
                      "1\r\n1000,2\r\n01/02/2003,10:00:00.0\r\n01/02/2003,10:00:00.0\r\nASCII\r\n1.0\r\n",
                      "1,0,2147483647\r\n2,1000,-2147483647\r\n"));
    // 4.19e298 * 2147483647 is about 9.0e307, still a double. The span from minus to plus this
    // value is about 1.8e308, just above the largest double, so no factor can be derived from it.
    EXPECT_GT(*source.Analog(0).PeekValueAt(0), 8e307);
    for (int bits = 0; bits < 4; ++bits) {
        const ExportSettings settings = {
            "", 1000, true, 50, (bits & 1) != 0, (bits & 2) != 0, OfferChannels(source.diagrams)};
        EXPECT_FALSE(CComtradeExport::Prepare(settings, {0, 2}, kNow)) << bits;
    }
}

/// The points of a signal, the initial one of the import included.
std::vector<ValuePoint> PointsOf(CQZSignal& signal) {
    std::vector<ValuePoint> points;
    signal.Rewind();
    while (const auto point = signal.GetNextPoint())
        points.push_back(*point);
    return points;
}

// Takes the source through one export and one import. A refused Prepare fails the expectation
// before record is dereferenced, and the caller then gets a chart without diagrams.
std::unique_ptr<CFakeImportTarget> Exported(const CFakeImportTarget& source, double rate, int form) {
    const ExportSettings settings = {
        "", rate, true, 50, (form & 1) != 0, (form & 2) != 0, OfferChannels(source.diagrams)};
    const auto record = CComtradeExport::Prepare(settings, {source.range.min, source.range.max}, kNow);
    auto copy = std::make_unique<CFakeImportTarget>();
    EXPECT_TRUE(record && copy->Import(WriteCFG(record->Config()), DataOf(*record)));
    return copy;
}

TEST(ComtradeExportOfAnImport, KeepsEverySampleThroughRepeatedSaves) {
    // Seven samples at 1 kHz, the trigger at the third.
    SampleRecord sample = MakeEarthFault({.analogChannels = 2, .binaryChannels = 1, .sections = {{1000, 7}}});
    sample.triggerSample = 2;
    for (int form = 0; form < 4; ++form) {
        SCOPED_TRACE(form);
        const ComtradeFiles files = WriteComtrade(sample, {(form & 1) != 0 ? 1997 : 1991, (form & 2) != 0});
        CFakeImportTarget source;
        ASSERT_TRUE(source.Import(files.cfg, files.dat));
        const std::vector<ValuePoint> points = PointsOf(source.Analog(1));
        ASSERT_EQ(points.back().x - points[1].x, 6);

        // With the three rounds below this makes four exports, so a sample lost at the end of the
        // range or a drift of the values would add up.
        std::unique_ptr<CFakeImportTarget> copy = Exported(source, 1000, form);
        for (int round = 0; round < 3; ++round)
            copy = Exported(*copy, 1000, form);
        // The export states its first sample as the trigger.
        const double shift = source.range.min - copy->range.min;
        EXPECT_NEAR(copy->range.max + shift, source.range.max, 1e-9);
        const std::vector<ValuePoint> copied = PointsOf(copy->Analog(1));
        ASSERT_EQ(copied.size(), points.size()) << "the last sample is written too";
        // Starts at 1 because point 0 is the initial one that the import adds, not a sample.
        for (std::size_t i = 1; i < points.size(); ++i) {
            EXPECT_NEAR(copied[i].x + shift, points[i].x, 1e-9) << i;
            EXPECT_NEAR(copied[i].y, points[i].y, std::abs(points[i].y) * 1e-4 + 1e-3) << i;
        }
    }
}

TEST(ComtradeExportOfAConstant, KeepsItsValueInEveryForm) {
    for (const double constant : {3.3e-10, 1e6, -7.25, 0.0, 1e-300, -4e303}) {
        CFakeDiagramOwner chart;
        CQZSignal& signal = SetSamples(*chart.AddDiagram().GetSignal(0), {{0, constant}, {1, constant}, {2, constant}});
        for (int form = 0; form < 4; ++form) {
            SCOPED_TRACE(testing::Message() << constant << ", form " << form);
            const ExportSettings settings = {
                "", 1000, true, 50, (form & 1) != 0, (form & 2) != 0, {{KeepAlive(signal), ClassifySignal("IL1")}}};
            const auto record = CComtradeExport::Prepare(settings, {0, 2}, kNow);
            ASSERT_TRUE(record);
            const double a = record->Config().analog[0].a;
            // The coarsest form, -9998 to 9998, has 19996 steps, so its factor is about 5e-5 of
            // the constant. Zero has no scale to follow.
            EXPECT_LE(a, constant == 0 ? 1 : std::abs(constant) * 1e-4) << "a factor on the constant's scale";
            CFakeImportTarget copy;
            ASSERT_TRUE(copy.Import(WriteCFG(record->Config()), DataOf(*record)));
            for (const double x : {0, 1, 2})
                EXPECT_NEAR(*copy.Analog(0).PeekValueAt(x), constant, a / 2) << x;
        }
    }
}

TEST(ComtradeExportFactors, AreCheckedAsTheImportChecksThem) {
    // Both checks run on one table, so a pair of texts that one accepts and the other refuses
    // fails here.
    for (const WrittenScalingCase& c : kWrittenScalingCases) {
        const std::string cfg = Printf(
            "S,1,1997\r\n1,1A,0D\r\n1,U,,,kV,%s,%s,0,-99999,99998,1,1,S\r\n50\r\n1\r\n1000,2\r\n"
            "01/02/2003,10:00:00.0\r\n01/02/2003,10:00:00.0\r\nASCII\r\n1.0\r\n",
            c.a, c.b);
        EXPECT_EQ(ReadCFG(cfg).has_value(), c.readable) << c.a << " " << c.b;
        EXPECT_EQ(IsReadableScaling(c.a, c.b), c.readable) << "the import applies no prefix";
    }
}

TEST_F(ComtradeExport, RefusesWhatDoesNotFit) {
    // With false as the third member the range counts in seconds: 100 s at 1000 Hz are 100001
    // samples. Stamps are in microseconds, and 2147 s = 2147000000 still fits a signed 32-bit
    // number, whose limit is 2147483647, while 2148 s does not.
    EXPECT_EQ(Prepare({0, 100, false})->Config().sampleCount, 100001) << "from the start to the end";
    EXPECT_TRUE(Prepare({0, 2147, false}));
    EXPECT_FALSE(Prepare({0, 2148, false}));
    m_settings.sampleRate = 1e12;
    EXPECT_FALSE(Prepare({0, 3}));
    m_settings.sampleRate = 0;
    EXPECT_FALSE(Prepare()) << "a rate of 0, which would not read back";
    m_settings.writeSampleRate = false;
    EXPECT_FALSE(Prepare()) << "a rate of 0, also where the configuration would not state it";
    // The rate has to be valid again here, or the next two refusals would show nothing about the
    // range and the diagrams.
    m_settings.sampleRate = 1000;
    EXPECT_FALSE(Prepare({0, -1})) << "a range that ends before it starts";
    // m_settings still lists both channels, so Prepare has to notice that their signals are gone.
    // This stays last, as m_current and m_trip refer into the cleared diagrams.
    m_chart.diagrams.clear();
    EXPECT_FALSE(Prepare());
}

TEST_F(ComtradeExport, ReportsAFileThatCannotBeWritten) {
    for (const char* blocked : {"r.HDR", "r.CFG", "r.DAT"}) {
        // A directory of the same name stops the file from being opened. The folder is new in each
        // round, so a single blocked name has to be enough for the failure.
        const TempFolder folder;
        std::filesystem::create_directory(folder / blocked);
        EXPECT_FALSE(Prepare()->WriteFiles(folder / "r", "")) << blocked;
    }
}

TEST(ComtradeRoundTrip, KeepsValuesAndStatesInEveryForm) {
    const ComtradeFiles files = WriteComtrade(MakeEarthFault({.binaryChannels = 20}));
    CFakeImportTarget source;
    ASSERT_TRUE(source.Import(files.cfg, files.dat));
    for (int bits = 0; bits < 8; ++bits) {
        SCOPED_TRACE(bits);
        const ExportSettings settings = {
            "", 2000, (bits & 1) != 0, 50, (bits & 2) != 0, (bits & 4) != 0, OfferChannels(source.diagrams)};
        const auto record = CComtradeExport::Prepare(settings, {-100, 100}, kNow);
        CFakeImportTarget copy;
        ASSERT_TRUE(copy.Import(WriteCFG(record->Config()), DataOf(*record)));
        ASSERT_EQ(copy.diagrams.size(), source.diagrams.size());
        // The copy counts from its first sample, so its x is the source's x - 100. Steps of 0.5 ms
        // match the 2000 Hz of the export.
        for (double x = 0; x < 200; x += 0.5) {
            for (int i = 0; i < 8; ++i) {
                ASSERT_NEAR(*copy.Analog(i).PeekValueAt(x), *source.Analog(i).PeekValueAt(x - 100),
                            4 * record->Config().analog[i].a);
            }
            for (int i = 0; i < 20; ++i) {
                ASSERT_EQ(*copy.Binary(i).GetBinaryValueAt(x, kValuePart),
                          *source.Binary(i).GetBinaryValueAt(x - 100, kValuePart));
            }
        }
    }
}

TEST(ExportChannels, AreClassifiedByTheLastRuleThatMatches) {
    using enum PhysicalCode;
    // Case and spaces do not matter, as "i l2" shows. "Line IL3" contains IL3 and still gives IE,
    // because a later matching rule wins over an earlier one.
    const std::pair<const char*, PHYSICAL> kCases[] = {
        {"IL1", {IL1, 1, 1000}},      {"i l2", {IL2, 1, 1000}},       {"Line IL3", {IE, 1, 1000}},
        {"UL12", {UL12, 100, 10000}}, {"U L3-E", {UL3E, 100, 10000}}, {"Speed", {None, 1, 1}},
    };
    for (const auto& [name, physical] : kCases)
        EXPECT_EQ(ClassifySignal(name), physical) << name;
}

TEST_F(ComtradeExport, OffersVisibleSignalsAndTakesNamesWithIForCurrents) {
    m_chart.AddDiagram(DiagramType::State);
    m_chart.diagrams[1]->GetSignal(1)->SetEnabled(false);
    CQZSignal& other = *m_chart.diagrams[0]->GetSignal(1);
    other.SetName("iE");
    m_trip.SetName("I>");

    const std::vector<ExportChannel> offered = OfferChannels(m_chart.diagrams);
    ASSERT_EQ(offered.size(), 3u);
    AssumeCurrentUnits(offered);
    // A unit that is already kA stays. iE gets A in spite of its small i, while the trip keeps V
    // although its name starts with I, since it is a binary signal.
    EXPECT_EQ(m_current.GetYUnit(), "kA");
    EXPECT_EQ(other.GetYUnit(), "A");
    EXPECT_EQ(m_trip.GetYUnit(), "V");
}

}  // namespace
