#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "viewer/frame/chart/ChartView.h"
#include "viewer/views/TimeAxis.h"

class CMeasureView;

/// Shows a record in the chart, and keeps the chart's cursors and the value table in step. Without a chart, there is
/// only the value table.
class CSignalView : public CChartView {
public:
    static constexpr std::array<Color, CMeasureData::kCursorCount> kCursorColors = {MakeColor(128, 128, 255),
                                                                                    MakeColor(255, 128, 64)};

    CSignalView(CRecord& record, CMeasureView& measureView) : m_record(record), m_measureView(measureView) {}

    /// Builds the whole chart from the record's grouping, and puts the cursors at a third and two thirds of it.
    /// A signal that was switched off leaves the signal in its position switched off, or else each signal is switched
    /// on or off as `switchedOn` gives it by its position. A chart that cannot be built whole is left empty.
    void BuildChart(const std::optional<std::vector<bool>>& switchedOn = std::nullopt);
    /// Whether each of the chart's signals is switched on, in the chart's order.
    std::vector<bool> GetSwitchedOn() const;
    /// Changes over to primary or secondary values, whichever are chosen, and fits the Y axes to them.
    void ReloadSignalValues();
    /// Takes the cursors' places and signals from the measure data, reads their values and shows them in the table.
    void UpdateCursors();

    const TimeAxis& GetTimeAxis() const { return m_axis; }
    void SetWrapAfter(int percent) { m_wrapAfter = percent; }

    // The choice holds for the whole process.
    static bool GetShowPrimary() { return s_showPrimary; }
    static void SetShowPrimary(bool primary) { s_showPrimary = primary; }
    bool ShowsChosenValues() const { return m_showsPrimary == s_showPrimary; }

private:
    using DiagramData = CSignalViewData::CDiagramData;

    struct LoadedSignal {
        CSignalID id;
        std::array<double, 2> factors;  ///< To secondary and to primary values.
    };

    /// A description, with those of its signals that the record has and the chart can take.
    struct PlannedDiagram {
        const DiagramData* description;
        std::vector<const CSignalData*> signals;
    };

    void OnChartCreated() override;
    void OnCursorMoved() override;
    void OnOptimizeAll() override;
    PrintDocument GetPrintDocument() override;

    std::vector<PlannedDiagram> PlanDiagrams() const;
    /// Answers which signals were enabled.
    std::vector<bool> ClearChart();
    void EmptyChart();
    void LoadSignals(std::span<const PlannedDiagram> plan, const std::vector<bool>& enabled);
    void BuildDiagrams(std::span<const PlannedDiagram> plan);
    void InitCursors();
    void ApplyDisplayType();
    void RezoomDiagramYAxes();
    std::optional<double> Measure(int cursor);

    static constexpr int kNoSignal = -1;
    static inline bool s_showPrimary = false;

    CRecord& m_record;
    CMeasureView& m_measureView;
    TimeAxis m_axis;
    int m_wrapAfter = PrintDocument::kDefaultWrapAfter;
    bool m_showsPrimary = s_showPrimary;
    std::vector<LoadedSignal> m_signals;  // In the chart's order.
    std::array<int, CMeasureData::kCursorCount> m_measuredPositions = {kNoSignal, kNoSignal};
    std::map<int, std::string> m_diagramUnits;  // Of the analog diagrams, by their index.
};
