#pragma once

#include <optional>

#include "platform/base/Geometry.h"

/// How much the next paint has to do. Each level includes those before it.
enum class Redraw {
    None,      ///< Copy the off-screen picture and draw the cursors.
    Strip,     ///< Redraw the strips of X in which data changed.
    Diagrams,  ///< Redraw background, caption and all diagrams.
    Layout,    ///< Lay the diagrams out again.
};

/// What axes, signals and parts need of the control that they belong to. They all work without one, too.
class IChartOwner {
public:
    /// Raises the pending level; None resets it.
    virtual void SetRedrawLevel(Redraw level) = 0;

    /// Widens the pending strip of X in which data changed.
    virtual void AddDirtyXRange(double from, double to) = 0;
    virtual void InvalidateDirtyXRange() = 0;
    virtual void InvalidateWindow() = 0;

    /// Hundredths of a millimetre in logical units of the current output; none until the control has been drawn.
    virtual std::optional<CSize> HimetricToLogical(CSize size) const = 0;

protected:
    ~IChartOwner() = default;
};
