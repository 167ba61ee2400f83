/*
 * Splits an axis title into a text part and a symbol part, measures both once in the constructor,
 * and draws them end to end in one of three directions. All later sizes and positions come from
 * those measurements. A caller takes a box from BoxAround or builds one from GetSize, then passes
 * it to Draw, which cuts it between the parts.
 */
#include "chart/diagram/drawing/AxisTitlePainter.h"

#include "chart/diagram/DiagramMetrics.h"
#include "chart/objects/Drawing.h"
#include "chart/objects/Units.h"

namespace {

// Escapements turn the other way round where y points up.
constexpr int kUpwardEscapement = 2700;
// In tenths of a degree, as LOGFONT expects, so 900 is a quarter turn.
constexpr int kDownwardEscapement = 900;

// Reads the font selected at the moment of the call, so the wanted font has to be in the device
// context beforehand.
LOGFONTA TurnCurrentFont(const CDC& dc, int escapement) {
    LOGFONTA font{};
    GetObjectA(dc.GetCurrentObject(OBJ_FONT), sizeof font, &font);
    font.lfEscapement = font.lfOrientation = escapement;
    return font;
}

}  // namespace

CAxisTitlePainter::CAxisTitlePainter(CDC& dc, IDiagramOwner& owner, const CQZAxis& axis, Direction direction)
    : m_dc(dc), m_owner(owner), m_direction(direction) {
    const Quantity& quantity = axis.GetQuantity();
    // Without a split the second part stays empty with a zero size, and so adds nothing to the
    // title.
    if (axis.GetUseSymbolFont() && !quantity.displayUnit.empty()) {
        const ParsedUnit unit = ParseUnitPrefix(quantity.displayUnit);
        m_parts[0].text = (quantity.label.empty() ? "" : quantity.label + axis.GetSeparator()) + unit.prefix;
        m_parts[1].text = unit.base;
    } else {
        m_parts[0].text = AxisTitle(axis);
    }

    for (Part& part : m_parts) {
        if (!part.text.empty()) {
            owner.SelectChartFont(dc, part.font);
            part.size = GetMultiLineTextExtent(dc, part.text);
        }
    }
}

CSize CAxisTitlePainter::GetSize() const {
    return {m_parts[0].size.cx + m_parts[1].size.cx, std::max(m_parts[0].size.cy, m_parts[1].size.cy)};
}

// For example, a title 80 long and 12 high around (100, 50) spans x 60 to 140 and y 56 down to 44.
// Turned, it spans x 94 to 106 and y 90 down to 10.
CRect CAxisTitlePainter::BoxAround(CPoint center) const {
    CSize size = GetSize();
    if (m_direction != Direction::Across)
        std::swap(size.cx, size.cy);
    return CRect::FromSize(center + CSize{-size.cx / 2, size.cy / 2}, {size.cx, -size.cy});
}

void CAxisTitlePainter::Draw(const CRect& box) const {
    CRect first = box;
    CRect second = box;
    const int length = m_parts[0].size.cx;
    // The first part lies where reading starts: left, bottom or top. In a box from y 90 down to 10
    // with a first part 50 long, the cut is at 60 for upward text and at 40 for downward text.
    if (m_direction == Direction::Across)
        first.right = second.left = box.left + length;
    else if (m_direction == Direction::Upward)
        first.top = second.bottom = box.bottom + length;
    else
        first.bottom = second.top = box.top - length;
    DrawPart(m_parts[0], first);
    DrawPart(m_parts[1], second);
}

void CAxisTitlePainter::DrawPart(const Part& part, const CRect& box) const {
    if (part.text.empty())
        return;
    m_owner.SelectChartFont(m_dc, part.font);
    if (m_direction == Direction::Across)
        return DrawMultiLineText(m_dc, part.text, box);

    const bool upward = m_direction == Direction::Upward;
    CFontEx turned(TurnCurrentFont(m_dc, upward ? kUpwardEscapement : kDownwardEscapement));
    turned.SelectInto(m_dc);
    DrawMultiLineText(m_dc, part.text, box, upward ? LineStacking::LeftToRight : LineStacking::RightToLeft);
}
