#pragma once

#include <array>
#include <optional>

#include "chart/diagram/DiagramOwner.h"
#include "chart/diagram/ShownSignals.h"
#include "chart/objects/Values.h"

/// The pixels of the cursor bar's track, and the values that they stand for.
struct BarScale {
    int left = 0;
    int right = 0;
    ValueRange range = {0, 0};

    /// Each is held inside its range; none when the track or the range has no extent.
    std::optional<int> PositionOf(double value) const;
    std::optional<double> ValueAt(int position) const;
};

/// The strip above the diagrams with a thumb for each cursor. Points are in client pixels.
class CCursorBar {
public:
    struct Thumb {
        bool enabled = false;
        Color color = kBlack;
        double value = 0;
        int position = 0;
    };

    /// The height of a bar whose thumbs are as wide as a scroll bar is thick.
    static constexpr int GetBarHeight(int thumbWidth) { return thumbWidth + kFrameHeight; }

    void SetLayout(const CRect& strip, const BarScale& scale);
    const CRect& GetStrip() const { return m_strip; }
    CRect GetTrack() const { return {m_scale.left, m_strip.top, m_scale.right, m_strip.bottom}; }

    const Thumb& operator[](int thumb) const { return m_thumbs[thumb]; }
    CRect GetThumbRect(int thumb) const;
    void SetThumbEnabled(int thumb, bool enabled) { m_thumbs[thumb].enabled = enabled; }
    void SetThumbColor(int thumb, Color color) { m_thumbs[thumb].color = color; }
    /// Moves the thumb to the value.
    void SetValue(int thumb, double value);

    /// The thumb that has the keyboard.
    std::optional<int> GetActiveThumb() const { return m_active; }
    /// Any other index than that of a thumb leaves none active.
    void SetActiveThumb(int thumb);
    bool IsDragging(int thumb) const { return m_drags[thumb].active; }

    /// Takes every press, move and release; true when it drags a thumb.
    bool OnMouse(CPoint point, KeyFlags flags);
    /// True when the key moved the active thumb.
    bool OnKey(Key key, bool shift);
    /// Where the last movement pushes, when it ended less than `margin` from that end of the track.
    std::optional<ScrollDirection> EdgeScroll(int margin) const;

private:
    static constexpr int kFrameHeight = 4;

    struct Drag {
        bool active = false;
        int offset = 0;  ///< From the mouse to the thumb.
    };

    bool GrabThumb(CPoint point);
    void AnchorDrag(int thumb, int x) { m_drags[thumb].offset = SubtractCoordinates(m_thumbs[thumb].position, x); }
    void MoveThumb(int thumb, int position);

    CRect m_strip;
    BarScale m_scale;
    std::array<Thumb, kCursorCount> m_thumbs = {};
    std::optional<int> m_active;

    std::array<Drag, kCursorCount> m_drags = {};
    std::optional<int> m_grabbed;
    int m_lastX = 0;
    KeyFlags m_lastFlags = 0;
    std::optional<ScrollDirection> m_movement = ScrollDirection::Left;
};
