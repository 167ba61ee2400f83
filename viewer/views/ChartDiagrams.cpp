/*
 * Dresses the chart's diagrams and works out the ranges of their Y axes. SetUpDiagram chooses
 * size, axis title, legend and visibility by the kind of diagram and by whether the record is
 * sorted by physical quantity. CUnitRanges gathers one range per unit when it is built, for either
 * primary or secondary values, and AxisRange turns it into the ends of an axis.
 */
#include "viewer/views/ChartDiagrams.h"

#include <climits>
#include <limits>

namespace {

constexpr int kTenths = 10;
constexpr int kYAxisDivisions = 7;
constexpr double kMargin = 0.05;

// The comparison is exact: a unit such as "kV" gets the channel's own symbol.
std::string QuantityOf(const CChannelInfo& channel) {
    if (channel.unit == "V")
        return "U";
    return channel.unit == "A" ? "I" : channel.valueSymbol;
}

void SetUpYAxis(const CChartAxis& axis, const std::string& name, const std::string& unit) {
    if (unit == "\xB0" || unit == "%")
        axis.SetScaleUnit(false);
    axis.SetName(name);
    axis.SetUnit(unit);
    axis.SetShowGridLines(true);
    axis.SetDivisions(kYAxisDivisions);
}

}  // namespace

void SetUpDiagram(const CChartDiagram& target, const CSignalViewData::CDiagramData& description,
                  const CChannelInfo& channel, const CRecord& record) {
    const bool grouped = record.GetSignalViewData().GetSortMode() == SortMode::Physical;
    if (description.type == DiagramKind::Binary) {
        target.SetBinaryAutoscale(true);
    } else if (description.type == DiagramKind::Analog) {
        // The cap of 3276 keeps the height in tenths, at most 32760, within a 16-bit integer. A
        // negative height becomes 0.
        const int millimetres = std::clamp(record.GetDiagramHeight(!grouped), 0, SHRT_MAX / kTenths);
        target.SetMinimumHeight(millimetres * kTenths);
        target.SetRelativeSize(millimetres);
        target.SetEnableXAxis(true);
        target.SetNumYAxis(1);
    }
    // A diagram without a Y axis is skipped here; an analog one has just been given its axis.
    if (const CChartAxis axis = target.YAxis(0))
        SetUpYAxis(axis, grouped ? QuantityOf(channel) : description.name, channel.unit);

    target.SetName(description.name);
    target.SetLegend(grouped && description.type == DiagramKind::Analog);
    target.SetShadow(false);
    target.SetShowName(false);
    target.SetEnable(description.type == DiagramKind::State ? record.GetShowStatus() : description.shown);
}

CUnitRanges::CUnitRanges(const CSignalViewData& viewData, bool primary) {
    for (const auto& diagram : viewData.Diagrams()) {
        const ValueRange& range = diagram.range.Side(primary);
        // The first diagram of a unit enters its range, and later ones widen it: -5 to 5 and 0 to
        // 8 give -5 to 8.
        m_ranges.try_emplace(diagram.unit, range).first->second.Widen(range);
    }
}

ValueRange CUnitRanges::AxisRange(const std::string& unit) const {
    // Throws for a unit that none of the diagrams has.
    ValueRange range = m_ranges.at(unit);
    // A constant signal would give an axis of no height. A range of 5 to 5 becomes 4 to 6 and,
    // with the margin of 0.1, 3.9 to 6.1.
    if (range.minimum == range.maximum)
        range = {range.minimum - 1, range.maximum + 1};
    // Both ends within half the largest double, so that the axis' span is finite however large the values are.
    constexpr double kLargestEnd = std::numeric_limits<double>::max() / 2;
    // Each end is scaled before the subtraction, since maximum - minimum could overflow.
    const double margin = range.maximum * kMargin - range.minimum * kMargin;
    return {std::max(range.minimum - margin, -kLargestEnd), std::min(range.maximum + margin, kLargestEnd)};
}
