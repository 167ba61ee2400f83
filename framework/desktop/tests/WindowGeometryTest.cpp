#include <gtest/gtest.h>

#include "framework/desktop/GapSearch.h"
#include "framework/desktop/LinkedResize.h"

TEST(GapSearch, ChoosesTheLargestGap) {
    constexpr CRect kArea{0, 0, 600, 400};
    constexpr CRect kCorner{0, 0, 300, 300};  // Leaves 300 x 400 at the right and 600 x 100 below.
    constexpr CRect kRight{300, 0, 600, 400};
    constexpr CRect kBelow{0, 300, 600, 400};
    constexpr CRect kSquare{10, 10, 110, 110};
    constexpr CRect kFlat{10, 10, 250, 50};
    const struct {
        const char* name;
        std::vector<CRect> siblings;
        CRect frame;
        GapRules rules;
        std::optional<CRect> gap;
    } cases[] = {
        {"alone", {}, kSquare, {}, kArea},
        {"there already", {}, kArea, {}, {}},
        {"all covered", {kArea}, kSquare, {}, {}},
        {"50 wide", {{0, 0, 200, 400}, {250, 0, 600, 400}}, kSquare, {}, {}},
        {"51 wide", {{0, 0, 200, 400}, {251, 0, 600, 400}}, kSquare, {}, CRect{200, 0, 251, 400}},
        {"49 high", {{0, 0, 600, 200}, {0, 249, 600, 400}}, kSquare, {}, {}},
        {"50 high", {{0, 0, 600, 200}, {0, 250, 600, 400}}, kSquare, {}, CRect{0, 200, 600, 250}},
        {"split by a sibling", {{0, 120, 600, 200}}, {0, 130, 90, 190}, {}, CRect{0, 200, 600, 400}},
        {"the first of equals", {{0, 150, 600, 250}}, {0, 160, 80, 240}, {}, CRect{0, 0, 600, 150}},
        {"a square frame", {kCorner}, kSquare, {}, kRight},
        {"a flat frame", {kCorner}, kFlat, {}, kBelow},
        {"by plain area", {kCorner}, kFlat, {.keepAspectRatio = false}, kRight},
        {"only what it touches", {kCorner}, {10, 250, 110, 350}, {}, kBelow},
        {"everywhere", {kCorner}, {10, 250, 110, 350}, {.searchEverywhere = true}, kRight},
        {"by overlap", {kCorner}, {210, 290, 310, 390}, {.measureOverlap = true}, kBelow},
        {"on to the next gap", {kCorner}, kRight, {}, kBelow},
        {"its own gap wins", {kCorner}, kRight, {.ownRectCounts = true}, {}},
        {"not outside the area", {kArea, {900, 0, 1000, 400}}, kSquare, {}, {}},
        {"a frame without size", {kCorner}, {}, {}, kRight},
    };
    for (const auto& [name, siblings, frame, rules, gap] : cases)
        EXPECT_EQ(FindLargestGap(kArea, siblings, frame, rules), gap) << name;
}

TEST(LinkedResize, MovesTheEdgesThatTheFrameTouchesOrPasses) {
    constexpr CRect kBefore{200, 200, 400, 400};
    const struct {
        const char* name;
        CRect after;
        CRect sibling;
        CRect followed;
    } cases[] = {
        {"pushed right", {200, 200, 450, 400}, {400, 200, 600, 400}, {450, 200, 600, 400}},
        {"pulled left", {200, 200, 350, 400}, {400, 200, 600, 400}, {350, 200, 600, 400}},
        {"passed", {200, 200, 450, 400}, {420, 300, 600, 500}, {450, 300, 600, 500}},
        {"not reached", {200, 200, 450, 400}, {451, 200, 600, 400}, {451, 200, 600, 400}},
        {"in another row", {200, 200, 450, 400}, {400, 0, 600, 200}, {400, 0, 600, 200}},
        {"least width, right", {200, 200, 590, 400}, {400, 200, 600, 400}, {500, 200, 600, 400}},
        {"least width, left", {10, 200, 400, 400}, {0, 200, 200, 400}, {0, 200, 100, 400}},
        {"least height, above", {200, 5, 400, 400}, {200, 0, 400, 200}, {200, 0, 400, 30}},
        {"least height, below", {200, 200, 400, 595}, {200, 400, 400, 600}, {200, 570, 400, 600}},
    };
    for (const auto& [name, after, sibling, followed] : cases)
        EXPECT_EQ(FollowFrame(sibling, kBefore, after, {100, 30}), followed) << name;
}

TEST(LinkedResize, ScalesToTheNearestPixel) {
    constexpr CRect kWindow{-3, 1, 101, 50};
    EXPECT_EQ(ScaleWithArea(kWindow, {200, 100}, {100, 300}), (CRect{-1, 3, 51, 150}));
    EXPECT_EQ(ScaleWithArea(kWindow, {0, 100}, {100, 300}), kWindow);
    EXPECT_EQ(ScaleWithArea(kWindow, {200, 0}, {100, 300}), kWindow);
}
