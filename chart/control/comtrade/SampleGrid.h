#pragma once

#include <optional>
#include <span>
#include <vector>

#include "chart/control/comtrade/ComtradeConfig.h"

/// The points at which the rates of a record put its samples, in milliseconds from the trigger. They are numbered from
/// 0 through all sections, and go on behind the last.
class CSampleGrid {
public:
    struct Section {
        double begin = 0;
        double end = 0;
        double step = 0;
        int firstPoint = 0;
    };

    explicit CSampleGrid(const ComtradeConfig& config);

    /// None for a record without rates.
    std::span<const Section> Sections() const { return m_sections; }
    /// Infinite without sections.
    double XOfPoint(double index) const;
    /// The point that lies between two successive samples and is the nearest to neither, as happens now and then when
    /// the recorder's clock drifts against its rate. None when the samples are so far apart that one is missing.
    std::optional<double> SkippedPoint(double previousX, double x) const;

private:
    const Section& SectionAt(double x) const;
    double NearestPoint(double x) const;

    std::vector<Section> m_sections;
};
