/*
 * Owns the diagrams of a chart in their order from top to bottom and answers questions about them
 * by index, state or point. Lists of plain pointers serve short loops; HoldDiagrams is for loops
 * in which client code may run. ApplySettings and ApplyXRange push shared values into the
 * diagrams, so they have to be called again for diagrams added later.
 */
#include "chart/control/model/ChartContent.h"

#include <algorithm>
#include <atomic>

namespace {

// Atomic, so that charts created on different threads still get different numbers.
std::atomic<int> g_nextInstance = 0;

}  // namespace

CChartContent::CChartContent(IDiagramOwner& owner) : m_owner(owner), m_instance(g_nextInstance++), m_signals(owner) {}

CQZDiagram* CChartContent::GetDiagram(int index) const {
    return IsValidIndex(m_diagrams, index) ? m_diagrams[index].get() : nullptr;
}

CQZDiagram& CChartContent::AddDiagram() {
    CQZDiagram& diagram = *m_diagrams.emplace_back(MakeOwned<CQZDiagram>(m_owner));
    diagram.SetControlInstance(m_instance);
    return diagram;
}

void CChartContent::SetDiagramCount(int count) {
    // The test for a negative count is needed, as otherwise -1 would delete all diagrams and go on
    // popping from an empty list.
    while (count >= 0 && DiagramCount() > count) {
        // Taken off the list before it is released at the end of the pass, so code that runs
        // during the release no longer finds it there.
        const Owned<CQZDiagram> unlisted = std::move(m_diagrams.back());
        m_diagrams.pop_back();
    }
    while (DiagramCount() < count)
        AddDiagram();
}

DiagramList CChartContent::EnabledDiagrams() const {
    DiagramList enabled;
    for (const auto& diagram : m_diagrams) {
        if (diagram->IsEnabled())
            enabled.push_back(diagram.get());
    }
    return enabled;
}

DiagramList CChartContent::SelectedOrAllDiagrams() const {
    DiagramList selected = EnabledDiagrams();
    // Narrows the enabled ones, so a selected diagram that is disabled does not count and cannot
    // prevent the fallback to all.
    std::erase_if(selected, [](const CQZDiagram* diagram) { return !diagram->Selection().IsSelected(); });
    return selected.empty() ? EnabledDiagrams() : selected;
}

CQZDiagram* CChartContent::FirstEnabledDiagram() const {
    const auto first = std::ranges::find_if(m_diagrams, [](const auto& diagram) { return diagram->IsEnabled(); });
    return first != m_diagrams.end() ? first->get() : nullptr;
}

// The shared pointers keep a diagram's memory valid after it has left m_diagrams, and the copied
// list is untouched by changes to the original.
std::vector<std::shared_ptr<CQZDiagram>> CChartContent::HoldDiagrams() const {
    std::vector<std::shared_ptr<CQZDiagram>> held;
    held.reserve(m_diagrams.size());
    for (const auto& diagram : m_diagrams)
        held.push_back(KeepAlive(*diagram));
    return held;
}

void CChartContent::ApplySettings(const ChartSettings& settings, const DiagramColors& colors) {
    for (const auto& diagram : m_diagrams) {
        CDiagramCursors& cursors = diagram->Cursors();
        for (int index = 0; index < kCursorCount; ++index) {
            const CursorSettings& cursor = settings.cursors[index];
            cursors.SetCursorXValue(index, cursor.x);
            cursors.SetCursorInteractive(index, cursor.interactive);
            cursors.SetCursorEnabled(index, cursor.enabled);
            cursors.SetCursorSticked(index, cursor.sticked);
            cursors.SetCursorStyle(index, {cursor.lineStyle, cursor.lineWidth, colors.cursors[index]});
        }
        cursors.SetXPanning(settings.enableXPanning);
        diagram->XAxis().SetDivisionsQuiet(settings.xAxisDivisions);
        diagram->SetColors(colors.background, colors.shadow);
    }
    // Comes after the loop, since it compares the diagrams with each other and needs them all up
    // to date.
    AlignWidths(m_owner);
}

void CChartContent::ApplyXRange(const ChartSettings& settings) {
    for (const auto& diagram : m_diagrams) {
        // The X axis of an XY diagram shows values of its own, and the shared range would
        // overwrite them.
        if (diagram->GetDiagramType() != DiagramType::XY) {
            diagram->XAxis().SetRange(settings.xBegin, settings.xEnd);
            diagram->XAxis().SetMinMax(settings.xMin, settings.xMax);
        }
    }
}

// Tests from top to bottom and stops at the first hit, so where areas overlap the upper diagram
// wins. Disabled diagrams cannot be hit, but they count in the index returned.
ChartItem CChartContent::HitTest(CPoint point, HitOptions options) const {
    for (int index = 0; index < DiagramCount(); ++index) {
        const CQZDiagram& diagram = *m_diagrams[index];
        const int item = diagram.IsEnabled() ? ::HitTest(diagram, point, options) : kNoItem;
        if (item != kNoItem)
            return {index, item};
    }
    return {};
}
