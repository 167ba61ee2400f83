/*
 * Draws the store's signals as a chart. OnChartCreated sets fonts and cursors once and then calls
 * BuildChart, which can be called again whenever the store has changed. BuildChart sizes the time
 * axis, then has LoadDiagram set up a diagram for each group and LoadSignal copy each signal's
 * samples. The store's first time is subtracted throughout, so axis and samples both start at 0.
 */
#include "recorder/SignalView.h"

#include <climits>
#include <cmath>

namespace {

constexpr int kAnalogHeight = 300;
/// A new diagram shows the values from minus this to plus this.
constexpr double kDefaultYLimit = 100;

void MakePlainArial(const ComPtr<IFont>& font) {
    CY size{};
    // CY counts in ten-thousandths, so this is a size of 9 points.
    size.int64 = 90000;
    font->put_Name(MakeBstr("Arial").get());
    font->put_Size(size);
    font->put_Weight(FW_NORMAL);
    font->put_Italic(FALSE);
    font->put_Underline(FALSE);
    font->put_Strikethrough(FALSE);
    font->put_Charset(ANSI_CHARSET);
}

void LoadSignal(const CChartSignal& target, const KVLSignal& source, double startTime) {
    const bool isAnalog = source.type == KVLSignal::kAnalog;
    if (isAnalog)
        target.SetType(ChartSignalType::Sampled);
    target.ClearAll();
    target.SetName(source.name);
    target.SetYUnit("");

    const std::size_t count = source.times.size();
    // Binary samples are set one at a time, while analog ones go over in a single array. An analog
    // signal without samples stays cleared, and no empty array is made for it.
    if (!isAnalog) {
        for (std::size_t sample = 0; sample < count; ++sample)
            target.SetValue(source.times[sample] - startTime, source.values[sample]);
    } else if (count > 0) {
        // One row for each sample: column 0 takes the time since the start, column 1 the value.
        const Variant table = MakeArray(VT_R8, {count, 2});
        const auto columns = CArrayView<double>::Of(table).value();
        std::ranges::transform(source.times, columns.Column(0).begin(), [&](double time) { return time - startTime; });
        std::copy_n(source.values.begin(), count, columns.Column(1).begin());
        target.SetValueArray(0, table);
    }
}

void LoadDiagram(const CChartDiagram& diagram, const SignalGroup& group, double startTime) {
    // The group must not be empty. Groups() creates a group together with its first signal, and as
    // all its signals share one type, the first speaks for the rest.
    const bool isAnalog = group.front()->type == KVLSignal::kAnalog;
    const int count = std::min(CountOf(group), SHRT_MAX);
    diagram.SetName(group.front()->group);
    diagram.SetType(isAnalog ? ChartDiagramType::Time : ChartDiagramType::Binary);
    diagram.SetNumSignals(count);
    for (int index = 0; index < count; ++index)
        LoadSignal(diagram.Signals(index), *group[index], startTime);

    diagram.SetLegend(isAnalog && count > 1);
    if (isAnalog) {
        diagram.SetMinimumHeight(kAnalogHeight);
        diagram.SetRelativeSize(kAnalogHeight);
        diagram.SetEnableXAxis(true);
        diagram.SetNumYAxis(1);
        // The page gives no units, and a new axis would call every value a voltage.
        diagram.YAxis(0).SetName("");
        diagram.YAxis(0).SetUnit("");
    } else {
        diagram.SetBinaryAutoscale(true);
    }
}

// The limit itself still fits: 100 and -100 stay inside, 100.5 leaves. NaN compares false and so
// does not trigger a rescale.
bool LeavesDefaultRange(const KVLSignal& signal) {
    return signal.type == KVLSignal::kAnalog &&
           std::ranges::any_of(signal.values, [](double value) { return std::abs(value) > kDefaultYLimit; });
}

}  // namespace

void CSignalView::OnChartCreated() {
    const CZYNChart& chart = GetChart();
    for (const ComPtr<IFont>& font : {chart.GetFont(), chart.GetAxisFont(), chart.GetCaptionFont()})
        MakePlainArial(font);
    chart.SetCursorBarEnabled(false);
    chart.SetCursorEnabled(0, false);
    chart.SetCursorEnabled(1, false);
    BuildChart();
}

void CSignalView::BuildChart() {
    const CZYNChart& chart = GetChart();
    // Without a chart there is nothing to fill; OnChartCreated builds it from the store later.
    if (!chart)
        return;
    chart.SetXMin(0);
    chart.SetXMax(m_store.GetXMax() - m_store.GetXMin());

    const std::vector<SignalGroup> groups = m_store.Groups();
    // Groups beyond SHRT_MAX are left out, as are signals beyond it within a group.
    const int count = std::min(CountOf(groups), SHRT_MAX);
    chart.SetNumDiagrams(count);
    for (int index = 0; index < count; ++index)
        LoadDiagram(chart.Diagram(index), groups[index], m_store.GetXMin());

    chart.RezoomXAxis();
    // The next point would undo the user's own zoom, so a curve off the scale could never be watched.
    if (std::ranges::any_of(m_store.Signals(), [](const auto& signal) { return LeavesDefaultRange(*signal); }))
        chart.RezoomYAxis();
    InvalidateChart(false);
}
