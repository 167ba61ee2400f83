/*
 * Tests the geometry behind the drawing on plain numbers, without a device. Clipping and comment
 * placement run through tables on a plot 100 wide and 50 high with y pointing up, and a failure
 * there prints the index of its case. Markers, polar grids and bar texts are checked for their
 * exact results and for input out of range.
 */
#include <gmock/gmock.h>

#include "chart/diagram/drawing/geometry/Clipping.h"
#include "chart/diagram/drawing/geometry/MarkerShapes.h"
#include "chart/diagram/drawing/geometry/PolarGrid.h"
#include "chart/diagram/drawing/geometry/TextPlacement.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

constexpr CRect kPlot = {0, 50, 100, 0};

TEST(PlotMapping, AgreesWithTheAxisAndConvertsUnits) {
    for (const AxisScale& scale : {AxisScale{-3, 17}, AxisScale{0.1, 1000, true}}) {
        for (const double value : {0.1, 0.15, 2.0, 16.9})
            EXPECT_EQ(RoundToInt(CAxisMapping(scale, 20, 733).ToPixel(value)), scale.ValueToPixel(value, 20, 733));
    }
    // The last argument is a factor: 1 becomes 1000, the middle of 0 to 2000, and so lands on
    // pixel 50.
    EXPECT_EQ(CAxisMapping({0, 2000}, 0, 100, 1000).ToPixel(1), 50);
}

TEST(Clipping, RoundsAndClampsToOneUnitOutside) {
    EXPECT_EQ(RoundClampPoint({3e9, -3e9}, kPlot), (CPoint{101, -1}));
    // Halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
    EXPECT_EQ(RoundClampPoint({2.5, 3.5}, kPlot), (CPoint{2, 4}));
    EXPECT_EQ(RoundClampPoint({kInvalidValue, 1e300}, kPlot), (CPoint{-1, 51}));
}

TEST(Clipping, CutsSegmentsAtTheEdges) {
    const struct {
        Segment segment;
        std::optional<Segment> visible;
    } cases[] = {
        {{{10, 10}, {20, 20}}, {{{10, 10}, {20, 20}}}},
        {{{10, 40}, {30, 60}}, {{{10, 40}, {20, 50}}}},
        {{{-20, -10}, {20, 30}}, {{{0, 10}, {20, 30}}}},
        {{{-100, -50}, {200, 100}}, {{{0, 0}, {100, 50}}}},
        {{{110, 20}, {-10, 20}}, {{{100, 20}, {0, 20}}}},
        {{{30, 1e100}, {30, -1e100}}, {{{30, 50}, {30, 0}}}},
        {{{-10, 40}, {10, 60}}, {{{0, 50}, {0, 50}}}},
        {{{-10, 45}, {5, 60}}, {}},
        {{{10, 60}, {90, 60}}, {}},
    };
    // The segment from (10, 40) to (30, 60) meets the top at x = 20 and ends there. One that
    // touches just the corner (0, 50) gives a segment without length, not an empty result.
    for (const auto& test : cases)
        EXPECT_EQ(ClipSegment(test.segment, kPlot), test.visible) << &test - cases;
    // A horizontal segment has no single x, even at its own y.
    EXPECT_FALSE(GetXAtY({{0, 5}, {10, 5}}, 5));
}

// Clamping the ends alone can pull a line into the plot: (20, 200) and (-200, 30) become (20, 51)
// and (-1, 30), and the line between them cuts the corner. Going by (-1, 51) avoids that. The
// corners come in the direction of the segment.
TEST(Clipping, DetoursAroundThePlot) {
    const struct {
        Segment segment;
        std::vector<CPoint> corners;
    } cases[] = {
        {{{40, 60}, {60, 90}}, {}},
        {{{20, 200}, {-200, 30}}, {{-1, 51}}},
        {{{300, 20}, {70, -200}}, {{101, -1}}},
        {{{120, 900}, {120, -900}}, {{101, 51}, {101, -1}}},
        {{{900, -10}, {-900, -10}}, {{101, -1}, {-1, -1}}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(GetDetourPoints(test.segment, kPlot), test.corners) << &test - cases;
}

TEST(MarkerShapes, SixteenKindsDifferAndOthersAreEmpty) {
    // The empty first entry makes a kind without figures fail as well.
    std::vector<std::vector<Figure>> seen = {{}};
    for (int kind = 0; kind < 16; ++kind) {
        const std::vector<Figure> figures = MarkerFigures({static_cast<MarkerKind>(kind), 12, 1});
        EXPECT_THAT(seen, testing::Not(Contains(figures))) << kind;
        seen.push_back(figures);
    }
    EXPECT_THAT(MarkerFigures({static_cast<MarkerKind>(16), 12, 1}), IsEmpty());
    EXPECT_THAT(MarkerFigures({static_cast<MarkerKind>(-1), 12, 1}), IsEmpty());
}

TEST(MarkerShapes, AnEvenPenShortensTheFarEnds) {
    EXPECT_THAT(MarkerFigures({MarkerKind::TriangleRight, 12, 1})[0].points,
                ElementsAre(CPoint{-8, 13}, CPoint{16, 0}, CPoint{-8, -13}, CPoint{-8, 13}));
    EXPECT_EQ(MarkerFigures({MarkerKind::TriangleRight, 12, 2})[0].points[1], (CPoint{15, 0}));
    EXPECT_EQ(MarkerFigures({MarkerKind::Plus, 12, 2})[1].points[1], (CPoint{0, -12}));
}

TEST(PolarGrid, HasCirclesAtEachStepAndLinesOffTheAxes) {
    const PlotMapping mapping({0, 200, 200, 0}, {-10, 10}, {-10, 10});
    const PolarGrid grid = MakePolarGrid(mapping, {0, 0}, 5, 30);
    // 200 pixels for 20 units are 10 a unit, so a step of 5 gives radii of 50 and 100 around (100,
    // 100).
    EXPECT_THAT(grid.circles, ElementsAre(CRect{50, 50, 150, 150}, CRect{0, 0, 200, 200}));
    // Steps of 30 degrees give 12 directions, less the four on the axes. The first line leaves the
    // plot at y = 100 + 100 * tan(30°), rounded to 158.
    ASSERT_THAT(grid.lines, SizeIs(8));
    EXPECT_THAT(grid.lines[0], ElementsAre(CPoint{100, 100}, CPoint{200, 158}));
}

TEST(PolarGrid, StaysBoundedWhateverTheSteps) {
    const PlotMapping mapping({0, 200, 200, 0}, {-10, 10}, {-10, 10});
    // A step of 0.01 is a tenth of a pixel here, too dense to draw.
    for (const double step : {0.0, -1.0, 0.01, kInvalidValue})
        EXPECT_THAT(MakePolarGrid(mapping, {0, 0}, step, 30).circles, IsEmpty());
    for (const double angle : {0.0, -30.0, kInvalidValue})
        EXPECT_THAT(MakePolarGrid(mapping, {0, 0}, 5, angle).lines, IsEmpty());
    // A tiny angle is raised to one degree: 360 directions less the four on the axes.
    EXPECT_THAT(MakePolarGrid(mapping, {0, 0}, 5, 1e-300).lines, SizeIs(356));

    // Far from the origin, the circles are all but straight lines.
    const PolarGrid distant = MakePolarGrid(mapping, {-1e6, 0}, 5, 0);
    // The angle of 0 yields no radial lines, so the lines found here stand for circles; the one
    // through x = 5 runs at pixel 150.
    EXPECT_THAT(distant.circles, IsEmpty());
    EXPECT_THAT(distant.lines, Contains(Contains(CPoint{150, 200})));
}

TEST(TextPlacement, PlacesCommentsAroundTheirPointAndInsideThePlot) {
    const struct {
        CPoint point;
        int style;
        CPoint text;
        CPoint anchor;
    } cases[] = {
        {{50, 25}, kCommentLeft | kCommentAbove, {28, 37}, {48, 27}},
        {{50, 25}, kCommentRight | kCommentBelow | kCommentDistant, {62, 13}, {62, 13}},
        {{50, 25}, 0x05, {40, 30}, {50, 25}},
        {{99, 49}, kCommentRight | kCommentAbove, {78, 48}, {78, 38}},
        {{0, 0}, kCommentLeft | kCommentBelow, {2, 12}, {22, 12}},
    };
    for (const auto& test : cases) {
        // In the first case the text starts at 50 - 20 - 2 = 28 and 25 + 10 + 2 = 37, so its box
        // touches the point with a corner. Near an edge the box is moved inside: for the point
        // (99, 49) it ends exactly at 100 and 50.
        const CommentPlacement placement = PlaceComment(test.point, {20, 10}, test.style, 4, kPlot);
        EXPECT_EQ(placement.text, test.text) << &test - cases;
        EXPECT_EQ(placement.anchor, test.anchor) << &test - cases;
        EXPECT_EQ(placement.box, (CRect{test.text.x - 2, test.text.y + 2, test.text.x + 22, test.text.y - 12}));
    }
    EXPECT_EQ(TextBoxAbove({3, 20}, {20, 10}, kPlot), (CRect{0, 30, 22, 20}));
    EXPECT_EQ(TextBoxAbove({97, 20}, {20, 10}, kPlot), (CRect{78, 30, 100, 20}));
}

// A leading $ marks a format for one double. A string, a second number or a width taken from an
// argument would make printf read what was not passed, so such a text is shown unformatted,
// without its $.
TEST(TextPlacement, FormatsBarTextsOnlyWhenThatIsSafe) {
    const std::pair<const char*, const char*> cases[] = {
        {"%.1f", "%.1f"},
        {"$%.1f", "12.3"},
        {"$%+07.2lf %%", "+012.35 %"},
        {"$U = %g V", "U = 12.346 V"},
        {"$100%%", "100%"},
        {"$%s", "%s"},
        {"$%n", "%n"},
        {"$%f %f", "%f %f"},
        {"$%*f", "%*f"},
        {"$%Lf", "%Lf"},
        {"$%999999999f", "%999999999f"},
        {"$%.999f", "%.999f"},
        {"$5%", "5%"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(FormatBarText(text, 12.346), shown);
}

}  // namespace
