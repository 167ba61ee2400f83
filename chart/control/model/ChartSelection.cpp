/*
 * Turns clicks and keys into selected diagrams and signals. A click goes through UpdateSelection,
 * which deselects, selects whole diagrams or passes the signal on to its diagram. The selected
 * state itself lives in each diagram's Selection(), while this class keeps the caret and the
 * anchor as indexes. Each index is looked up again before use, because its diagram may be gone.
 */
#include "chart/control/model/ChartSelection.h"

#include <algorithm>

void CChartSelection::UpdateSelection(ChartItem item, KeyFlags flags) {
    const ModuleLock lock;
    CQZDiagram* diagram = m_content.GetDiagram(item.diagram);
    if (!diagram) {
        // A click on nothing with Shift or Ctrl held keeps the selection.
        if (!(flags & (kShiftKey | kControlKey)))
            DeselectAll();
    } else if (item.signal == kWholeDiagram) {
        SelectDiagram(item.diagram, flags);
    } else {
        DeselectOthersThan(diagram);
        // The diagram answers with the signal at which the next Shift range starts.
        m_anchor = {item.diagram, diagram->Selection().SelectSignals(item.signal, m_anchor.signal, flags)};
    }
}

void CChartSelection::SelectDiagram(int index, KeyFlags flags) {
    // An anchor whose diagram is gone becomes -1, so a Shift click on diagram 2 then selects 0 to
    // 2.
    const int anchor = m_content.GetDiagram(m_anchor.diagram) ? m_anchor.diagram : -1;
    // Read before the loop, which changes this very state.
    const bool wasSelected = m_content.GetDiagram(index)->Selection().IsSelected();
    const auto isToBeSelected = [&](int other, bool selected) {
        // Shift wins over Ctrl. With the anchor at 1, a click on 3 selects 1, 2 and 3 and
        // deselects the rest.
        if (flags & kShiftKey)
            return other >= std::min(index, anchor) && other <= std::max(index, anchor);
        if (flags & kControlKey)
            return other == index ? !selected : selected;
        // A plain click on a diagram that is already selected keeps the others selected too; on an
        // unselected one it leaves just that one.
        return other == index || (wasSelected && selected);
    };

    for (int other = 0; other < m_content.DiagramCount(); ++other) {
        CDiagramSelection& selection = m_content.GetDiagram(other)->Selection();
        // Must be worked out before Select(false) wipes the old state that Ctrl and plain clicks
        // depend on.
        const bool selected = isToBeSelected(other, selection.IsSelected());
        selection.Select(false);  // Its signals as well.
        selection.Select(selected);
    }
    // Shift leaves the anchor alone, so further Shift clicks grow or shrink the range from the
    // same start.
    if (!(flags & kShiftKey))
        m_anchor = {index, kWholeDiagram};
}

void CChartSelection::SelectAll() {
    CQZDiagram* caretDiagram = m_content.GetDiagram(m_caret.diagram);
    // A negative signal means that the caret is on a diagram as a whole.
    if (!caretDiagram || m_caret.signal < 0) {
        for (const auto& diagram : m_content.Diagrams())
            diagram->Selection().Select(true);
        return;
    }
    DeselectOthersThan(caretDiagram);
    caretDiagram->Selection().Select(true);
    for (int signal = 0; signal < caretDiagram->GetNumSignals(); ++signal)
        caretDiagram->Selection().SelectSignal(signal, true);
}

bool CChartSelection::DeselectOthersThan(const CQZDiagram* kept) {
    bool changed = false;
    for (const auto& diagram : m_content.Diagrams()) {
        // With nullptr no diagram matches, so all are deselected.
        if (diagram.get() != kept) {
            changed = changed || diagram->Selection().IsSelected();
            diagram->Selection().Select(false);
        }
    }
    return changed;
}

bool CChartSelection::ReduceToCaret() {
    CQZDiagram* diagram = m_content.GetDiagram(m_caret.diagram);
    // If the caret's diagram is gone this is nullptr, and everything is deselected.
    bool changed = DeselectOthersThan(diagram);
    if (!diagram || m_caret.signal < 0)
        return changed;
    // Signals are compared one by one so that the result is true only if one of them was really
    // deselected.
    for (int signal = 0; signal < diagram->GetNumSignals(); ++signal) {
        if (signal != m_caret.signal && diagram->Selection().IsSignalSelected(signal)) {
            diagram->Selection().SelectSignal(signal, false);
            changed = true;
        }
    }
    return changed;
}

bool CChartSelection::OnKeyDown(Key key, KeyFlags flags) {
    CQZDiagram* diagram = m_content.GetDiagram(m_caret.diagram);
    return diagram && diagram->Selection().OnKeyDown(key, m_caret.signal, m_anchor.signal, flags);
}

void CChartSelection::ConfineToCaretDiagram() {
    if (m_caret.signal >= 0)
        DeselectOthersThan(m_content.GetDiagram(m_caret.diagram));
}
