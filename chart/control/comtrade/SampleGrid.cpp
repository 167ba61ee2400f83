#include "chart/control/comtrade/SampleGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

CSampleGrid::CSampleGrid(const ComtradeConfig& config) {
    const std::vector<double> ends = config.SectionEnds();
    for (std::size_t i = 0; i < ends.size(); ++i) {
        m_sections.push_back({.begin = i == 0 ? -config.TriggerOffset() : ends[i - 1],
                              .end = ends[i],
                              .step = 1000 / config.rates[i].hertz,
                              .firstPoint = i == 0 ? 0 : config.rates[i - 1].endSample});
    }
}

double CSampleGrid::XOfPoint(double index) const {
    if (m_sections.empty())
        return std::numeric_limits<double>::infinity();
    const Section& section =
        *std::prev(std::ranges::upper_bound(m_sections.begin() + 1, m_sections.end(), index, {}, &Section::firstPoint));
    return section.begin + (index - section.firstPoint) * section.step;
}

std::optional<double> CSampleGrid::SkippedPoint(double previousX, double x) const {
    constexpr double kLongestRegularStep = 1.5;
    if (m_sections.empty() || NearestPoint(x) - NearestPoint(previousX) != 2)
        return std::nullopt;
    if (x - previousX >= kLongestRegularStep * std::max(SectionAt(previousX).step, SectionAt(x).step))
        return std::nullopt;
    return XOfPoint(NearestPoint(x) - 1);
}

const CSampleGrid::Section& CSampleGrid::SectionAt(double x) const {
    return *std::prev(std::ranges::upper_bound(m_sections.begin() + 1, m_sections.end(), x, {}, &Section::begin));
}

double CSampleGrid::NearestPoint(double x) const {
    const Section& section = SectionAt(x);
    return section.firstPoint + std::floor((x - section.begin) / section.step + 0.5);
}
