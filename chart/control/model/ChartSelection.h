#pragma once

#include "chart/control/model/ChartContent.h"

/// The caret, and the rules by which clicks and keys select diagrams and signals. Clients may delete diagrams at any
/// time, so caret and anchor need not name one. The caller requests the redraw.
class CChartSelection {
public:
    explicit CChartSelection(const CChartContent& content) : m_content(content) {}

    ChartItem GetCaret() const { return m_caret; }
    void SetCaret(ChartItem caret) { m_caret = caret; }

    /// Applies a click on the item, or on nothing.
    void UpdateSelection(ChartItem item, KeyFlags flags);
    /// All signals of the caret's diagram when the caret is on a signal, else all diagrams.
    void SelectAll();
    void DeselectAll() { DeselectOthersThan(nullptr); }
    /// Deselects everything but the caret's item; true when that changed something.
    bool ReduceToCaret();

    /// Hands a key to the caret's diagram, which moves the caret over its signals; true when it was taken.
    bool OnKeyDown(Key key, KeyFlags flags);
    /// Signals are selected in one diagram only.
    void ConfineToCaretDiagram();

private:
    void SelectDiagram(int index, KeyFlags flags);
    bool DeselectOthersThan(const CQZDiagram* kept);

    const CChartContent& m_content;
    ChartItem m_caret = {0, kWholeDiagram};
    ChartItem m_anchor = {0, kWholeDiagram};  ///< Where a range that is selected with Shift starts.
};
