/*
 * Checks how axes, parts and signals are stored and loaded. AxisRecord, WritePart and SignalRecord
 * build the bytes of a record by hand, up to a chosen version, and the tests compare what is
 * loaded with the fields that version has and the defaults for those it lacks. Records of the
 * highest version built here must also come back from Store byte for byte. The order of the writes
 * and the C++ type of each literal make up the format, so 2 and short{2} can't be exchanged.
 * Further tests damage records and expect a load or a CFormatError.
 */
#include "chart/objects/axis/QZAxis.h"
#include "chart/objects/tests/TestSignals.h"

namespace {

template <class T>
std::vector<std::uint8_t> Store(const T& object) {
    CArchive archive;
    archive << object;
    return archive.Stored();
}

template <class T>
void Load(Bytes bytes, T& object) {
    CArchive archive(bytes);
    archive >> object;
    // Bytes left over show that the reader took fewer fields than the record of this version
    // holds.
    EXPECT_EQ(archive.Remaining(), 0u);
}

// Records written by hand, field by field.

void WriteNames(CArchive& out) {
    out << "name"
        << "s"
        << "Time"
        << "t"
        << "kA"
        << "Current"
        << "I";
}

std::vector<std::uint8_t> AxisRecord(int version, const char* format = "%.2lf") {
    CArchive out;
    out << version << 1.0 << 9.0 << 2.0 << 8.0 << 0.5;
    WriteNames(out);
    out << 0x21 << 1 << 7 << format << 2.0 << 6 << 11 << 12 << 1 << 0;
    if (version >= 1)
        out << 0 << 1 << 0.25 << 13 << 14 << 15;
    if (version >= 2)
        out << 1 << 50.0 << -50.0;
    if (version >= 3)
        out << 1 << " in ";
    if (version >= 4)
        out << 1 << 45.0;
    if (version >= 5)
        out << 1 << 0;
    if (version >= 6)
        out << 1000.0;
    return out.Stored();
}

/// An equidistant part with the values 1, 2, 5.
void WritePart(CArchive& out, int version) {
    out << version << 2 << -1 << 1.0 << 0;
    if (version >= 3)
        out << 0;
    // Versions 1 and 2 hold a factor, an offset and the values as shorts: 1 + 0.5 * 0, 1 + 0.5 * 2
    // and 1 + 0.5 * 8 give the 1, 2 and 5 that the other versions hold as doubles.
    if (version == 1 || version == 2)
        out << 0.5 << 1.0 << 3 << short{0} << short{2} << short{8};
    else
        out << 3 << 1.0 << 2.0 << 5.0;
    out << 0 << 0 << 0 << 0;
    // From version 2 on the values are multiplied by this factor, so the last one reads as 5 * 10
    // = 50.
    if (version >= 2)
        out << 10.0;
}

std::vector<std::uint8_t> SignalRecord(int version, SignalType type = SignalType::Composite) {
    CArchive out;
    out << version << 1 << 0 << 2 << type << 0x112233 << 0x445566 << short{3} << 0.0 << 2.0 << 1.0 << -1.0 << 0 << 77;
    WriteNames(out);
    out << 1 << 0 << 1 << 5;
    // Before version 6 the marker size is an int. 70000 is read as 70000 - 65536 = 4464, so one
    // expectation in LoadsEveryVersion covers both forms.
    version >= 6 ? out << short{4464} : out << 70000;
    out << 1 << 0 << 1;
    // The part is written in its own version 3, whatever the version of the signal around it.
    WritePart(out, 3);
    out << 2 << 0.0 << 2.0;
    if (version >= 1)
        out << 1 << short{700} << 0 << 1;
    if (version >= 2)
        out << 42;
    if (version >= 3)
        out << 1 << 99;
    if (version >= 4)
        out << 1;
    if (version >= 5)
        out << 0x778899;
    if (version >= 6)
        out << 1 << short{2};
    if (version >= 8)
        out << short{-4};
    if (version >= 9)
        out << short{6};
    if (version >= 10)
        out << 1;
    if (version >= 11)
        out << 1 << 1 << 0.5 << 1.5 << "trip" << 9;
    if (version >= 12)
        out << 1 << 1.0;
    if (version >= 13)
        out << 0;
    if (version >= 14)
        out << short{1};
    return out.Stored();
}

}  // namespace

TEST(AxisArchive, LoadsEveryVersion) {
    for (int version = 0; version <= 6; ++version) {
        SCOPED_TRACE(version);
        CQZAxis axis;
        // These values are set before loading to show what an older record does to fields it
        // lacks: the range and the separator fall back to defaults, while the user factor of 2
        // stays until version 6 supplies one.
        axis.SetMinMax(3, 4);
        axis.SetSeparator("old");
        axis.SetUserFactor(2);
        Load(AxisRecord(version), axis);
        EXPECT_EQ(axis.GetDrawnRange(), Range(2, 8));
        EXPECT_EQ(axis.GetQuantity().displayUnit, "kA");
        EXPECT_EQ(axis.GetDivisions(), 7);
        EXPECT_EQ(axis.FormatLabel(1), "1.00");
        EXPECT_EQ(axis.GetShowGridLines(), version < 1);
        EXPECT_EQ(*axis.GetMinMax(), version < 2 ? Range(0, 0) : Range(-50, 50));
        EXPECT_EQ(axis.GetSeparator(), version < 3 ? "/" : " in ");
        EXPECT_EQ(axis.GetPolarGridAngle(), version < 4 ? 30 : 45);
        EXPECT_EQ(axis.GetScaleUnit(), version >= 5);
        EXPECT_EQ(axis.GetUserFactor(), version < 6 ? 2 : 1000);
    }
}

TEST(AxisArchive, StoresWhatWasLoaded) {
    CQZAxis axis;
    Load(AxisRecord(6), axis);
    // The version is part of the bytes, so the record compared has to be of the version that Store
    // writes.
    EXPECT_EQ(Store(axis), AxisRecord(6));
}

TEST(AxisArchive, DropsAForeignLabelFormat) {
    // None of these may reach the formatting of a label: %s and %n do not take a double, and
    // %.999999lf would write the 1 with 999999 decimals. The label comes out empty instead.
    for (const char* format : {"%s%n", "%.2lf%n", "%.999999lf", "%.-1lf"}) {
        CQZAxis axis;
        Load(AxisRecord(6, format), axis);
        EXPECT_EQ(axis.FormatLabel(1), "") << format;
    }
}

TEST(PartArchive, LoadsEveryVersion) {
    for (int version = 0; version <= 3; ++version) {
        CArchive record;
        WritePart(record, version);
        CQZSignalPart part;
        Load(record.Stored(), part);
        EXPECT_EQ(part.PointAt(2), (ValuePoint{2, version >= 2 ? 50.0 : 5.0}));
        EXPECT_EQ(part.GetSaveCompressed(), version == 1 || version == 2);
    }
}

TEST(PartArchive, CompressesOnlyFiniteValues) {
    const auto reloaded = [](std::vector<double> values) {
        CQZSignalPart part;
        part.AppendNext(values);
        Load(Store(part), part);
        for (int i = 0; i < CountOf(values); ++i)
            values[i] = part.PointAt(i).y;
        return values;
    };
    // Three finite values are stored as steps of 2 / 65535. 1 would be step 32767.5 and is cut to
    // 32767, so it comes back slightly below 1, while the two ends are kept up to rounding.
    EXPECT_THAT(reloaded({0, 1, 2}), testing::ElementsAre(0, 32767 * (2.0 / 65535), testing::DoubleEq(2)));
    // Equal values span 0, which leaves no step to divide by, and still have to come back
    // unchanged.
    EXPECT_THAT(reloaded({5, 5}), testing::ElementsAre(5, 5));
    // With a NaN among the values nothing is compressed, as the exact 0.3 shows.
    EXPECT_THAT(reloaded({kInvalidValue, 1, 0.3}), testing::ElementsAre(testing::IsNan(), 1, 0.3));
    // The span of 2e308 is beyond the largest double, so these values too must be stored as they
    // are.
    EXPECT_THAT(reloaded({-1e308, 1e308}), testing::ElementsAre(-1e308, 1e308));
}

TEST(SignalArchive, LoadsEveryVersion) {
    // Version 7 has the same fields as version 6 and differs in its number alone.
    for (int version = 0; version <= 14; ++version) {
        SCOPED_TRACE(version);
        CQZSignal signal;
        signal.SetZOrder(1);
        Load(SignalRecord(version), signal);
        EXPECT_EQ(signal.GetColor(), 0x112233u);
        EXPECT_EQ(signal.GetMarkerSize(), 4464);
        EXPECT_EQ(signal.GetNumberCompressionPoints(), version < 1 ? 500 : 700);
        EXPECT_EQ(signal.GetLinkId(), version < 2 ? kNoLinkId : 42);
        EXPECT_EQ(signal.GetUserInfoAt(0), version < 3 ? 0 : 99);
        // The samples 10 and 20 lie at 0 and 1. Below version 4 the value halfway is interpolated
        // to 15; the 1 that version 4 adds makes the curve hold 10 until the next sample.
        EXPECT_EQ(*signal.GetValueAt(0.5), version < 4 ? 15 : 10);
        EXPECT_EQ(signal.GetFillColorRef(), version < 5 ? kWhite : 0x778899);
        EXPECT_EQ(signal.GetFillStyle(), version < 6 ? 0 : 2);
        EXPECT_EQ(signal.GetZOrder(), version < 8 ? 0 : -4);
        EXPECT_EQ(signal.GetMarkerLineWidth(), version < 9 ? 0 : 6);
        EXPECT_EQ(signal.IsInteractive(), version >= 10);
        EXPECT_EQ(signal.GetComments().size(), version < 11 ? 0u : 1u);
        EXPECT_EQ(signal.IsInvalidX(1), version >= 12);
        EXPECT_EQ(signal.GetPart(0)->GetSaveCompressed(), version < 13);
        EXPECT_EQ(signal.GetFillMode(), version < 14 ? 0 : 1);
    }
}

TEST(SignalArchive, StoresWhatWasLoaded) {
    CQZSignal signal;
    Load(SignalRecord(14), signal);
    EXPECT_EQ(Store(signal), SignalRecord(14));
}

TEST(SignalArchive, EveryTypeSurvivesARoundTripAndAnyDamage) {
    for (int type = 0; type <= 8; ++type) {
        CQZSignal signal;
        signal.SetSignalType(SignalType{type});
        signal.SetData(0, 1, 2);
        signal.SetBarData(1, 3, "bar");
        signal.Rewind();
        const std::vector<std::uint8_t> record = Store(signal);
        // The same object takes all the damaged records that follow, so each load also has to cope
        // with what the one before left behind.
        CQZSignal loaded;
        Load(record, loaded);
        EXPECT_EQ(Store(loaded), record);
        EXPECT_EQ(PointsOf(loaded), PointsOf(signal));

        for (std::size_t i = 0; i < record.size(); ++i) {
            // Every proper prefix of the record, the empty one included, has to be refused.
            CArchive truncated(Bytes(record).first(i));
            EXPECT_THROW(truncated >> loaded, CFormatError);
            for (const int flipped : {0x01, 0x80}) {
                std::vector<std::uint8_t> damaged = record;
                damaged[i] = static_cast<std::uint8_t>(damaged[i] ^ flipped);
                CArchive archive(damaged);
                try {
                    archive >> loaded;
                } catch (const CFormatError&) {
                    // A load that fails must leave no data behind in part 0.
                    EXPECT_EQ(loaded.GetNumDataOfPart(0), 0);
                }
                // The results do not matter. Whatever was loaded, or left after a refusal, has to
                // stand being read and written.
                loaded.GetNextPoint();
                loaded.GetXRange();
                loaded.GetValueAt(50);
                loaded.SetValueAt(1, 1);
                loaded.SetStateValue(1, 1, "");
            }
        }
    }
}

TEST(SignalArchive, RefusesPartsThatDoNotFitTheType) {
    // The record holds a part that suits a Composite signal, so the same bytes under these types
    // must be refused.
    for (const SignalType type : {SignalType::Binary, SignalType::XY}) {
        CQZSignal signal;
        EXPECT_THROW(Load(SignalRecord(14, type), signal), CFormatError);
    }
    CArchive record;
    // The fields are those that WritePart writes for version 3, with a single value, but under
    // PartType::Sampled.
    record << 3 << PartType::Sampled << -1 << 1.0 << 0 << 0 << 1 << 5.0 << 0 << 0 << 0 << 0 << 1.0;
    CQZSignalPart part;
    EXPECT_THROW(Load(record.Stored(), part), CFormatError);
}
