/*
 * Builds the chart in two passes from one plan: the signals are loaded first, then shared out
 * among the diagrams. A signal's position in the chart is also its index in m_signals, and the
 * enabling, the conversion factors and the cursors all rely on that. Cursor places live in the
 * record's measure data: a move in the chart is written there first, and UpdateCursors then brings
 * chart, values and table into line with it. Where there is no chart, the cursors and the table
 * are still updated.
 */
#include "viewer/views/SignalView.h"

#include <climits>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "platform/win/WaitCursor.h"
#include "viewer/views/ChartDiagrams.h"
#include "viewer/views/ChartSignals.h"
#include "viewer/views/MeasureView.h"
#include "viewer/views/RecordPrinting.h"

namespace {

constexpr int kCursorLineWidth = 2;
constexpr int kMaxSignals = SHRT_MAX;  // The chart counts in 16 bits.

// Makes signal ids sortable for the map. Two ids match only if all five fields do.
auto KeyOf(const CSignalID& id) {
    return std::tuple(id.number, id.recordId, id.extra, id.valueType, id.node);
}

}  // namespace

void CSignalView::OnChartCreated() {
    const CZYNChart& chart = GetChart();
    chart.SetCursorBarEnabled(true);
    chart.SetCursorBarConnected(true);
    for (int cursor = 0; cursor < CMeasureData::kCursorCount; ++cursor) {
        chart.SetCursorLineWidth(cursor, kCursorLineWidth);
        chart.SetCursorColor(cursor, kCursorColors[cursor]);
        chart.SetCursorEnabled(cursor, true);
    }
    BuildChart();
}

void CSignalView::BuildChart(const std::optional<std::vector<bool>>& switchedOn) {
    const CWaitCursor waiting;
    m_axis = TimeAxis::Of(m_record);
    if (GetChart()) {
        try {
            const std::vector<PlannedDiagram> plan = PlanDiagrams();
            // The old signals' states have to be read before they are dropped, so ClearChart does
            // both. It must run even when switchedOn is given, since it also empties the chart.
            const std::vector<bool> enabled = ClearChart();
            InvalidateChart(true);
            LoadSignals(plan, switchedOn.value_or(enabled));
            BuildDiagrams(plan);
            ApplyDisplayType();
            GetChart().RezoomXAxis();
        } catch (...) {
            // Half a chart would show diagrams and curves that are not the record's, such as where its memory ran out.
            EmptyChart();
            throw;
        }
    }
    InitCursors();
}

std::vector<CSignalView::PlannedDiagram> CSignalView::PlanDiagrams() const {
    std::map<decltype(KeyOf({})), const CSignalData*> signals;
    // Where two signals share an id, the first one is kept.
    for (const auto& signal : m_record.Signals())
        signals.try_emplace(KeyOf(signal->GetSignalID()), signal.get());

    std::vector<PlannedDiagram> plan;
    // What is left of the chart's limit for the whole plan. After a diagram with 32760 signals
    // there is room for 7, so a following one with 10 gets its first 7, and later ones find no
    // signals and are dropped.
    int room = kMaxSignals;
    for (const DiagramData& description : m_record.GetSignalViewData().Diagrams()) {
        PlannedDiagram diagram{&description, {}};
        for (const tSignalItem& item : description.items) {
            if (const auto found = signals.find(KeyOf(item.id));
                found != signals.end() && CountOf(diagram.signals) < room)
                diagram.signals.push_back(found->second);
        }
        if (description.type == DiagramKind::NotCharted || diagram.signals.empty())
            continue;
        // Subtracted only for a diagram that is kept, so a skipped one takes no room from the
        // others.
        room -= CountOf(diagram.signals);
        plan.push_back(std::move(diagram));
    }
    return plan;
}

std::vector<bool> CSignalView::GetSwitchedOn() const {
    const CZYNChart& chart = GetChart();
    // Without a chart the list is empty and the loop does not run.
    std::vector<bool> enabled(chart ? chart.GetNumSignals() : 0);
    for (int position = 0; position < CountOf(enabled); ++position)
        enabled[position] = chart.Signals(position).GetEnable();
    return enabled;
}

/// Whether each of the old signals was switched on.
std::vector<bool> CSignalView::ClearChart() {
    std::vector<bool> enabled = GetSwitchedOn();
    EmptyChart();
    return enabled;
}

void CSignalView::EmptyChart() {
    // Positions and units must go together with the chart's signals and diagrams. A measured
    // position left behind would make Measure switch off the hair line of whichever signal came to
    // stand there.
    m_signals.clear();
    m_measuredPositions.fill(kNoSignal);
    m_diagramUnits.clear();
    GetChart().SetNumDiagrams(0);
    GetChart().SetNumSignals(0);
}

void CSignalView::LoadSignals(std::span<const PlannedDiagram> plan, const std::vector<bool>& enabled) {
    // One entry for each use, in the plan's order: diagrams with 2 and 3 signals take positions 0
    // to 1 and 2 to 4. A signal shown in two diagrams is loaded twice.
    std::vector<const CSignalData*> sources;
    for (const PlannedDiagram& diagram : plan)
        sources.insert(sources.end(), diagram.signals.begin(), diagram.signals.end());

    const CZYNChart& chart = GetChart();
    chart.SetXMin(m_axis.range.minimum);
    chart.SetXMax(m_axis.range.maximum);
    chart.SetNumSignals(CountOf(sources));
    for (int position = 0; position < CountOf(sources); ++position) {
        const CSignalData& source = *sources[position];
        const CChartSignal signal = chart.Signals(position);
        LoadSignal(signal, position, source, m_axis);
        // Positions beyond the end of the list, as when the chart has gained signals, are switched
        // on.
        signal.SetEnable(!IsValidIndex(enabled, position) || enabled[position]);
        // The order matters: ApplyDisplayType uses the primary flag as the index, so false must
        // find the secondary factor and true the primary one.
        m_signals.push_back(
            {source.GetSignalID(), {source.GetConversionFactor(false), source.GetConversionFactor(true)}});
    }
}

void CSignalView::BuildDiagrams(std::span<const PlannedDiagram> plan) {
    const CZYNChart& chart = GetChart();
    chart.SetNumDiagrams(CountOf(plan));
    // Runs on across the diagrams and must follow the order in which LoadSignals filled the
    // positions.
    int position = 0;
    for (int index = 0; index < CountOf(plan); ++index) {
        const auto& [description, signals] = plan[index];
        const CChartDiagram diagram = chart.Diagram(index);
        // The kinds are cast by number, so DiagramKind and ChartDiagramType have to agree in their
        // values.
        if (description->type != DiagramKind::Analog)
            diagram.SetType(static_cast<ChartDiagramType>(description->type));
        diagram.SetNumSignals(0);
        for (const int end = position + CountOf(signals); position < end; ++position)
            diagram.AddSignal(chart.Signals(position));

        // The last signal exists, because PlanDiagrams drops a diagram that has none.
        SetUpDiagram(diagram, *description, signals.back()->GetChannelInfo(), m_record);
        if (m_axis.isCalendar)
            diagram.XAxis().SetType(ChartAxisType::Calendar);
        // Only diagrams entered here get their Y axis fitted by RezoomDiagramYAxes.
        if (description->type == DiagramKind::Analog)
            m_diagramUnits.emplace(index, description->unit);
    }
}

void CSignalView::ReloadSignalValues() {
    // Set even without a chart, so that ShowsChosenValues holds after this call in either case.
    m_showsPrimary = s_showPrimary;
    if (!GetChart())
        return;
    ApplyDisplayType();
    InvalidateChart(false);
    UpdateCursors();
}

/// The chart has the samples as they are stored, and converts them as it reads them.
void CSignalView::ApplyDisplayType() {
    m_showsPrimary = s_showPrimary;
    for (int position = 0; position < CountOf(m_signals); ++position) {
        // Signals of other value types keep the output factor they were loaded with.
        if (m_signals[position].id.valueType == ValueType::Instantaneous)
            GetChart().Signals(position).SetOutputFactor(m_signals[position].factors[m_showsPrimary]);
    }
    // The ranges depend on m_showsPrimary, so the axes are fitted after it has changed.
    RezoomDiagramYAxes();
}

void CSignalView::RezoomDiagramYAxes() {
    const CUnitRanges ranges(m_record.GetSignalViewData(), m_showsPrimary);
    for (const auto& [index, unit] : m_diagramUnits) {
        const CChartAxis axis = GetChart().Diagram(index).YAxis(0);
        const ValueRange range = ranges.AxisRange(unit);
        axis.SetBegin(range.minimum);
        axis.SetEnd(range.maximum);
    }
}

void CSignalView::OnOptimizeAll() {
    GetChart().RezoomXAxis();
    RezoomDiagramYAxes();
    InvalidateChart(true);
}

void CSignalView::InitCursors() {
    const auto [begin, end] = m_axis.range;
    // For a range of 0 to 90 the cursors land at 30 and 60.
    m_record.GetMeasureData().SetCursorX(0, begin + (end - begin) / 3);
    m_record.GetMeasureData().SetCursorX(1, begin + (end - begin) * 2 / 3);
    UpdateCursors();
}

void CSignalView::OnCursorMoved() {
    // All cursors are read before UpdateCursors writes places back to the chart; otherwise an old
    // place could overwrite the move.
    for (int cursor = 0; cursor < CMeasureData::kCursorCount; ++cursor)
        m_record.GetMeasureData().SetCursorX(cursor, GetChart().GetCursorXValue(cursor));
    UpdateCursors();
}

void CSignalView::UpdateCursors() {
    CMeasureData& data = m_record.GetMeasureData();
    for (int cursor = 0; GetChart() && cursor < CMeasureData::kCursorCount; ++cursor) {
        GetChart().SetCursorXValue(cursor, data.GetCursorX(cursor));
        data.SetCursor(cursor, data.GetCursorX(cursor), Measure(cursor));
    }
    m_measureView.UpdateGrid();
}

/// Gives the cursor's signal the hair line, and reads its value.
std::optional<double> CSignalView::Measure(int cursor) {
    const CMeasureData& data = m_record.GetMeasureData();
    // If several positions hold the same id, the first is measured.
    const auto found = std::ranges::find(m_signals, data.GetSignal(cursor).id, &LoadedSignal::id);
    const int position = found == m_signals.end() ? kNoSignal : Saturate(found - m_signals.begin());
    const CChartSignal signal = GetChart().Signals(position);

    // Stores the new position and yields the old one, so hair lines change and the chart is
    // redrawn only when the cursor's signal has moved to another position.
    if (const int previous = std::exchange(m_measuredPositions[cursor], position); previous != position) {
        if (previous != kNoSignal)
            GetChart().Signals(previous).SetShowYHairCursor(cursor, false);
        if (signal)
            signal.SetShowYHairCursor(cursor, true);
        InvalidateChart(false);
    }
    if (!signal)
        return std::nullopt;
    // The chart reads no number where the signal has no value, as after the last sample of a channel that ends early.
    const double value = signal.GetValue(data.GetCursorX(cursor));
    return std::isnan(value) ? std::nullopt : std::optional(value);
}

PrintDocument CSignalView::GetPrintDocument() {
    return MakePrintDocument(m_record, m_wrapAfter);
}
