#pragma once

#include <algorithm>
#include <optional>
#include <utility>

#include "chart/objects/ChartOwner.h"
#include "chart/objects/Values.h"

/// What has changed since the last paint of the window.
class CRedrawState {
public:
    Redraw GetRedrawLevel() const { return m_level; }
    /// Raises the level; None resets it.
    void SetRedrawLevel(Redraw level) { m_level = level == Redraw::None ? level : std::max(m_level, level); }

    /// Notes that the whole window is to be painted; false when that was known.
    bool RequestRepaint() { return !std::exchange(m_repaintPending, true); }
    void OnPainted() {
        m_level = Redraw::None;
        m_repaintPending = false;
    }

    void AddDirtyXRange(double from, double to) { m_dirty.Include({from, to}); }
    /// The X range of new data. While the whole window is to be painted there is none, and it stays pending.
    std::optional<ValueRange> TakeDirtyXRange() {
        if (m_repaintPending || m_dirty == ValueRange{})
            return std::nullopt;
        return std::exchange(m_dirty, {});
    }

private:
    Redraw m_level = Redraw::Layout;
    bool m_repaintPending = false;
    ValueRange m_dirty;
};
