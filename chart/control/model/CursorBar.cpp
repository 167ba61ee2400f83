/*
 * Converts between cursor values and pixels and lets mouse and keyboard move the thumbs. SetLayout
 * must supply a scale with an extent before positions and values can follow each other. OnMouse
 * needs every event, since it compares each with the flags and the x of the one before to detect
 * presses and direction. OnMouse and OnKey both leave m_lastX and m_movement for EdgeScroll, which
 * is to be asked after them.
 */
#include "chart/control/model/CursorBar.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kKeyStep = 2;
constexpr int kShiftKeyStep = 20;
constexpr int kThumbTopInset = 3;
constexpr int kThumbBottomInset = 6;

bool HasExtent(const BarScale& scale) {
    // Both conversions divide by one of these extents. A NaN limit fails the comparison and also
    // counts as no extent.
    return scale.left < scale.right && scale.range.min < scale.range.max;
}

}  // namespace

std::optional<int> BarScale::PositionOf(double value) const {
    if (!HasExtent(*this))
        return std::nullopt;
    // On a track from 10 to 210 for values 0 to 100, 25 gives an offset of 50 and position 60; 120
    // would give 250 and is held at 210.
    const int offset = RoundToInt((value - range.min) * SubtractCoordinates(right, left) / (range.max - range.min));
    return std::clamp(AddCoordinates(left, offset), left, right);
}

std::optional<double> BarScale::ValueAt(int position) const {
    if (!HasExtent(*this))
        return std::nullopt;
    // The inverse of PositionOf: on the same track, position 60 gives 50 * 100 / 200 = 25.
    const double offset = SubtractCoordinates(position, left) * (range.max - range.min);
    return std::clamp(offset / SubtractCoordinates(right, left) + range.min, range.min, range.max);
}

void CCursorBar::SetLayout(const CRect& strip, const BarScale& scale) {
    m_strip = strip;
    m_scale = scale;
}

CRect CCursorBar::GetThumbRect(int thumb) const {
    const int position = m_thumbs[thumb].position;
    const CRect line{position, m_strip.top + kThumbTopInset, position, m_strip.bottom - kThumbBottomInset};
    // Widens a line without width to both sides. In a strip 20 high that is (20 - 4) / 2 = 8 each
    // way, a thumb 16 wide, which matches GetBarHeight(16).
    return line.Inflated((m_strip.Height() - kFrameHeight) / 2, 0);
}

void CCursorBar::SetValue(int thumb, double value) {
    m_thumbs[thumb].value = value;
    // The value is kept as given even outside the scale, while the position is held on the track.
    // Without an extent the thumb stays where it is.
    m_thumbs[thumb].position = m_scale.PositionOf(value).value_or(m_thumbs[thumb].position);
}

void CCursorBar::SetActiveThumb(int thumb) {
    m_active = IsValidIndex(m_thumbs, thumb) ? std::optional(thumb) : std::nullopt;
}

void CCursorBar::MoveThumb(int thumb, int position) {
    if (const auto value = m_scale.ValueAt(position)) {
        // Here the position is kept as given and the value is held in the range.
        m_thumbs[thumb].position = position;
        m_thumbs[thumb].value = *value;
    }
}

bool CCursorBar::GrabThumb(CPoint point) {
    // Notes how far each thumb is from the mouse, so a thumb that is caught off its middle does
    // not jump.
    for (int thumb = 0; thumb < kCursorCount; ++thumb)
        AnchorDrag(thumb, point.x);
    for (int thumb = 0; thumb < kCursorCount; ++thumb) {
        // Where thumbs overlap, the lower index is grabbed.
        if (m_thumbs[thumb].enabled && GetThumbRect(thumb).Contains(point)) {
            m_active = m_grabbed = thumb;
            return true;
        }
    }
    return false;
}

bool CCursorBar::OnMouse(CPoint point, KeyFlags flags) {
    // An event at the same x has no direction, so EdgeScroll then returns none.
    m_movement.reset();
    if (point.x != m_lastX)
        m_movement = point.x < m_lastX ? ScrollDirection::Left : ScrollDirection::Right;
    m_lastX = point.x;

    const KeyFlags before = std::exchange(m_lastFlags, flags);
    if (!(flags & kLeftButton)) {
        m_grabbed.reset();
        m_drags = {};
        return false;
    }
    // A thumb can be grabbed only when the button goes down. A press that missed stays without
    // effect until the release, even if the mouse then crosses a thumb.
    if ((before & kLeftButton) ? !m_grabbed : !GrabThumb(point))
        return false;

    // Shift takes the other thumb along from where it is pressed.
    if (!(before & kShiftKey))
        AnchorDrag(1 - *m_grabbed, point.x);
    for (int thumb = 0; thumb < kCursorCount; ++thumb) {
        m_drags[thumb].active = thumb == m_grabbed || (flags & kShiftKey);
        if (m_drags[thumb].active)
            MoveThumb(thumb, AddCoordinates(point.x, m_drags[thumb].offset));
    }
    return true;
}

bool CCursorBar::OnKey(Key key, bool shift) {
    if (!m_active || (key != Key::Left && key != Key::Right))
        return false;
    const int step = shift ? kShiftKeyStep : kKeyStep;
    m_movement = key == Key::Left ? ScrollDirection::Left : ScrollDirection::Right;
    // Stored as if the mouse had moved there, so that EdgeScroll works for keys too.
    m_lastX = AddCoordinates(m_thumbs[*m_active].position, key == Key::Left ? -step : step);
    MoveThumb(*m_active, m_lastX);
    return true;
}

std::optional<ScrollDirection> CCursorBar::EdgeScroll(int margin) const {
    const int distance = m_movement == ScrollDirection::Left ? SubtractCoordinates(m_lastX, m_scale.left)
                                                             : SubtractCoordinates(m_scale.right, m_lastX);
    // Past the end the distance is negative and still counts as near the edge.
    return distance < margin ? m_movement : std::nullopt;
}
