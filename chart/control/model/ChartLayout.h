#pragma once

#include "chart/control/model/ChartContent.h"

// The stack of diagrams on some output, in logical units with y pointing up.

struct StackOptions {
    bool absolute = false;              ///< See ArrangeDiagrams.
    int stretchPercent = kUnstretched;  ///< Of the plots that are sized by RelativeSize.
};

/// Lays the enabled diagrams out from the top of the area. Returns the height of the stack, which is that of the area
/// unless the diagrams need more.
int LayOutStack(IDiagramOwner& owner, CChartContent& content, const ChartSettings& settings,
                const IDiagramDevice& device, const CRect& area, StackOptions options);

/// Moves the diagrams, as high as they are, one below the other.
void StackFrom(const DiagramList& diagrams, int top);

int HeightOf(const DiagramList& diagrams);

/// Has the diagrams share any height by their relative sizes alone, until the end of the scope.
class ScopedNoMinimumSizes {
public:
    explicit ScopedNoMinimumSizes(const CChartContent& content);
    ~ScopedNoMinimumSizes();

    ScopedNoMinimumSizes(const ScopedNoMinimumSizes&) = delete;
    ScopedNoMinimumSizes& operator=(const ScopedNoMinimumSizes&) = delete;

private:
    std::vector<std::pair<std::shared_ptr<CQZDiagram>, CSize>> m_saved;
};
