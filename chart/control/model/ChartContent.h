#pragma once

#include <memory>
#include <span>
#include <vector>

#include "chart/control/model/ChartSettings.h"
#include "chart/diagram/QZDiagram.h"
#include "chart/diagram/interaction/DiagramHitTest.h"

/// A diagram and one of its shown signals, by index, as events name them. The default is nothing.
struct ChartItem {
    int diagram = -1;
    int signal = kWholeDiagram;

    bool operator==(const ChartItem&) const = default;
};

/// The colours that all diagrams share, with system colours resolved.
struct DiagramColors {
    Color background = kWhite;
    Color shadow = kBlack;
    std::array<Color, kCursorCount> cursors = {};
};

/// Valid until client code runs.
using DiagramList = std::vector<CQZDiagram*>;

/// The diagrams of a chart, from top to bottom, and the signals that belong to the chart itself.
class CChartContent {
public:
    explicit CChartContent(IDiagramOwner& owner);
    ~CChartContent() { SetDiagramCount(0); }

    std::span<const Owned<CQZDiagram>> Diagrams() const { return m_diagrams; }
    int DiagramCount() const { return CountOf(m_diagrams); }
    /// Null for a bad index.
    CQZDiagram* GetDiagram(int index) const;
    /// Adds new diagrams or deletes the last ones. Ignores a negative count.
    void SetDiagramCount(int count);

    DiagramList EnabledDiagrams() const;
    /// The enabled diagrams that are selected; all enabled ones when none is.
    DiagramList SelectedOrAllDiagrams() const;
    /// Null when there is none.
    CQZDiagram* FirstEnabledDiagram() const;
    /// For a loop during which a client may delete diagrams: ask each one IsDetached.
    std::vector<std::shared_ptr<CQZDiagram>> HoldDiagrams() const;

    COwnedSignals& Signals() { return m_signals; }
    const COwnedSignals& Signals() const { return m_signals; }

    /// Hands every diagram the settings that all have in common.
    void ApplySettings(const ChartSettings& settings, const DiagramColors& colors);
    /// Gives all diagrams but the XY ones the shown and the whole X range.
    void ApplyXRange(const ChartSettings& settings);

    ChartItem HitTest(CPoint point, HitOptions options) const;

    /// The content, and those settings that are no persistent properties. A load that throws CFormatError leaves what
    /// it has read so far.
    void Serialize(CArchive& archive, ChartSettings& settings);

private:
    CQZDiagram& AddDiagram();
    void Store(CArchive& archive, const ChartSettings& settings);
    void Load(CArchive& archive, ChartSettings& settings);

    IDiagramOwner& m_owner;
    int m_instance;
    COwnedSignals m_signals;
    std::vector<Owned<CQZDiagram>> m_diagrams;
};
