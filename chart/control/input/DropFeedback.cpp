/*
 * Finds the drop target for a drag over the chart, marks the insertion place with an inverting
 * line and scrolls near the edges. Logical Y grows upwards here, so a lower place has a smaller
 * value. The line is erased by drawing it again, which makes m_line the record of what is on the
 * screen; a paint has to clear it through OnPainted.
 */
#include "chart/control/input/DropFeedback.h"

#include "chart/control/ZYNChartCtrl.h"

namespace {

constexpr int kScrollZone = 20;
constexpr int kLineWidth = 3;
constexpr int kGapBelowTop = 2;
constexpr int kGapAtEnd = 5;

CRect LineAcross(const CRect& rect, int y) {
    return {rect.left, y, rect.right, y};
}

/// A second call erases.
void ToggleLine(CDC& dc, const CRect& line) {
    const Unique<HPEN> pen(CreatePen(PS_SOLID, kLineWidth, GetSysColor(COLOR_BTNFACE) ^ MakeColor(0, 255, 255)));
    const SavedDC saved(dc);
    dc.SetROP2(R2_NOTXORPEN);
    dc.SelectObject(pen.get());
    dc.Line(line.TopLeft(), line.BottomRight());
}

}  // namespace

int CDropFeedback::GetDragDropDiagram(CPoint client, bool draggingDiagram) {
    const CPoint point = ClientToLogical(client);
    // A dragged diagram goes between others, so the nearest gap counts; anything else needs the
    // item right under the pointer.
    const int index = draggingDiagram ? DiagramBelow(point.y) : m_control.Content().HitTest(point, {}).diagram;
    if (draggingDiagram)
        ShowLine(LineBefore(index));

    const CRect area = m_control.Screen().GetDrawRect();
    // With the bottom at -500, scrolling down starts below -480.
    if (point.y < area.bottom + kScrollZone)
        m_control.Send(WM_VSCROLL, SB_LINEDOWN);
    else if (point.y > area.top - kScrollZone)
        m_control.Send(WM_VSCROLL, SB_LINEUP);
    return index;
}

/// The first one whose centre lies lower.
int CDropFeedback::DiagramBelow(int y) const {
    const auto diagrams = m_control.GetDiagrams();
    // With centres at -100 and -300, a y of -200 gives index 1: insert before the second. Below
    // the last centre it is -1.
    const auto below = std::ranges::find_if(
        diagrams, [y](const auto& diagram) { return diagram->IsEnabled() && diagram->GetRect().Center().y < y; });
    return below != diagrams.end() ? Saturate(below - diagrams.begin()) : -1;
}

// Falls back from the top of the given diagram to the end of the last enabled one, and in an empty
// chart to the top of the drawing area.
CRect CDropFeedback::LineBefore(int index) const {
    if (const CQZDiagram* diagram = m_control.Content().GetDiagram(index))
        return LineAcross(diagram->GetRect(), SubtractCoordinates(diagram->GetRect().top, kGapBelowTop));
    if (const DiagramList shown = m_control.Content().EnabledDiagrams(); !shown.empty())
        return LineAcross(shown.back()->GetRect(), AddCoordinates(shown.back()->GetRect().bottom, kGapAtEnd));
    const CRect& area = m_control.Screen().GetDrawRect();
    return LineAcross(area.Inflated(-kGapAtEnd, 0), area.top - kGapAtEnd);
}

void CDropFeedback::ShowLine(const CRect& line) {
    // Drawing the same line again would erase it.
    if (m_line == line)
        return;
    CChartClientDC dc(m_control);
    if (const auto old = std::exchange(m_line, line))
        ToggleLine(dc, *old);
    ToggleLine(dc, line);
}
