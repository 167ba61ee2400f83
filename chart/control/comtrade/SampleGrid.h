#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "chart/control/comtrade/ComtradeConfig.h"

/// The points at which the rates of a record put its samples, in milliseconds from the trigger. They are numbered from
/// 0 through all sections, and go on behind the last. The first point lies at the start of the record, and each one
/// after it a step of its own section's rate after the one before. A section's part of a signal begins at the last
/// point of the section before, so that neighbouring parts share that point.
class CSampleGrid {
public:
    struct Section {
        double begin = 0;
        double end = 0;
        double step = 0;
        std::int64_t firstPoint = 0;  ///< The first point that the section's rate places.
        std::int64_t origin = 0;      ///< The point at `begin`.
    };

    explicit CSampleGrid(const ComtradeConfig& config);

    /// None for a record without rates. A rate that places no point after the one before, such as that of a first
    /// section of one sample, needs no section of its own.
    std::span<const Section> Sections() const { return m_sections; }
    /// The point at the end of the last section; -1 without sections.
    std::int64_t LastPoint() const { return m_lastPoint; }
    /// Infinite without sections.
    double XOfPoint(std::int64_t index) const;

private:
    std::vector<Section> m_sections;
    std::int64_t m_lastPoint = -1;
};
