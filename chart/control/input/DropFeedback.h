#pragma once

#include <optional>

#include "platform/win/DC.h"

class CZYNChartCtrl;

/// Tells and shows where something that the host drags over the chart would be dropped.
class CDropFeedback {
public:
    explicit CDropFeedback(CZYNChartCtrl& control) : m_control(control) {}

    /// The diagram under the client point or, when a diagram is dragged, the one before which it would be inserted;
    /// -1 for none. Near the top and the bottom of the window the chart scrolls.
    int GetDragDropDiagram(CPoint point, bool draggingDiagram);
    /// The insertion line is gone.
    void OnPainted() { m_line.reset(); }

private:
    int DiagramBelow(int y) const;
    CRect LineBefore(int index) const;
    void ShowLine(const CRect& line);

    CZYNChartCtrl& m_control;
    std::optional<CRect> m_line;  ///< Without height, in logical units.
};
