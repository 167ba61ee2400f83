/*
 * Places the enabled diagrams one below the other and finds the height of their stack. LayOutStack
 * first brings the X axes up to date, then shares out the height twice, since only ArrangeDiagrams
 * can tell how much is needed. StackFrom and HeightOf work on heights that are already settled.
 * ScopedNoMinimumSizes takes the minimum sizes away for the length of a scope.
 */
#include "chart/control/model/ChartLayout.h"

#include <cstdlib>

namespace {

void NameXAxis(CQZDiagram& diagram, const ChartSettings& settings) {
    CSignalNames& names = diagram.XAxis().GetNames();
    // Both names are set, so label and unit agree whichever of the two is used.
    for (Quantity* quantity : {&names.x, &names.y}) {
        quantity->label = settings.xName;
        quantity->SetUnit(settings.xUnit);
    }
}

void PrepareXAxes(CChartContent& content, const ChartSettings& settings) {
    content.ApplyXRange(settings);
    for (const auto& diagram : content.Diagrams()) {
        // XY diagrams are left out here and keep their own X names and ranges.
        if (diagram->GetDiagramType() != DiagramType::XY) {
            diagram->NormalizeAxisRanges();
            NameXAxis(*diagram, settings);
            diagram->CalcXScaleUnit();
        }
    }
}

void ShareEqually(const DiagramList& diagrams, const CRect& area, int height) {
    // The list must not be empty, as its count is the divisor. The division drops the remainder:
    // 100 over three diagrams gives 33 each and leaves 1 unused at the bottom.
    const int share = height / CountOf(diagrams);
    int top = area.top;
    for (CQZDiagram* diagram : diagrams) {
        const int bottom = SubtractCoordinates(top, share);
        diagram->SetRect({area.left, top, area.right, bottom});
        top = bottom;
    }
}

}  // namespace

int LayOutStack(IDiagramOwner& owner, CChartContent& content, const ChartSettings& settings,
                const IDiagramDevice& device, const CRect& area, StackOptions options) {
    PrepareXAxes(content, settings);
    const DiagramList diagrams = content.EnabledDiagrams();
    int height = SubtractCoordinates(area.top, area.bottom);
    if (diagrams.empty())
        return height;

    // The first pass finds the height that the diagrams need, the second shares it out.
    ShareEqually(diagrams, area, height);
    const StackHeights needed = ArrangeDiagrams(owner, device, options.absolute);
    // A percentage below kUnstretched counts as kUnstretched, so the stack is never squeezed.
    const std::int64_t stretch = std::max(options.stretchPercent - kUnstretched, 0);
    // Only the shared part is stretched. With an area of 500, a needed total of 600, 400 of it
    // shared, and 150 percent, the height is 600 + 400 * 50 / 100 = 800. The product is formed in
    // 64 bits and saturated afterwards.
    height = Saturate(std::max(height, needed.total) + std::abs(std::int64_t{needed.shared}) * stretch / kUnstretched);

    ShareEqually(diagrams, area, height);
    // Arranging again at the new height may ask for more than was shared out, hence the maximum.
    return std::max(height, ArrangeDiagrams(owner, device, options.absolute).total);
}

void StackFrom(const DiagramList& diagrams, int top) {
    for (CQZDiagram* diagram : diagrams) {
        // The distance is the wanted top minus the present one: a diagram from 50 down to -50 with
        // a wanted top of 0 moves by -50, and the next one starts at -100.
        diagram->SetRect(diagram->GetRect().Moved(0, SubtractCoordinates(top, diagram->GetRect().top)));
        top = diagram->GetRect().bottom;
    }
}

int HeightOf(const DiagramList& diagrams) {
    int height = 0;
    for (const CQZDiagram* diagram : diagrams)
        height = AddCoordinates(height, diagram->Layout().Height());
    return height;
}

ScopedNoMinimumSizes::ScopedNoMinimumSizes(const CChartContent& content) {
    // All sizes are saved before the first is cleared, so an exception while the list grows leaves
    // the diagrams as they were.
    for (const auto& diagram : content.HoldDiagrams())
        m_saved.emplace_back(diagram, diagram->GetMinimumSize());
    for (const auto& diagram : content.Diagrams())
        diagram->SetMinimumSize({});
}

ScopedNoMinimumSizes::~ScopedNoMinimumSizes() {
    for (const auto& [diagram, size] : m_saved) {
        // The list keeps a diagram alive even if it left the chart during the scope; such a
        // detached one is not touched again.
        if (!diagram->IsDetached())
            diagram->SetMinimumSize(size);
    }
}
