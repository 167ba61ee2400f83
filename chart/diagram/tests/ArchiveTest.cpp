/*
 * Checks that diagrams and their signals survive a round trip through an archive, that records of
 * each version load with the right defaults, and that damaged records do no harm. StoreChart and
 * LoadChart go through diagrams and signals in the same order, with link ids standing in for the
 * references between them. HandMadeChart writes a record item by item without calling the
 * diagram's Store, so the tests can compare the code with an independent picture of the format.
 */
#include "chart/diagram/DiagramArchive.h"
#include "chart/diagram/interaction/DiagramHitTest.h"
#include "chart/diagram/tests/DiagramFixture.h"

namespace {

using Record = std::vector<std::uint8_t>;

// The ids have to be assigned before the first diagram is stored, since a diagram may show a
// signal that belongs to another diagram or to the chart. They are cleared again because they mean
// nothing outside the record.
Record StoreChart(CFakeDiagramOwner& chart) {
    CArchive archive;
    AssignSignalIDs(chart, chart.signals);
    for (const auto& diagram : chart.diagrams)
        diagram->Store(archive);
    chart.signals.Store(archive);
    ClearSignalIDs(chart, chart.signals);
    return archive.Stored();
}

// A diagram joins the chart before it is loaded, so it is still there when Load throws. Relinking
// waits until all signals are loaded, as a diagram can refer to signals that come later in the
// record, and the ids are cleared last because relinking needs them.
void LoadChart(CFakeDiagramOwner& chart, const Record& record, int diagrams = 1) {
    CArchive archive(record);
    while (CountOf(chart.diagrams) < diagrams)
        chart.AddDiagram().Load(archive);
    chart.signals.Load(archive);
    RelinkSignals(chart, chart.signals);
    ClearSignalIDs(chart, chart.signals);
}

/// A chart of one diagram, item by item, with no value at its default. Its signals have the ids 0, 1 and -1.
Record HandMadeChart(int version, const std::vector<int>& shownIds = {1, 0}, const std::string& face = "Courier") {
    CArchive out;
    out << version << 3;
    for (const int id : {0, 1, kNoLinkId}) {
        CQZSignal signal;
        signal.SetSignalType(SignalType::Sampled);
        signal.SetName("S" + std::to_string(id));
        signal.SetLinkId(id);
        out << std::as_const(signal);
    }
    if (version >= 5) {
        // The default order of 1, 0 is the reverse of the order in which the signals are written,
        // so a loader that ignored this list would be noticed.
        out << CountOf(shownIds);
        for (const int id : shownIds)
            out << id;
    }
    const CQZAxis axis;
    out << 2 << axis << axis << axis << "Title" << 1 << 2 << 3 << -4 << 110 << 310;
    if (version >= 1)
        out << true;
    for (const int height : {60, 30, 120}) {
        out << height << 1 << 2 << 3 << 700;
        for (std::uint8_t field = 1; field <= 8; ++field)
            out << field;
        out << face;
    }
    out << 0.5 << 2.0 << 5 << 0x94 << 7 << false << true << 4 << true << 1 << 0x111111 << 0x222222 << 20;
    out << true << false << false << true << 11.0 << 12.0 << 21.0 << 22.0 << true << false;
    // The types of the literals are part of the format: a short and an int select different
    // operators, so dropping a short{} would shift what follows.
    out << short{1} << short{2} << 0x333333 << 0x444444 << short{3} << short{4} << 31 << 11 << 101 << false;
    out << 1 << 2 << "S1"
        << "S0";
    if (version >= 2)
        out << false;
    if (version >= 3)
        out << short{25};
    if (version >= 4)
        out << true;
    if (version >= 6)
        out << true;
    if (version >= 7)
        out << false << 2 << "a"
            << "b";
    if (version >= 8)
        out << short{-3};
    if (version >= 10)
        out << 1.5 << 2.5;
    out << 0;
    return out.Stored();
}

std::string ShownNames(const CQZDiagram& diagram) {
    std::string names;
    for (const ShownSignal& entry : diagram.ShownSignals())
        names += entry.signal->GetName();
    return names;
}

TEST(DiagramArchive, LoadsEveryVersion) {
    // A record of version 11 has the same items as one of version 10 and differs in the number
    // alone.
    for (int version = 0; version <= 11; ++version) {
        SCOPED_TRACE(version);
        CFakeDiagramOwner chart;
        LoadChart(chart, HandMadeChart(version));
        const CQZDiagram& diagram = *chart.diagrams[0];

        EXPECT_EQ(diagram.GetDisplayName(), "Title");
        EXPECT_EQ(diagram.GetRect(), (CRect{1, 2, 3, -4}));
        EXPECT_EQ(diagram.GetMinimumSize(), (CSize{110, 310}));
        EXPECT_EQ(diagram.GetDiagramType(), DiagramType::XY);
        EXPECT_FALSE(diagram.IsEnabled());
        EXPECT_EQ(diagram.GetShadowColor(), 0x222222u);
        EXPECT_EQ(diagram.Cursors()[1].value, (ValuePoint{21, 22}));
        EXPECT_EQ(diagram.Cursors()[1].pen, (LinePen{2, 4, 0x444444}));
        EXPECT_TRUE(diagram.Cursors()[0].enabled && !diagram.Cursors()[0].interactive);
        EXPECT_EQ(diagram.Cursors().GetHitTolerance(), 11);

        EXPECT_EQ(diagram.GetShowName(), version >= 1);
        EXPECT_EQ(diagram.GetBinaryAutoscale(), version < 2);
        EXPECT_EQ(diagram.GetRelativeSize(), version < 3 ? 10 : 25);
        EXPECT_EQ(ShownNames(diagram), version < 5 ? "S0S1S-1" : "S1S0");
        EXPECT_EQ(diagram.GetUseTickLabel(), version < 7);
        EXPECT_EQ(diagram.GetTickLabel(1), version < 7 ? "" : "b");
        // Before version 4 the default holds. Versions 4 to 7 have just the flag, which puts the
        // grid at the front value, and from version 8 on the stored -3 wins over it.
        EXPECT_EQ(diagram.GetGridZOrder(), version < 4 ? -32767 : version < 8 ? 32767 : -3);
        // No item is added to the record for version 9; the version number alone makes the
        // difference.
        EXPECT_EQ(diagram.YAxis(1)->GetScaleUnit(), version < 9);
        EXPECT_EQ(diagram.GetOrigin().y, version < 10 ? 0 : 2.5);
    }
}

TEST(DiagramArchive, StoresWhatItLoadedWithFaceNamesCut) {
    CFakeDiagramOwner chart;
    LoadChart(chart, HandMadeChart(10, {1, 0}, std::string(40, 'f')));
    CQZDiagram& diagram = *chart.diagrams[0];
    // Loading has cleared the ids, so they are put back as in the hand-made record. The diagram
    // shows S1 first, hence index 0 gets id 1.
    diagram.GetSignal(0)->SetLinkId(1);
    diagram.GetSignal(1)->SetLinkId(0);

    CArchive archive;
    diagram.Store(archive);
    chart.signals.Store(archive);
    EXPECT_EQ(archive.Stored(), HandMadeChart(10, {1, 0}, std::string(31, 'f')));
}

TEST(DiagramArchive, LinksEachNumberedSignalOfItsOwnChartOnce) {
    CFakeDiagramOwner stranger;
    stranger.signals.Add().SetLinkId(7);
    CFakeDiagramOwner chart;
    // Of these ids, -1 means no link although a signal carries it, 7 exists in the other chart
    // alone, and the second 1 repeats a signal that is already shown.
    LoadChart(chart, HandMadeChart(10, {-1, 7, 1, 1}));
    EXPECT_EQ(ShownNames(*chart.diagrams[0]), "S1");
}

TEST(DiagramArchive, KeepsSharedSignalsSharedAndDropsUnfitOnes) {
    CFakeDiagramOwner chart;
    CQZDiagram& first = chart.AddDiagram();
    CQZDiagram& second = chart.AddDiagram();
    first.AddSignal(second.GetSignal(1));
    first.AddSignal(&chart.signals.Add());
    // Of the four signals shown, this one no longer fits the diagram and is missing after loading.
    // The shared signal therefore comes back at index 1 and the chart's own at index 2.
    first.GetSignal(0)->SetSignalType(SignalType::Binary);

    CFakeDiagramOwner loaded;
    LoadChart(loaded, StoreChart(chart), 2);
    const CQZDiagram& diagram = *loaded.diagrams[0];
    ASSERT_EQ(diagram.GetNumSignals(), 3);
    EXPECT_EQ(diagram.GetSignal(1), loaded.diagrams[1]->GetSignal(1));
    EXPECT_EQ(diagram.GetSignal(2), loaded.signals.Get(0));
    EXPECT_EQ(diagram.GetSignal(2)->GetLinkId(), kNoLinkId);
}

TEST(DiagramArchive, DamagedRecordLeavesAUsableDiagram) {
    CFakeDiagramOwner source;
    source.AddDiagram().SetNumSignals(1);
    // Legend and cursor are switched on so that the calls after loading also reach the code for
    // them.
    source.diagrams[0]->SetStyle(DiagramStyle::Legend, true);
    source.diagrams[0]->Cursors().SetCursorEnabled(0, true);
    const Record intact = StoreChart(source);

    const CFakeDevice device;
    int refused = 0;
    for (std::size_t offset = 0; offset < intact.size(); ++offset) {
        // In the top byte of a signed number, 0x7F makes a huge positive and 0x80 a huge negative
        // value, which tries counts, sizes and coordinates at both extremes.
        for (const std::uint8_t damage : {std::uint8_t{0x7F}, std::uint8_t{0x80}}) {
            Record record = intact;
            record[offset] = damage;
            CFakeDiagramOwner chart;
            try {
                LoadChart(chart, record);
            } catch (const CFormatError&) {
                ++refused;
            }
            // Valid even after a refused record, as LoadChart adds the diagram first. The calls
            // below have no expected result; they just have to get through, whatever values were
            // loaded.
            CQZDiagram& diagram = *chart.diagrams[0];
            ArrangeDiagrams(chart, device, false);
            HitTest(diagram, {500, -300}, {.includeNonInteractive = true});
            HitTestXAxis(diagram, {500, -300});
            diagram.Cursors().TrackCursors({0, -300}, kLeftButton, device);
        }
    }
    // Guards against a loader that accepts everything, with which the loop would prove little.
    EXPECT_GT(refused, 20);
}

}  // namespace
