/*
 * Checks the drawing by painting small diagrams and reading pixels, recorded texts and hit
 * rectangles. The fixture holds one diagram; a test changes it, paints, and then asks At and
 * ColorAt where a value has landed. Both work with the layout of the latest painting, so they need
 * one first. Layout and hit rectangles are in logical units with y negative downwards, pictures
 * are in pixels, which is why many y values change their sign.
 */
#include "chart/diagram/drawing/tests/DrawingFixture.h"

#include <gmock/gmock.h>

#include "chart/diagram/DiagramMetrics.h"
#include "chart/diagram/drawing/GdiObjects.h"
#include "chart/diagram/drawing/geometry/TextPlacement.h"

using testing::ElementsAre;
using testing::SizeIs;

namespace {

constexpr CSize kSize = {600, 400};

/// A time diagram from 0 to 100 and -100 to 100 with one red signal.
class DrawingTest : public testing::Test {
protected:
    DrawingTest() { Prepare(DiagramType::Time); }

    // A test can call this again to change the type; the diagram goes back to one signal without
    // data.
    void Prepare(DiagramType type) {
        diagram.SetType(type);
        diagram.XAxis().SetRange(0, 100);
        diagram.SetNumSignals(1);
        Named(diagram, 0, "Red", kRed).ClearAll();
    }

    CPicture& Paint() {
        picture.emplace(kSize);
        owner.Paint(picture->DC(), kSize);
        return *picture;
    }

    CQZSignal& Signal(int index = 0) { return *diagram.GetSignal(index); }
    const CRect& Plot() const { return diagram.Layout().plot; }
    /// In pixels of the picture.
    CPoint At(double x, double y) { return owner.LogicalToDevice(diagram.ValueToPoint({x, y}, 0)); }
    Color ColorAt(double x, double y) { return picture->Pixel(At(x, y)); }
    Color ColorAt(CPoint logical) { return picture->Pixel(owner.LogicalToDevice(logical)); }

    CPaintingOwner owner;
    CQZDiagram& diagram = owner.AddDiagram();
    std::optional<CPicture> picture;
};

TEST(GdiObjects, LeaveNoDeletedObjectSelected) {
    CPicture holding({1, 1});
    CPicture movedOn({1, 1});
    HPEN handle = nullptr;
    {
        CPenEx pen(PS_SOLID, 1, kRed);
        handle = pen.Get();
        pen.SelectInto(holding.DC());
        pen.SelectInto(movedOn.DC());
        movedOn.DC().SelectStockObject(WHITE_PEN);
    }
    // When its scope ends, the pen gives way to the stock black pen in the device that still holds
    // it, while the white pen selected since in the other device is left alone.
    EXPECT_EQ(holding.DC().GetCurrentObject(OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(movedOn.DC().GetCurrentObject(OBJ_PEN), GetStockObject(WHITE_PEN));
    // GDI does not delete a pen that is selected into a device, so a type of 0 shows that it was
    // taken out first.
    EXPECT_EQ(GetObjectType(handle), 0u);
}

TEST_F(DrawingTest, OneSpikeAmongHalfAMillionSamplesShowsAtFullHeight) {
    std::vector<double> values(500000);
    values[123457] = 83;
    values[400001] = -61;
    // With 499999 steps the last sample falls on 100. The spikes are single samples near x = 24.7
    // and x = 80, in columns that about a thousand samples share.
    SetGrid(Signal(), 100.0 / 499999, values);
    const CRect drawn = Paint().BoundsOf(kRed);
    EXPECT_EQ(drawn.top, At(0, 83).y);
    EXPECT_EQ(drawn.bottom - 1, At(0, -61).y);
    // One pixel row is counted, so the number equals the plot width when the zero line has no gap,
    // not even at the spikes.
    EXPECT_EQ(picture->CountPixels(kRed, {0, At(0, 0).y, kSize.cx, At(0, 0).y + 1}), Plot().Width());
}

TEST_F(DrawingTest, MarkersOfADenseCurveShowWithOrWithoutItsLine) {
    constexpr int kSamples = 20001;  // Some forty a column.
    std::vector<double> values(kSamples);
    for (int index = 0; index < kSamples; ++index)
        values[index] = index < kSamples / 2 ? 40 : -40;
    SetGrid(Signal(), 100.0 / (kSamples - 1), values).SetShowMarker(true);
    Signal().SetMarker(3);
    Signal().SetMarkerSize(20);

    // The second round has no line, so the pixels counted there come from the markers.
    for (const int lineStyle : {PS_SOLID, PS_NULL}) {
        Signal().SetLineStyle(lineStyle);
        Paint();
        SaveSnapshot(*picture, "dense-markers-" + std::to_string(lineStyle));
        const int size = Signal().GetLogicalMarkerSize();
        // A larger size keeps the examined row away from the curve's own line, which would colour
        // it in the first round.
        ASSERT_GT(size, 2);
        // The upper edges of the squares on the flat stretches.
        for (const double level : {40, -40}) {
            const int edge = At(0, level).y - size;
            // The level changes at sample 10000, which is x = 50; both stretches stay 10 units
            // away from it.
            const CRect row = {At(level > 0 ? 10 : 60, 0).x, edge, At(level > 0 ? 40 : 90, 0).x, edge + 1};
            EXPECT_EQ(picture->CountPixels(kRed, row), row.Width()) << lineStyle << " at " << level;
        }
    }
}

TEST_F(DrawingTest, KilovoltsPlotOnAnAxisOfVolts) {
    diagram.YAxis(0)->SetRange(0, 10000);
    SetSamples(Signal(), {{0, 7.5}, {100, 7.5}}).SetYUnit("kV");
    Signal().AddComment({50, 3.3, "Note", kCommentMarker});
    Paint();
    EXPECT_EQ(ColorAt(33, 7500), kRed);
    EXPECT_GT(picture->CountPixels(kRed, CRect::FromSize(At(50, 3300), {}).Inflated(6, 6)), 0);

    Prepare(DiagramType::TextPoints);
    diagram.XAxis().SetRange(-1, 1);
    diagram.YAxis(0)->SetRange(0, 10000);
    Signal().SetYUnit("kV");
    // The bar and its text both use the converted value: 7.5 kV ends at 7500 on the axis and reads
    // 7500 V.
    Signal().SetBarData(0, 7.5, "$%.0f V");
    EXPECT_NEAR(Paint().BoundsOf(kRed).top, At(0, 7500).y, 1);
    EXPECT_TRUE(CRecording(owner, kSize).Find("7500 V"));
}

TEST_F(DrawingTest, SignalsAndGridLieInTheirZOrder) {
    SetSamples(Signal(), {{0, 33}, {100, 33}});
    SetSamples(Named(diagram, 1, "Blue", kBlue), {{0, 33}, {100, 33}});
    diagram.SetStyle(DiagramStyle::GridLines, true);
    Paint();
    // At equal order the first signal lies on top, here also above the grid line at x = 50.
    EXPECT_EQ(ColorAt(50, 33), kRed);
    Signal(1).SetZOrder(1);
    diagram.SetGridZOrder(2);
    Paint();
    // No grid line runs at x = 55, so the raised blue signal shows there, while at 50 the grid now
    // covers both signals.
    EXPECT_EQ(ColorAt(55, 33), kBlue);
    EXPECT_EQ(ColorAt(50, 33), owner.gridPen.color);
}

TEST_F(DrawingTest, AStripRepaintGivesThePictureOfAFullOne) {
    std::vector<double> values(20001);
    for (int index = 0; index < CountOf(values); ++index)
        values[index] = 80 * std::sin(index / 300.0);
    SetGrid(Signal(), 0.005, values);
    SetGrid(Named(diagram, 1, "Blue", kBlue), 50, std::vector{-90.0, -90.0, 50.0}).SetDrawDiscrete(true);
    CQZSignal& event = *owner.AddDiagram(DiagramType::State).GetSignal(0);
    event.SetColor(kGreen);
    event.SetStateValue(44, 0, "");
    Paint();
    // The event belongs to the second diagram, yet its line runs through the first one at x = 44,
    // so the strip has to bring it back too.
    ASSERT_EQ(ColorAt(44, 95), kGreen);

    // Changes a sample without a full repaint: the strip must remove the old curve between 40 and
    // 60 and draw the new one.
    Signal().SetValueAt(42, 95);
    const CRect strip = {At(40, 0).x, 0, At(60, 0).x, -kSize.cy};
    const ValueRange range = diagram.RedrawXStrip(picture->DC(), strip);
    EXPECT_NEAR(range.min, 40, 0.2);
    EXPECT_NEAR(range.max, 60, 0.2);
    CPicture full(kSize);
    owner.Paint(full.DC(), kSize);
    EXPECT_TRUE(*picture == full);
}

TEST_F(DrawingTest, BinaryRowsStandBesideTheirNamesWhateverTheZOrder) {
    Prepare(DiagramType::Binary);
    SetChanges(Signal(), {{20, -1}, {30, -1}, {40, 0}, {60, -2}}).SetZOrder(-5);
    SetChanges(Named(diagram, 1, "Blue", kBlue), {{10, 1}, {30, 0}}).SetFillColor(kYellow);
    // The offset moves the changes at 10 and 30 to 60 and 80, where the yellow fill has to begin
    // and end.
    Signal(1).GetPart(kValuePart)->SetXOffset(50);
    Paint();
    // The second painting would double the hit rectangles if those of the first were kept; the
    // last expectation wants a single one.
    Paint();

    const CRect red = picture->BoundsOf(kRed);
    const CRect name = diagram.ShownSignals()[0].legendRect;
    EXPECT_NEAR(red.Center().y, -name.Center().y, 1);
    EXPECT_EQ(red.right, At(60, 0).x);
    EXPECT_EQ(ColorAt(30, 1.3), kRed);
    EXPECT_EQ(picture->BoundsOf(kYellow).left, At(60, 0).x + 1);
    EXPECT_EQ(picture->BoundsOf(kYellow).right, At(80, 0).x);
    EXPECT_GE(picture->BoundsOf(kBlue).top, red.bottom);
    EXPECT_EQ(diagram.ShownSignals()[1].legendCell, (CPoint{0, 1}));
    EXPECT_THAT(Signal().HitRects(), SizeIs(1));
}

TEST_F(DrawingTest, StatesBeforeZeroAreDrawnAndKeptInsideThePlot) {
    Prepare(DiagramType::State);
    diagram.XAxis().SetRange(-50, 50);
    for (const double x : {-70, -49, 10, 70})
        Signal().SetStateValue(x, 0, "At " + std::to_string(Saturate(x)));
    Named(diagram, 1, "Blue", kBlue).ClearAll();
    Signal(1).SetStateValue(-60, 0, "Early");

    const CRecording recording(owner, kSize);
    EXPECT_FALSE(recording.Find("At -70") || recording.Find("At 70"));
    // The state at -49 is so near the left edge that its text is pushed inwards, whereas the text
    // at 10 stays on its x.
    EXPECT_GT(recording.Find("At -49").value().x, At(-48, 0).x);
    EXPECT_EQ(recording.Find("At 10").value().x, At(10, 0).x);
    EXPECT_THAT(Signal().HitRects(), SizeIs(2));
    EXPECT_EQ(diagram.ShownSignals()[0].legendCell, (CPoint{1, 0}));
}

TEST_F(DrawingTest, BarsShareTheirCategoryAndDropTextsThatDoNotFit) {
    Prepare(DiagramType::TextPoints);
    diagram.XAxis().SetRange(-3, 3);
    Signal().SetBarBaseLine(-20);
    Signal().SetBarData(0, 50, "Fits");
    Named(diagram, 1, "Blue", kBlue).ClearAll();
    Signal(1).SetBarData(0, 50, "A");
    Signal(1).SetBarData(1, 50, "Much too wide for a bar");

    const CRecording recording(owner, kSize);
    EXPECT_TRUE(recording.Find("Fits"));
    // This text is shorter than the one that fits, but another text of its signal is too wide, and
    // the texts of a signal are dropped together.
    EXPECT_FALSE(recording.Find("A"));
    // Two signals share 0.8 of a category: around 0 the first takes -0.4 to 0 and the second 0 to
    // 0.4. The bar reaches from the base line at -20 up to 50.
    EXPECT_THAT(Signal().HitRects(), ElementsAre(CRect{At(-0.4, 0).x, -At(0, -20).y, At(0, 0).x, -At(0, 50).y - 1}));
    EXPECT_EQ(Signal(1).HitRects().at(0).right, At(0.4, 0).x);
}

TEST_F(DrawingTest, LabelsGiveWayToTheTitleAndTheOrigin) {
    diagram.XAxis().SetRange(-500, 500);
    diagram.XAxis().SetType(kAxisAtOrigin);
    diagram.XAxis().SetName("A long title");
    diagram.YAxis(0)->SetRange(-30, 30);
    diagram.YAxis(0)->SetType(kAxisAtOrigin);

    const CRecording recording(owner, kSize);
    EXPECT_EQ(recording.Find("200"), (CPoint{At(200, 0).x, -At(0, 0).y - 2 * owner.margin}));
    EXPECT_TRUE(recording.Find("-400") && recording.Find("10") && recording.Find("-10"));
    // The title takes the place of 400 at the right end, and 0 would stand where the axes cross.
    EXPECT_FALSE(recording.Find("400") || recording.Find("0"));
}

TEST_F(DrawingTest, LegendEntriesFillRowsAndShowTheSelection) {
    diagram.SetStyle(DiagramStyle::Legend, true);
    Named(diagram, 1, "Unlisted", kBlue).SetShowName(false);
    Named(diagram, 2, "A rather long name", kBlue);
    Named(diagram, 3, "Next row", kBlue);
    CDiagramSelection& selection = diagram.Selection();
    selection.EnableSelectionDisplay(true);
    selection.SetFocused(true);
    selection.Select(true);
    Paint();
    ASSERT_EQ(diagram.Layout().legendColumns, 2);
    const std::span<const ShownSignal> shown = diagram.ShownSignals();
    // A signal without a shown name takes up no cell: signals 0 and 2 fill the first row, and
    // signal 3 starts the second.
    EXPECT_EQ(shown[1].legendCell, kNoLegendCell);
    EXPECT_EQ(shown[2].legendCell, (CPoint{1, 0}));
    EXPECT_EQ(shown[3].legendCell, (CPoint{0, 1}));
    const auto backgroundOf = [&](int index) { return ColorAt(shown[index].legendRect.TopLeft() + CSize{2, -2}); };
    EXPECT_EQ(backgroundOf(0), kSelectionColor);
    EXPECT_EQ(picture->CountPixels(kSelectionColor, CRect::FromCorners(At(1, 99), At(99, -99))), 0);

    selection.SelectSignal(2, true);
    Paint();
    EXPECT_EQ(backgroundOf(0), kWhite);
    EXPECT_EQ(backgroundOf(2), kSelectionColor);

    const CRect entry = shown[3].legendRect;
    // Three pixel rows around the upper edge. They must be free of black beforehand, or the count
    // after drawing the caret would mean nothing.
    const CRect topEdge = {entry.left, -entry.top - 1, entry.right, -entry.top + 2};
    ASSERT_EQ(picture->CountPixels(kBlack, topEdge), 0);
    selection.SetShowCaret(true);
    selection.SetCaret(3);
    diagram.DrawCaret(picture->DC());
    // The caret is dotted, so about half of the pixels along the edge turn black.
    EXPECT_NEAR(picture->CountPixels(kBlack, topEdge), entry.Width() / 2.0, 6);
}

TEST_F(DrawingTest, ACursorIsErasedAtItsCachedPoints) {
    SetSamples(Signal(), {{0, 0}, {100, 100}}).SetYHairCursor(0, true);
    CPicture plain(kSize);
    owner.Paint(plain.DC(), kSize);
    ShowCursor(diagram, 0, 33);
    Paint();
    const Color cursorColor = diagram.Cursors()[0].pen.color;
    EXPECT_EQ(ColorAt(33, -55), cursorColor);
    EXPECT_EQ(ColorAt(77, 33), cursorColor);

    // The factor moves the value at x = 33 from 33 to 66. Drawing from the cached points still
    // meets the old line, and drawing a cursor a second time over itself restores the picture.
    Signal().SetOutputFactor(2);
    diagram.DrawCursorLine(0, picture->DC(), CursorPoints::Cached);
    EXPECT_TRUE(*picture == plain);
}

TEST_F(DrawingTest, ABadSideIsReportedWhenNothingIsLeftToDraw) {
    Paint();
    diagram.XAxis().SetType(3);
    // The callback destroys the diagram, so nothing after Draw may use it; the expectation reads
    // just the owner.
    owner.client = [&] { owner.diagrams.clear(); };
    diagram.Draw(picture->DC());
    EXPECT_THAT(owner.messages, ElementsAre("Fehler in Switch ! Beschrifte Achsen"));
}

TEST_F(DrawingTest, DrawsWithoutAxesReferencesOrRoomAndRestoresTheDevice) {
    // Six types, with and without a Y axis, at a normal size and at five pixels make 24 paintings.
    // The band has been given no reference signals, and the cursor lies far beyond any pixel
    // coordinate.
    for (const int type : {1, 2, 3, 4, 5, 6}) {
        for (const int axes : {0, 1}) {
            for (const CSize size : {kSize, CSize{5, 5}}) {
                diagram.SetType(static_cast<DiagramType>(type));
                diagram.SetNumYAxis(axes);
                diagram.SetMinimumHeight(0);
                diagram.XAxis().SetShowPolarGrid(true);
                diagram.XAxis().SetType(kAxisAtOrigin | kAxisLogarithmic | kAxisDateTime);
                if (type == 1)
                    Signal().SetType(SignalType::Band);
                ShowCursor(diagram, 0, 1e300);

                CPicture target(size);
                owner.Paint(target.DC(), size);
                diagram.RedrawXStrip(target.DC(), {100, 0, 200, -100});
                EXPECT_EQ(GetROP2(target.DC().Handle()), R2_COPYPEN);
                // SaveDC returns the depth of the new entry, so 1 means that no earlier save was
                // left without its restore.
                EXPECT_EQ(SaveDC(target.DC().Handle()), 1);
            }
        }
    }
}

}  // namespace
