/*
 * Answers the measuring, conversion and cursor requests of layout and cursor movement with a real
 * device context.
 */
#include "chart/diagram/GdiDevice.h"

#include "chart/diagram/QZDiagram.h"
#include "chart/objects/Drawing.h"
#include "platform/win/DC.h"

CSize CGdiDevice::MeasureText(ChartFont font, std::string_view text) const {
    // Must precede SelectChartFont, which leaves its font selected; the end of the scope restores
    // the previous one.
    const SavedDC saved(m_dc);
    m_owner.SelectChartFont(m_dc, font);
    return m_dc.GetTextExtent(text);
}

CSize CGdiDevice::MeasureLines(ChartFont font, std::string_view text) const {
    const SavedDC saved(m_dc);
    m_owner.SelectChartFont(m_dc, font);
    return GetMultiLineTextExtent(m_dc, text);
}

CSize CGdiDevice::HimetricToLogical(CSize size) const {
    return m_dc.HIMETRICtoLP(size);
}

CSize CGdiDevice::LogicalToHimetric(CSize size) const {
    return m_dc.LPtoHIMETRIC(size);
}

// Hands the call back to the diagram, which draws the line itself on this device context.
void CGdiDevice::DrawCursor(CQZDiagram& diagram, int cursor, CursorPoints points) const {
    diagram.DrawCursorLine(cursor, m_dc, points);
}
