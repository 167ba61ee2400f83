#pragma once

#include <array>
#include <string>

#include "chart/diagram/drawing/Painting.h"

/// The title of an axis: label and unit in the axis font, or with the base unit in the symbol font.
class CAxisTitlePainter {
public:
    /// How the title reads on the page.
    enum class Direction { Across, Upward, Downward };

    CAxisTitlePainter(CDC& dc, IDiagramOwner& owner, const CQZAxis& axis, Direction direction = Direction::Across);

    /// Along and across the text, whatever its direction.
    CSize GetSize() const;
    /// The box that the title fills around a centre, with its top above its bottom.
    CRect BoxAround(CPoint center) const;
    /// The box must have the title's size. Leaves one of the chart's fonts or a stock font selected.
    void Draw(const CRect& box) const;

private:
    struct Part {
        ChartFont font;
        std::string text;
        CSize size = {};
    };

    void DrawPart(const Part& part, const CRect& box) const;

    CDC& m_dc;
    IDiagramOwner& m_owner;
    Direction m_direction;
    std::array<Part, 2> m_parts = {{{ChartFont::Axis, ""}, {ChartFont::Symbol, ""}}};
};
