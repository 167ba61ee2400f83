// Every kind of diagram, signal and axis on the screen, in a metafile and on paper. The pictures are kept as snapshots.

#include <gmock/gmock.h>

#include "chart/diagram/DiagramMetrics.h"
#include "chart/diagram/drawing/geometry/TextPlacement.h"
#include "chart/diagram/drawing/tests/DrawingFixture.h"
#include "platform/base/Text.h"
#include "tools/testing/TestPrinter.h"

namespace {

constexpr CSize kScreenSize = {900, 800};

// Spreads the samples over t from 0 to 100, so the step given to SetGrid has to be 100 / (count -
// 1): 20001 samples go with 0.005. The count must be at least 2. Between 30 and 80 the amplitude
// rises from 10 to 55, and an offset that starts at 35 decays; at t = 50 it is 35 / e, about 12.9.
std::vector<double> FaultCurrent(int count, double phase) {
    std::vector<double> values;
    for (int index = 0; index < count; ++index) {
        const double t = 100.0 * index / (count - 1);
        const double fault = t > 30 && t < 80 ? 1 : 0;
        values.push_back((10 + 45 * fault) * std::sin(0.314 * t + phase) + fault * 35 * std::exp((30 - t) / 20));
    }
    return values;
}

// Lifts the minimum height so that several diagrams fit into one picture, and sets an X range that
// a builder may replace. Diagrams without value axes get no legend.
CQZDiagram& AddTitled(CPaintingOwner& owner, DiagramType type, const std::string& title) {
    CQZDiagram& diagram = owner.AddDiagram(type);
    diagram.SetName(title);
    diagram.SetMinimumHeight(0);
    diagram.SetStyle(DiagramStyle::Legend, diagram.HasValueAxes());
    diagram.XAxis().SetRange(0, 100);
    return diagram;
}

// Puts states, curves and binary rows over the same range of 0 to 100, with the two cursors at the
// same x in each diagram.
void BuildRecord(CPaintingOwner& owner) {
    CQZDiagram& states = AddTitled(owner, DiagramType::State, "States");
    Named(states, 0, "Fault", kRed).ClearAll();
    states.GetSignal(0)->SetStateValue(30, 4, "Fault");
    states.GetSignal(0)->SetStateValue(80, 5, "Cleared\r\nby relay");
    Named(states, 1, "Breaker", kBlue).ClearAll();
    states.GetSignal(1)->SetStateValue(1, 7, "Breaker closed");
    states.GetSignal(1)->SetStateValue(65, 6, "Open");

    CQZDiagram& analog = AddTitled(owner, DiagramType::Time, "Several Y axes");
    analog.SetStyle(DiagramStyle::Shadow, true);
    analog.SetNumYAxis(2);
    analog.YAxis(0)->SetName("I");
    analog.YAxis(0)->SetUnit("A");
    analog.YAxis(1)->SetRange(-20000, 20000);
    // This curve has 20001 samples, the next one 101, and the third comes from a term, so one plot
    // shows dense, sparse and calculated curves.
    CQZSignal& current = SetGrid(Named(analog, 0, "IL1", kRed), 0.005, FaultCurrent(20001, 0));
    current.SetYUnit("A");
    current.SetYHairCursor(0, true);
    // At t = 45 the sine is close to 1, which gives 55 + 35 * exp(-0.75), about 71.5, so the
    // comment at 71 sits on a crest.
    current.AddComment(
        {45, 71, "Peak", kCommentAutomatic | kCommentBox | kCommentLeader | kCommentDistant | kCommentMarker});
    SetGrid(Named(analog, 1, "IL2", kGreen), 1, FaultCurrent(101, 2)).SetYUnit("A");
    SetTerm(Named(analog, 2, "UL1", kBlue), 0.01, FORMEL::Sine(15, 0.314, 1)).SetYUnit("kV");

    CQZDiagram& binary = AddTitled(owner, DiagramType::Binary, "Binary rows");
    SetChanges(Named(binary, 0, "Start", kRed), {{32, 1}, {82, 0}}).SetFillColor(kYellow);
    SetChanges(Named(binary, 1, "Trip", kGreen), {{10, -3}, {50, -1}, {60, -2}, {70, 0}});
    SetChanges(Named(binary, 2, "With reference", kBlue), {{40, 1}, {70, 0}}).SetShowReference(true);
    // The reference changes at 35 and 60, the signal itself at 40 and 70, so the two can be told
    // apart.
    SetChanges(*binary.GetSignal(2), {{35, 1}, {60, 0}}, kReferencePart);
    for (const auto& diagram : owner.diagrams) {
        ShowCursor(*diagram, 0, 43);
        ShowCursor(*diagram, 1, 92);
    }
}

void BuildStyles(CPaintingOwner& owner) {
    CQZDiagram& markers = AddTitled(owner, DiagramType::Time, "Markers");
    for (int kind = 0; kind < 16; ++kind) {
        CQZSignal& signal = Named(markers, kind, std::to_string(kind), kind % 2 ? kRed : kBlue);
        // Each kind gets its own x, from 5 to 95 in steps of 6, with points at -50 and 50. Without
        // a line, just the markers remain.
        SetSamples(signal, {{5.0 + 6 * kind, -50}, {5.0 + 6 * kind, 50}}).SetMarker(kind);
        signal.SetShowMarker(true);
        signal.SetMarkerSize(18);
        signal.SetLineStyle(PS_NULL);
        signal.SetFillMarker(kind % 3 == 0);
        signal.SetFillColor(kYellow);
    }

    CQZDiagram& fills = AddTitled(owner, DiagramType::Time, "Steps, gaps and fills");
    fills.SetStyle(DiagramStyle::Frame, true);
    fills.XAxis().SetType(kAxisBottomOrLeft | kAxisTitleBeside);
    fills.YAxis(0)->SetType(kAxisBottomOrLeft | kAxisTitleBeside);
    // The invalid value at 20 leaves a gap between the steps.
    SetSamples(Named(fills, 0, "Steps", kRed), {{2, 10}, {8, 60}, {14, -40}, {20, kInvalidValue}, {26, 30}, {32, 70}})
        .SetDrawDiscrete(true);
    fills.GetSignal(0)->SetLineWidth(3);
    // The hill rises to 160, and the ring reaches 130 and x = 110. Both leave the plot, so their
    // fills have to be cut at its edges.
    CQZSignal& hill = SetSamples(Named(fills, 1, "Hill", kGreen), {{35, -60}, {45, 160}, {55, 20}, {62, -60}});
    // The invalid point separates the outer triangle from the inner one within the same signal.
    CQZSignal& ring =
        SetSamples(Named(fills, 2, "Ring", kBlue),
                   {{68, -80}, {80, 130}, {110, -80}, {68, -80}, {0, kInvalidValue}, {78, -40}, {82, 30}, {90, -40}});
    for (CQZSignal* signal : {&hill, &ring}) {
        signal->SetEnableFill(true);
        signal->SetFillColor(kYellow);
    }
    hill.SetFillStyle(3);

    CQZDiagram& bands = AddTitled(owner, DiagramType::Time, "Band");
    bands.XAxis().SetType(kAxisTopOrRight);
    bands.YAxis(0)->SetType(kAxisTopOrRight | kAxisTitleBeside);
    bands.YAxis(0)->SetUseSymbolFont(true);
    // The band is given this signal and the next after Named has grown the diagram again, so
    // growing must leave existing signals at their addresses.
    CQZSignal& first = SetGrid(Named(bands, 0, "First", kRed), 0.01, FaultCurrent(10001, 0));
    CQZSignal& second = SetSamples(Named(bands, 1, "Second", kGreen), {{0, -30}, {100, 30}});
    CQZSignal& band = Named(bands, 2, "", kBlue);
    band.SetType(SignalType::Band);
    band.SetName("First above");
    band.SetRefSignals(&first, &second);
    band.SetFillColor(kYellow);
    band.SetFillMode(1);
}

void BuildAxes(CPaintingOwner& owner) {
    CQZDiagram& logarithmic = AddTitled(owner, DiagramType::Time, "Logarithmic");
    logarithmic.XAxis().SetType(kAxisBottomOrLeft | kAxisLogarithmic);
    logarithmic.XAxis().SetRange(1, 10000);
    logarithmic.YAxis(0)->SetType(kAxisBottomOrLeft | kAxisLogarithmic);
    logarithmic.YAxis(0)->SetRange(1, 1000);
    // In the first three points x times y is 1000, which makes a straight line on two logarithmic
    // axes.
    SetSamples(Named(logarithmic, 0, "Inverse", kRed), {{1, 1000}, {10, 100}, {100, 10}, {5000, 2}});
    // Starts above the upper end of 1000 and finishes to the right of 10000, so it is cut at both
    // ends.
    SetSamples(Named(logarithmic, 1, "Definite", kBlue), {{20, 5000}, {20, 50}, {20000, 50}});

    constexpr double kStart = 1.7e9;
    constexpr double kDay = 86400;
    CQZDiagram& dates = AddTitled(owner, DiagramType::Time, "Dates");
    dates.XAxis().SetType(kAxisBottomOrLeft | kAxisDateTime);
    // The axis counts in seconds and goes on for half a day after the last sample.
    dates.XAxis().SetRange(kStart, kStart + 2.5 * kDay);
    dates.SetNumSignals(1);
    SetSamples(Named(dates, 0, "Trend", kGreen), {{kStart, -50}, {kStart + kDay, 70}, {kStart + 2 * kDay, 10}});

    CQZDiagram& bars = AddTitled(owner, DiagramType::TextPoints, "Bars");
    bars.XAxis().SetRange(-0.5, 4.5);
    for (short index = 0; index < 5; ++index)
        bars.SetTickLabel(index, "H" + std::to_string(2 * index + 1));
    for (int row = 0; row < 2; ++row) {
        CQZSignal& signal = Named(bars, row, row ? "After" : "Before", row ? kBlue : kRed);
        signal.ClearAll();
        signal.SetFillColor(row ? kYellow : kGreen);
        // The first row falls from 95 to 19. The second is 50 lower, 45 and then -2.5 down to -31,
        // so there are bars on both sides of zero.
        for (int index = 0; index < 5; ++index)
            signal.SetBarData(index, 95.0 / (index + 1) - 50 * row, "$%.1f");
    }
}

void BuildXY(CPaintingOwner& owner) {
    CQZDiagram& source = AddTitled(owner, DiagramType::Time, "Source");
    // This diagram is not shown; it supplies the two signals that the locus refers to, and so has
    // to stay in the owner as long as the plane.
    source.SetEnabled(false);
    CQZSignal& x = SetTerm(Named(source, 0, "R", kRed), 0.1, {80, 0.314, 1.57, 0.02});
    CQZSignal& y = SetTerm(Named(source, 1, "X", kRed), 0.1, {80, 0.314, 0, 0.02});

    CQZDiagram& plane = AddTitled(owner, DiagramType::XY, "Plane");
    plane.XAxis().SetRange(-100, 100);
    plane.XAxis().SetType(kAxisAtOrigin);
    plane.XAxis().SetShowPolarGrid(true);
    plane.XAxis().SetShowGridLines(false);
    plane.YAxis(0)->SetType(kAxisAtOrigin | kAxisEqualScale);
    plane.YAxis(0)->SetShowGridLines(false);
    CQZSignal& locus = Named(plane, 0, "", kRed);
    locus.SetType(SignalType::XY);
    locus.SetName("Locus");
    locus.SetRefSignals(&x, &y);
    locus.SetYHairCursor(1, true);
    CQZSignal& zone = SetSamples(Named(plane, 1, "Zone", kGreen), {{-10, -10}, {40, -10}, {55, 50}, {-20, 50}});
    zone.SetEnableFill(true);
    zone.SetFillColor(kYellow);
    zone.SetFillStyle(1);
    ShowCursor(plane, 0, 3);
    ShowCursor(plane, 1, 12);
}

struct Page {
    const char* name;
    void (*build)(CPaintingOwner&);
};

constexpr Page kPages[] = {{"record", BuildRecord}, {"styles", BuildStyles}, {"axes", BuildAxes}, {"xy", BuildXY}};

// Looks for more than 10 pixels in the colour of the signal within its plot; a band is recognised
// by its fill colour. The owner must have been painted at the size of the picture, since the plots
// come from its layout. Disabled diagrams are exempt.
void ExpectEverySignalInItsPlot(const CPaintingOwner& owner, const CPicture& picture) {
    for (const auto& diagram : owner.diagrams) {
        const CRect& plot = diagram->Layout().plot;
        for (const ShownSignal& shown : diagram->ShownSignals()) {
            const CQZSignal& signal = *shown.signal;
            const Color color =
                signal.GetSignalType() == SignalType::Band ? signal.GetFillColorRef() : signal.GetColor();
            // The layout has y negative downwards and the picture has it positive, hence the
            // signs.
            const int pixels = picture.CountPixels(color, {plot.left, -plot.top, plot.right, -plot.bottom});
            EXPECT_TRUE(pixels > 10 || !diagram->IsEnabled()) << signal.GetName();
        }
    }
}

TEST(Gallery, OnScreen) {
    for (const Page& page : kPages) {
        CPaintingOwner owner;
        page.build(owner);
        CPicture picture(kScreenSize);
        owner.Paint(picture.DC(), kScreenSize);
        SaveSnapshot(picture, std::string("diagram-") + page.name);
        ExpectEverySignalInItsPlot(owner, picture);
    }
}

TEST(Gallery, InAMetafile) {
    for (const Page& page : kPages) {
        CPaintingOwner owner;
        page.build(owner);
        CPicture picture(kScreenSize);
        // The recording is gone after this statement, but the layout it made stays in the owner,
        // and the check below relies on it.
        CRecording(owner, kScreenSize).Play(picture);
        SaveSnapshot(picture, std::string("diagram-metafile-") + page.name);
        ExpectEverySignalInItsPlot(owner, picture);
    }
}

TEST(Gallery, OnPaper) {
    const TestPrinter printer("diagram-printed");
    {
        // Declared before the job so that the job is destroyed first; both are gone before the
        // output is read.
        COwnedDC dc(printer.CreateContext());
        // The number of strokes expected at the end depends on this resolution. Two curves, IL1
        // and First, are dense enough to be compressed; at some 4000 columns each they account for
        // the bound of 8000.
        ASSERT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
        TestPrintJob job(dc);
        for (const Page& page : kPages) {
            CPaintingOwner owner;
            page.build(owner);
            job.PrintPage([&] { owner.Paint(dc, {dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES) * 2 / 3}); });
        }
    }
    EXPECT_EQ(printer.CountPages(), CountOf(kPages));
    // A compressed curve alone has a stroke for each of some 4000 columns.
    EXPECT_THAT(Split(printer.Output(), '\n'),
                testing::Contains(testing::HasSubstr("lineto")).Times(testing::Gt(8000)));
}

}  // namespace
