#pragma once

#include <string_view>

#include "platform/base/Geometry.h"

class CQZDiagram;

enum class ChartFont { Axis, Caption, TickLabel, Symbol };

/// Whether a cursor is drawn at the points of its last drawing, which erases it, or at those of its present value.
enum class CursorPoints { Cached, Fresh };

/// What layout and cursor movement need of a device context. CGdiDevice is the real one.
class IDiagramDevice {
public:
    /// The extent of a single line.
    virtual CSize MeasureText(ChartFont font, std::string_view text) const = 0;
    /// The extent of a block of lines, as GetMultiLineTextExtent gives it.
    virtual CSize MeasureLines(ChartFont font, std::string_view text) const = 0;

    // Lengths keep their sign, whichever way the axes point.
    virtual CSize HimetricToLogical(CSize size) const = 0;
    virtual CSize LogicalToHimetric(CSize size) const = 0;

    virtual void DrawCursor(CQZDiagram& diagram, int cursor, CursorPoints points) const = 0;

protected:
    ~IDiagramDevice() = default;
};
