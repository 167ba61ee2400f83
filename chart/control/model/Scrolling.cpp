/*
 * Works out where scrolling leads, without touching any window. Horizontally, a range of doubles
 * is moved inside a larger one and shown on a bar of fixed resolution. Vertically, VerticalView
 * holds a position in the units of the stack, and each of its moves ends in MovedTo, which keeps
 * the position within bounds. Results without a value tell the caller that there is no bar, or
 * that nothing moved.
 */
#include "chart/control/model/Scrolling.h"

namespace {

constexpr int kXScrollSteps = 10000;
constexpr int kLinesPerPage = 10;

double SpanOf(ValueRange range) {
    return range.max - range.min;
}

int ToScrollSteps(double length, ValueRange whole) {
    // Rounds to the nearest step.
    return Saturate(std::floor(length * kXScrollSteps / SpanOf(whole) + 0.5));
}

/// Not yet held inside the whole range.
ValueRange MoveRange(ValueRange shown, ValueRange whole, ScrollCode code, int trackPosition) {
    const double span = SpanOf(shown);
    const double line = span / kLinesPerPage;
    // At an end the range is returned as it is, so that ScrollXRange reports no movement.
    const bool atStart = shown.min == whole.min;
    const bool atEnd = shown.max == whole.max;
    switch (code) {
    case ScrollCode::LineBack:
        return atStart ? shown : ValueRange{shown.min - line, shown.max - line};
    case ScrollCode::LineForward:
        return atEnd ? shown : ValueRange{shown.min + line, shown.max + line};
    case ScrollCode::PageBack:
        return atStart ? shown : ValueRange{shown.min - span, shown.min};
    case ScrollCode::PageForward:
        return atEnd ? shown : ValueRange{shown.max, shown.max + span};
    case ScrollCode::ThumbPosition:
    case ScrollCode::ThumbTrack: {
        // Step 5000 on a whole range of -100 to 200 gives 300 * 5000 / 10000 - 100 = 50 as the new
        // begin.
        const double begin = SpanOf(whole) * trackPosition / kXScrollSteps + whole.min;
        return begin == shown.min ? shown : ValueRange{begin, begin + span};
    }
    case ScrollCode::Start:
        return atStart ? shown : ValueRange{whole.min, whole.min + span};
    case ScrollCode::End:
        return atEnd ? shown : ValueRange{whole.max - span, whole.max};
    default:
        return shown;
    }
}

}  // namespace

std::optional<ScrollBarState> XScrollBarFor(ValueRange shown, ValueRange whole) {
    // Windows lets a thumb go up to max - page + 1. The extra step makes that position match the
    // end of the range: for 0 to 100 in -100 to 200 the page is 3334 and the last position 6667,
    // which stands for begin 100.
    const int page = AddCoordinates(ToScrollSteps(SpanOf(shown), whole), 1);
    // Written with a negation so that a NaN extent gives no bar either.
    if (!(SpanOf(whole) > 0) || page >= kXScrollSteps)
        return std::nullopt;
    return ScrollBarState{kXScrollSteps, std::max(page, 1), ToScrollSteps(shown.min - whole.min, whole)};
}

std::optional<ValueRange> ScrollXRange(ValueRange shown, ValueRange whole, ScrollCode code, int trackPosition) {
    ValueRange moved = MoveRange(shown, whole, code, trackPosition);
    if (moved == shown)
        return std::nullopt;
    // The width is kept when an end is hit: 95 to 195 moved one line forward would be 105 to 205
    // and becomes 100 to 200.
    if (moved.min < whole.min)
        moved = {whole.min, whole.min + SpanOf(shown)};
    else if (moved.max > whole.max)
        moved = {whole.max - SpanOf(shown), whole.max};
    // A range that was pushed back to where it began counts as not moved.
    return moved.min != shown.min ? std::optional(moved) : std::nullopt;
}

VerticalView VerticalView::MovedTo(int wanted) const {
    // The limit 0 is applied last, so a stack lower than the window (total 800, visible 1000)
    // stays at 0 and not at -200.
    return {total, visible, std::max(std::min(wanted, SubtractCoordinates(total, visible)), 0)};
}

VerticalView VerticalView::Scrolled(ScrollCode code, int trackPosition) const {
    switch (code) {
    case ScrollCode::LineBack:
        // A line is a tenth of the visible height, rounded down.
        return MovedTo(SubtractCoordinates(position, visible / kLinesPerPage));
    case ScrollCode::LineForward:
        return MovedTo(AddCoordinates(position, visible / kLinesPerPage));
    case ScrollCode::PageBack:
        return MovedTo(SubtractCoordinates(position, visible));
    case ScrollCode::PageForward:
        return MovedTo(AddCoordinates(position, visible));
    case ScrollCode::ThumbPosition:
    case ScrollCode::ThumbTrack:
        return MovedTo(trackPosition);
    case ScrollCode::Start:
        return MovedTo(0);
    case ScrollCode::End:
        // Deliberately too far; MovedTo cuts it back to the last position.
        return MovedTo(total);
    default:
        return *this;
    }
}

VerticalView VerticalView::Showing(const CRect& item, const CRect& window, bool isFirst) const {
    // How far to scroll on until the bottom edge comes into view, 0 if it is not below the window.
    const int toShowBottom = std::max(SubtractCoordinates(window.bottom, item.bottom), 0);
    // How far the view can scroll on before the top edge leaves it; negative when the top is
    // already above the window.
    const int toShowTop = SubtractCoordinates(window.top, item.top);
    // Aligns the top if the item is too high or starts above. In a window from 0 to -100, an item
    // from -20 to -150 needs 50 for its bottom but allows only 20, so 20 is used. One from -80 to
    // -130 needs 30 and allows 80, so it scrolls by 30.
    if (toShowTop < toShowBottom)
        return MovedTo(isFirst ? 0 : AddCoordinates(position, toShowTop));
    return MovedTo(AddCoordinates(position, toShowBottom));
}

std::optional<ScrollBarState> VerticalView::ScrollBar() const {
    return visible < total ? std::optional(ScrollBarState{total, visible, position}) : std::nullopt;
}
