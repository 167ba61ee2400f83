/*
 * Finds the free rectangles of an area and picks the one that suits a frame best. FindGaps adds
 * the area's edges to the windows as obstacles without thickness and tries every ordered pair as
 * left and right border; GapsBetween cuts the strip between them wherever an obstacle intrudes.
 * FindLargestGap then measures the results by the rules. Each strip is checked against all
 * obstacles, so the work grows roughly with the cube of the number of windows.
 */
#include "framework/desktop/GapSearch.h"

namespace {

constexpr int kSmallestGap = 50;

/// Either may be a line.
bool OverlapHorizontally(const CRect& a, const CRect& b) {
    // The comparisons are strict, so the two windows that border a strip do not cut it themselves.
    return a.left < b.right && a.right > b.left;
}

/// What is left of the candidates above and below the obstacle.
std::vector<CRect> Cut(const std::vector<CRect>& candidates, const CRect& obstacle) {
    std::vector<CRect> rest;
    for (const CRect& rect : candidates) {
        if (obstacle.top >= rect.bottom || obstacle.bottom <= rect.top) {
            rest.push_back(rect);
            continue;
        }
        // A candidate from 0 to 600 with an obstacle from 200 to 350 leaves 0 to 200 and 350 to
        // 600; one that is covered entirely leaves nothing.
        if (obstacle.top > rect.top)
            rest.push_back({rect.left, rect.top, rect.right, obstacle.top});
        if (obstacle.bottom < rect.bottom)
            rest.push_back({rect.left, obstacle.bottom, rect.right, rect.bottom});
    }
    return rest;
}

std::vector<CRect> GapsBetween(const CRect& left, const CRect& right, const CRect& area,
                               std::span<const CRect> obstacles) {
    const CRect strip{left.right, area.top, right.left, area.bottom};
    // A pair in the wrong order, or a window paired with itself, has no positive width and drops
    // out here.
    if (strip.Width() <= kSmallestGap || !strip.Intersects(area))
        return {};

    std::vector<CRect> gaps{strip};
    for (const CRect& obstacle : obstacles) {
        if (OverlapHorizontally(obstacle, strip))
            gaps = Cut(gaps, obstacle);
    }
    std::erase_if(gaps, [&](const CRect& gap) {
        // The gap must run alongside some part of both borders, not wholly above or below either.
        const bool touchesBoth =
            gap.bottom > std::max(left.top, right.top) && gap.top < std::min(left.bottom, right.bottom);
        return !touchesBoth || gap.Height() < kSmallestGap;
    });
    return gaps;
}

std::int64_t MeasuredArea(const CRect& gap, const CRect& frame, GapRules rules) {
    const CRect measured = rules.measureOverlap ? gap.Intersection(frame) : gap;
    std::int64_t width = measured.Width();
    std::int64_t height = measured.Height();
    // Cuts the gap down to the frame's proportions: for a frame of 400 by 300, a gap of 1000 by
    // 300 counts as 400 by 300, that is 120000 and not 300000. An empty frame has no shape and
    // would cause a division by zero.
    if (rules.keepAspectRatio && !frame.IsEmpty()) {
        if (frame.Width() * height > width * frame.Height())
            height = width * frame.Height() / frame.Width();
        else
            width = height * frame.Width() / frame.Height();
    }
    return width * height;
}

}  // namespace

std::vector<CRect> FindGaps(const CRect& area, std::span<const CRect> windows) {
    std::vector<CRect> obstacles{{area.left, area.top, area.right, area.top},
                                 {area.left, area.bottom, area.right, area.bottom},
                                 {area.left, area.top, area.left, area.bottom},
                                 {area.right, area.top, area.right, area.bottom}};
    for (const CRect& window : windows)
        obstacles.push_back(window);

    std::vector<CRect> gaps;
    for (const CRect& left : obstacles) {
        for (const CRect& right : obstacles) {
            for (const CRect& gap : GapsBetween(left, right, area, obstacles))
                gaps.push_back(gap);
        }
    }
    return gaps;
}

std::optional<CRect> FindLargestGap(const CRect& area, std::span<const CRect> siblings, const CRect& frame,
                                    GapRules rules) {
    const std::vector<CRect> gaps = FindGaps(area, siblings);
    const auto touchesFrame = [&](const CRect& gap) { return gap.Intersects(frame); };
    const bool staysNearby = !rules.searchEverywhere && std::ranges::any_of(gaps, touchesFrame);

    std::optional<CRect> winner;
    // Starts below zero so that a gap measured as 0 can still win. Among equals the first one
    // found stays.
    std::int64_t largest = -1;
    for (const CRect& gap : gaps) {
        if ((staysNearby && !touchesFrame(gap)) || (gap == frame && !rules.ownRectCounts))
            continue;
        if (const std::int64_t measured = MeasuredArea(gap, frame, rules); measured > largest) {
            largest = measured;
            winner = gap;
        }
    }
    return winner == frame ? std::nullopt : winner;
}
