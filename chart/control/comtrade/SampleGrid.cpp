/*
 * Turns the rates of a configuration into sections of evenly spaced points and places any point on
 * the time axis. The constructor appends sections with ascending first points, and XOfPoint needs
 * that order for its binary search.
 */
#include "chart/control/comtrade/SampleGrid.h"

#include <algorithm>
#include <limits>

CSampleGrid::CSampleGrid(const ComtradeConfig& config) {
    const std::vector<double> ends = config.SectionEnds();
    double begin = -config.TriggerOffset();
    std::int64_t origin = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const std::int64_t last = config.rates[i].endSample - 1;
        // With rates that end at samples 5 and 9, the first section covers points 0 to 4, and the
        // second has origin 4 and first point 5.
        if (last <= origin)
            continue;
        m_sections.push_back({.begin = begin,
                              .end = ends[i],
                              .step = 1000 / config.rates[i].hertz,
                              .firstPoint = m_sections.empty() ? 0 : origin + 1,
                              .origin = origin});
        begin = ends[i];
        origin = last;
    }
    // A record of one sample, or none, still gets an axis: one step of its first rate long.
    if (m_sections.empty() && !config.rates.empty()) {
        const double step = 1000 / config.rates.front().hertz;
        m_sections.push_back({.begin = begin, .end = begin + step, .step = step});
        origin = 1;
    }
    m_lastPoint = m_sections.empty() ? -1 : origin;
}

double CSampleGrid::XOfPoint(std::int64_t index) const {
    if (m_sections.empty())
        return std::numeric_limits<double>::infinity();
    // The search leaves out the first section, so a section before the result always exists, even
    // for a negative index.
    const Section& section =
        *std::prev(std::ranges::upper_bound(m_sections.begin() + 1, m_sections.end(), index, {}, &Section::firstPoint));
    return section.begin + static_cast<double>(index - section.origin) * section.step;
}
