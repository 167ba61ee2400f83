/*
 * Turns mouse events into cursor moves, in one of three ways: by button, by dragging lines, or by
 * picking up and dropping a marker in an XY diagram. TrackCursors chooses the way from the diagram
 * type and the mode. m_dragFlags holds the flags of the last event handled, and a press is
 * recognised by comparing with it, so it may be overwritten only after those comparisons. Lines
 * follow the mouse during the drag, while a marker gets its new value only on release. Either way
 * the result goes through PlaceEverywhere to all diagrams.
 */
#include <cmath>

#include "chart/diagram/DiagramMetrics.h"
#include "chart/diagram/interaction/DiagramCursors.h"
#include "chart/diagram/interaction/SampleSearch.h"
#include "chart/objects/Rectangles.h"

namespace {

/// How near to a marker, in logical units, a press must be to pick it.
constexpr double kMarkerReach = 30;

constexpr std::array<KeyFlags, kCursorCount> kButtonOfCursor = {kLeftButton, kRightButton};

}  // namespace

bool CDiagramCursors::InPlot(CPoint point) const {
    return PtInRectNormalized(point, m_diagram.Layout().plot);
}

std::optional<int> CDiagramCursors::HitTestCursors(CPoint point) const {
    if (!m_diagram.IsEnabled() || m_diagram.GetDiagramType() == DiagramType::XY || !InPlot(point))
        return std::nullopt;
    for (int cursor = 0; cursor < kCursorCount; ++cursor) {
        // Widened to 64 bits because the position of a cursor far outside the drawn range could
        // overflow an int subtraction. With a tolerance of 10, a line at 200 is hit from 190 to
        // 210.
        const std::int64_t distance = std::int64_t{point.x} - m_cursors[cursor].position.x;
        if (m_cursors[cursor].IsMovable() && std::abs(distance) <= m_hitTolerance)
            return cursor;
    }
    return std::nullopt;
}

std::optional<CursorMarker> CDiagramCursors::HitTestXYCursors(CPoint point) const {
    if (!m_diagram.IsEnabled() || m_diagram.GetDiagramType() != DiagramType::XY)
        return std::nullopt;
    std::optional<CursorMarker> nearest;
    double best = HUGE_VAL;
    for (const int cursor : {1, 0}) {  // The second cursor wins a tie.
        for (int index = 0; index < m_diagram.GetNumSignals() && m_cursors[cursor].IsMovable(); ++index) {
            const ShownSignal& entry = m_diagram.ShownSignals()[index];
            const std::optional<CPoint>& marker = entry.cursorPoints[cursor];
            if (!marker || !entry.signal->IsVisibleNamed() || !entry.signal->GetYHairCursor(cursor))
                continue;
            const CSize offset = point - *marker;
            // Strictly less, so the first of equally near markers stays; the loop order above
            // relies on this.
            if (const double distance = std::hypot(offset.cx, offset.cy); distance < best) {
                best = distance;
                nearest = {index, cursor};
            }
        }
    }
    // An offset of 18 by 24 is exactly 30 away and still hits. Without a candidate the distance is
    // infinite and nothing is returned.
    return best <= kMarkerReach ? nearest : std::nullopt;
}

bool CDiagramCursors::TrackCursors(CPoint point, KeyFlags flags, const IDiagramDevice& device) {
    if (!m_diagram.IsEnabled() || m_diagram.GetDiagramType() == DiagramType::TextPoints)
        return false;
    if (m_diagram.GetDiagramType() == DiagramType::XY)
        return TrackXYCursors(point, flags, device);
    return m_mode == Mode::Lines ? TrackLines(point, flags, device) : TrackButtons(point, flags, device);
}

bool CDiagramCursors::TrackButtons(CPoint point, KeyFlags flags, const IDiagramDevice& device) {
    // A drag that began in the plot goes on outside it, as long as the last event had a button
    // down.
    if (!InPlot(point) && !(m_dragFlags & (kLeftButton | kRightButton)))
        return false;
    for (int cursor = 0; cursor < kCursorCount; ++cursor) {
        const KeyFlags button = kButtonOfCursor[cursor];
        if (!m_cursors[cursor].IsMovable())
            flags &= ~button;
        if (IsNewlyPressed(flags, button))
            Grab(cursor, point);
        if (flags & button)
            MoveCursor(cursor, DragTarget(cursor, point), device);
    }
    m_dragFlags = flags;
    return true;
}

bool CDiagramCursors::TrackLines(CPoint point, KeyFlags flags, const IDiagramDevice& device) {
    if (!InPlot(point) && !(m_dragFlags & kLeftButton))
        return false;
    // Needs the flags of the previous event, so it runs before they are replaced. They are
    // replaced even when the button is up, which ends the drag.
    const CursorFlags dragged = GrabLines(point, flags);
    m_dragFlags = flags;
    if (!(flags & kLeftButton))
        return false;

    // A client may delete this diagram while the axis scrolls. The handle keeps the object valid
    // until the return, and IsDetached tells whether to stop.
    const auto keepAlive = KeepAlive(m_diagram);
    if (const std::optional<ScrollDirection> direction = EdgeScroll(dragged, point, device)) {
        m_diagram.Owner().ScrollXAxis(*direction);
        if (m_diagram.IsDetached())
            return true;
    }

    bool moved = false;
    for (int cursor = 0; cursor < kCursorCount; ++cursor) {
        // Asked again here because Shift also drags a cursor that was not hit, which may be
        // disabled or not interactive.
        if (dragged[cursor] && m_cursors[cursor].IsMovable()) {
            // Comes after the scrolling, so that the target is converted with the new range of the
            // axis.
            MoveCursor(cursor, DragTarget(cursor, point), device);
            moved = true;
        }
    }
    return moved;
}

/// The cursors that follow the mouse: the one hit when the drag began, and with Shift the other one too.
CDiagramCursors::CursorFlags CDiagramCursors::GrabLines(CPoint point, KeyFlags flags) {
    // The hit is settled at the press and kept through the drag, even if the mouse passes over the
    // other cursor.
    if (!(m_dragFlags & kLeftButton))
        m_dragHit = HitTestCursors(point);
    const bool both = m_dragHit && (flags & kShiftKey);
    // Shift pressed in mid-drag lets the other cursor join from where it stands. With the mouse at
    // 300 and that cursor at 500 the offset is -200, so a move to 310 takes it to 510.
    if (IsNewlyPressed(flags, kShiftKey))
        Grab(m_dragHit == 1 ? 0 : 1, point);

    if (IsNewlyPressed(flags, kLeftButton)) {
        // A single cursor that was hit passes its index as the keyboard mode; no hit, or both
        // cursors, selects the caret.
        const KeyboardMode mode = m_dragHit && !both ? static_cast<KeyboardMode>(*m_dragHit) : KeyboardMode::Caret;
        if (m_diagram.Owner().GetKeyboardMode() != mode)
            m_diagram.Owner().SetKeyboardMode(mode);
        Grab(0, point);
        Grab(1, point);
    }
    return {both || m_dragHit == 0, both || m_dragHit == 1};
}

CPoint CDiagramCursors::DragTarget(int cursor, CPoint point) const {
    // The offset from the grab keeps a line from jumping to the mouse: grabbed at 205 while at
    // 200, it goes to 245 when the mouse is at 250.
    const CSize offset = m_dragOffsets[cursor];
    return {SubtractCoordinates(point.x, offset.cx), SubtractCoordinates(point.y, offset.cy)};
}

/// A cursor that moves outwards near an edge of the plot scrolls it.
std::optional<ScrollDirection> CDiagramCursors::EdgeScroll(CursorFlags dragged, CPoint point,
                                                           const IDiagramDevice& device) const {
    if (!m_xPanning)
        return std::nullopt;
    const CRect& plot = m_diagram.Layout().plot;
    const int zone = device.HimetricToLogical({TenthsToHimetric(m_edgeDistance), 0}).cx;
    for (int cursor = 0; cursor < kCursorCount; ++cursor) {
        if (!dragged[cursor])
            continue;
        // Compares with where the cursor stands, not with the last mouse point. A cursor held at
        // the left edge while the mouse is farther left thus asks for another scroll at each
        // event. With the plot starting at 100 and a zone of 50, a move from 160 to 140 scrolls
        // left.
        const int from = m_cursors[cursor].position.x;
        const int to = DragTarget(cursor, point).x;
        if (to < from && SubtractCoordinates(to, plot.left) < zone)
            return ScrollDirection::Left;
        if (to > from && SubtractCoordinates(plot.right, to) < zone)
            return ScrollDirection::Right;
    }
    return std::nullopt;
}

void CDiagramCursors::MoveCursor(int cursor, CPoint target, const IDiagramDevice& device) {
    const ValuePoint value = m_diagram.PixelToValue(target, 0);
    m_cursors[cursor].value.y = value.y;
    // Clamping comes last, so a sample outside the drawn range cannot pull the cursor out of view.
    // Only y stays local to this diagram.
    PlaceEverywhere(cursor, m_diagram.XAxis().GetDrawnRange().Clamp(SnapCursorX(cursor, value.x)), device);
}

bool CDiagramCursors::TrackXYCursors(CPoint point, KeyFlags flags, const IDiagramDevice& device) {
    const bool inPlot = InPlot(point);
    // Clears m_picked before the release is examined, so letting go outside the plot leaves the
    // cursor at its old value.
    if (!inPlot && m_picked)
        PutMarkerBack(device);

    const bool pressed = IsNewlyPressed(flags, kLeftButton);
    const bool released = m_picked && !(flags & kLeftButton);
    m_dragFlags = flags;
    if (pressed)
        PickMarker(point, device);
    else if (released)
        DropMarker(point, device);

    if (!inPlot || pressed || released)
        m_diagram.Owner().UpdateMouseCursor();
    // DropMarker has already cleared the pick, so the release has to be reported separately.
    return released || HasPickedPoint();
}

void CDiagramCursors::PickMarker(CPoint point, const IDiagramDevice& device) {
    if (const std::optional<CursorMarker> marker = HitTestXYCursors(point)) {
        // Drawn before m_picked is set, because from then on IsDrawn denies this cursor. The
        // signal is held weakly and may disappear during the drag.
        device.DrawCursor(m_diagram, marker->cursor, CursorPoints::Cached);
        m_picked = PickedMarker{marker->cursor, KeepAlive(*m_diagram.GetSignal(marker->signal))};
    }
}

void CDiagramCursors::PutMarkerBack(const IDiagramDevice& device) {
    const int cursor = m_picked->cursor;
    // Reset before drawing, so that IsDrawn admits the cursor again; its index is copied first
    // because the reset destroys it.
    m_picked.reset();
    device.DrawCursor(m_diagram, cursor, CursorPoints::Fresh);
}

void CDiagramCursors::DropMarker(CPoint point, const IDiagramDevice& device) {
    const int cursor = m_picked->cursor;
    // Taken before PutMarkerBack empties m_picked. If the signal is gone or detached, the marker
    // simply stays back at its old value.
    const std::shared_ptr<CQZSignal> signal = m_picked->signal.lock();
    PutMarkerBack(device);
    if (!signal || signal->IsDetached() || m_diagram.GetNumYAxis() == 0)
        return;

    const int axis = m_diagram.GetAxisIndexOfSignal(*signal);
    // Axis values are signal values times the unit factor. With a factor of 1000, 2500 on the axis
    // is 2.5 in the signal, and the Y range is scaled alike so that the search works in the
    // signal's own units.
    const double toSignal = 1 / m_diagram.GetUnitFactor(*signal);
    const ValuePoint value = m_diagram.PixelToValue(point, axis);
    const std::optional<double> parameter =
        FindNearestXYParameter(*signal, {value.x, value.y * toSignal}, m_diagram.XAxis().GetDrawnRange(),
                               m_diagram.YAxis(axis)->GetDrawnRange().Scaled(toSignal));
    if (parameter)
        PlaceEverywhere(cursor, *parameter, device);
}
