#pragma once

#include "chart/diagram/DiagramOwner.h"

/// A device context with the control's mapping and fonts, as layout and cursor movement use it. Measuring leaves the
/// device context as it was.
class CGdiDevice final : public IDiagramDevice {
public:
    CGdiDevice(CDC& dc, IDiagramOwner& owner) : m_dc(dc), m_owner(owner) {}

    CSize MeasureText(ChartFont font, std::string_view text) const override;
    CSize MeasureLines(ChartFont font, std::string_view text) const override;
    CSize HimetricToLogical(CSize size) const override;
    CSize LogicalToHimetric(CSize size) const override;
    void DrawCursor(CQZDiagram& diagram, int cursor, CursorPoints points) const override;

private:
    CDC& m_dc;
    IDiagramOwner& m_owner;
};
