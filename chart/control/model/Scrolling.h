#pragma once

#include <optional>

#include "chart/objects/Values.h"
#include "platform/base/Geometry.h"

/// The codes of WM_HSCROLL and WM_VSCROLL. Back is left or up.
enum class ScrollCode { LineBack, LineForward, PageBack, PageForward, ThumbPosition, ThumbTrack, Start, End, Done };

/// A scroll bar that runs from 0 to `max`.
struct ScrollBarState {
    int max = 0;
    int page = 0;
    int position = 0;

    bool operator==(const ScrollBarState&) const = default;
};

/// None when the whole range is shown, or has no extent.
std::optional<ScrollBarState> XScrollBarFor(ValueRange shown, ValueRange whole);

/// The shown range, moved inside the whole one; none when it stays.
std::optional<ValueRange> ScrollXRange(ValueRange shown, ValueRange whole, ScrollCode code, int trackPosition);

/// The view of a stack of diagrams that may be higher than the window.
struct VerticalView {
    int total = 0;
    int visible = 0;
    int position = 0;

    /// At the nearest position that there is.
    [[nodiscard]] VerticalView MovedTo(int wanted) const;
    [[nodiscard]] VerticalView Scrolled(ScrollCode code, int trackPosition) const;
    /// Scrolled just far enough to show the item, or its top. Both rectangles are as now shown, with y pointing up.
    /// The first item brings the caption above it along.
    [[nodiscard]] VerticalView Showing(const CRect& item, const CRect& window, bool isFirst) const;
    /// None when everything is visible.
    std::optional<ScrollBarState> ScrollBar() const;
};
