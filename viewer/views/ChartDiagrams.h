#pragma once

#include <map>
#include <string>

#include "viewer/frame/chart/ZYNChart.h"
#include "viewer/model/Record.h"

/// Gives a new chart diagram, which lists its signals already, the look and the axes of its description. The unit and
/// the quantity are those of `channel`.
void SetUpDiagram(const CChartDiagram& target, const CSignalViewData::CDiagramData& description,
                  const CChannelInfo& channel, const CRecord& record);

/// The ranges of the Y axes. Diagrams of one unit have the same, so that their curves can be compared by eye.
class CUnitRanges {
public:
    CUnitRanges(const CSignalViewData& viewData, bool primary);

    /// The range of one of the diagrams' units, with a margin.
    ValueRange AxisRange(const std::string& unit) const;

private:
    std::map<std::string, ValueRange> m_ranges;
};
