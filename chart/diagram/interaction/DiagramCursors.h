#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "chart/diagram/DiagramOwner.h"
#include "chart/diagram/ShownSignals.h"
#include "chart/objects/Values.h"
#include "platform/base/Archive.h"

/// A measuring cursor as one diagram has it.
struct Cursor {
    ValuePoint value = {};  ///< In an XY diagram, x is the parameter of the curves.
    LinePen pen = {};
    CPoint position = {};  ///< Of its line, in logical units.
    bool enabled = false;
    bool shown = false;
    bool interactive = true;
    bool sticked = false;  ///< Snaps to a curve's samples however far they are.

    bool IsMovable() const { return enabled && interactive; }
};

/// The mark of a cursor on a curve of an XY diagram.
struct CursorMarker {
    int signal = 0;
    int cursor = 0;

    bool operator==(const CursorMarker&) const = default;
};

/// The two measuring cursors of a diagram. A cursor index is 0 or 1, and points are in logical units.
class CDiagramCursors {
public:
    explicit CDiagramCursors(CQZDiagram& diagram) : m_diagram(diagram) {}

    const Cursor& operator[](int cursor) const { return m_cursors[cursor]; }
    double GetCursorValue(int cursor) const { return m_cursors[cursor].value.x; }
    /// Whether DrawCursorLine is to draw it: enabled, in the mode that has lines, and not picked up by its marker.
    bool IsDrawn(int cursor) const;
    /// How near to a cursor or an axis line a point must lie to hit it.
    int GetHitTolerance() const { return m_hitTolerance; }
    /// In tenths of a millimetre.
    int GetSnapDistance() const { return m_snapDistance; }

    // The control pushes these.

    /// A change requests a redraw. Text points have no cursors.
    void SetCursorEnabled(int cursor, bool enabled);
    void SetCursorInteractive(int cursor, bool interactive) { m_cursors[cursor].interactive = interactive; }
    void SetCursorSticked(int cursor, bool sticked) { m_cursors[cursor].sticked = sticked; }
    void SetCursorStyle(int cursor, const LinePen& pen) { m_cursors[cursor].pen = pen; }
    void SetXPanning(bool enable) { m_xPanning = enable; }
    /// In this diagram only, and without drawing.
    void SetCursorXValue(int cursor, double x);

    /// Recomputes the positions from the values; Draw calls it.
    void UpdatePositions();

    /// The movable cursor whose line is near; cursor 0 when both are.
    std::optional<int> HitTestCursors(CPoint point) const;
    std::optional<CursorMarker> HitTestXYCursors(CPoint point) const;
    bool HasPickedPoint() const { return m_picked.has_value(); }
    /// Ends the drag of a marker without drawing.
    void DropPickedPoint() { m_picked.reset(); }

    /// Takes every press, move and release of the mouse; true when it was a cursor action. Dragging to an edge scrolls,
    /// so a client may delete any diagram during the call.
    bool TrackCursors(CPoint point, KeyFlags flags, const IDiagramDevice& device);
    /// Moves the cursor in every diagram of the control, and redraws it there.
    void SetCursorX(int cursor, double x, const IDiagramDevice& device, bool snap);
    /// The sample or edge that attracts the cursor at x, else x.
    double SnapCursorX(int cursor, double x) const;

    // The two stretches of the diagram's record that the cursors have.
    void SerializeMode(CArchive& archive);
    void SerializeSettings(CArchive& archive);

private:
    enum class Mode : std::int32_t {
        Buttons = 0,  ///< Each mouse button moves one cursor, unseen. Only archives have this mode.
        Lines = 1,
    };
    using CursorFlags = std::array<bool, kCursorCount>;

    struct PickedMarker {
        int cursor = 0;
        std::weak_ptr<CQZSignal> signal;
    };

    bool InPlot(CPoint point) const;
    bool IsNewlyPressed(KeyFlags flags, KeyFlags key) const { return (flags & key) && !(m_dragFlags & key); }

    bool TrackButtons(CPoint point, KeyFlags flags, const IDiagramDevice& device);
    bool TrackLines(CPoint point, KeyFlags flags, const IDiagramDevice& device);
    CursorFlags GrabLines(CPoint point, KeyFlags flags);
    void Grab(int cursor, CPoint point) { m_dragOffsets[cursor] = point - m_cursors[cursor].position; }
    CPoint DragTarget(int cursor, CPoint point) const;
    std::optional<ScrollDirection> EdgeScroll(CursorFlags dragged, CPoint point, const IDiagramDevice& device) const;
    void MoveCursor(int cursor, CPoint target, const IDiagramDevice& device);
    void PlaceEverywhere(int cursor, double x, const IDiagramDevice& device);

    bool TrackXYCursors(CPoint point, KeyFlags flags, const IDiagramDevice& device);
    void PickMarker(CPoint point, const IDiagramDevice& device);
    void PutMarkerBack(const IDiagramDevice& device);
    void DropMarker(CPoint point, const IDiagramDevice& device);

    CQZDiagram& m_diagram;
    std::array<Cursor, kCursorCount> m_cursors = {
        {{{10, 0}, {0, 0, MakeColor(255, 0, 0)}}, {{90, 0}, {0, 0, MakeColor(0, 0, 255)}}}};
    Mode m_mode = Mode::Lines;
    bool m_visible = false;
    bool m_positioned = false;
    bool m_xPanning = true;
    int m_snapDistance = 30;
    int m_hitTolerance = 10;
    int m_edgeDistance = 100;  ///< In tenths of a millimetre.

    KeyFlags m_dragFlags = 0;  ///< Of the last mouse event.
    std::optional<int> m_dragHit;
    std::array<CSize, kCursorCount> m_dragOffsets = {};
    std::optional<PickedMarker> m_picked;
};
