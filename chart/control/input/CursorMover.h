#pragma once

#include <array>

#include "chart/diagram/ShownSignals.h"
#include "chart/diagram/interaction/InputCodes.h"

class CZYNChartCtrl;

/// Moves the two measuring cursors without a repaint, and keeps their properties, their lines in the diagrams and
/// their thumbs together. Points are in client pixels.
class CCursorMover {
public:
    explicit CCursorMover(CZYNChartCtrl& control) : m_control(control) {}

    /// 0 without diagrams.
    double GetValue(int cursor) const;
    /// Without snapping and without an event.
    void SetValue(int cursor, double x);

    /// Offers a mouse event to the cursor bar; true when it dragged a thumb. The caller fires CursorMoved.
    bool TrackBar(CPoint point, KeyFlags flags);
    /// Offers a mouse event to the diagrams; true when one took it. Fires CursorMoved when a cursor moved.
    bool TrackLines(CPoint point, KeyFlags flags);
    /// Steps the cursor whose thumb is active. Fires CursorMoved when the key was taken.
    void OnKey(Key key, bool shift);

private:
    using Values = std::array<double, kCursorCount>;

    void MoveTo(int cursor, double x, bool snap);
    bool ReadBack();
    void ScrollAtEdge();
    bool StepThumb(int thumb, int start);

    CZYNChartCtrl& m_control;
};
