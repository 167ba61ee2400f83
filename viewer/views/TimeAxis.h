#pragma once

#include <optional>

#include "viewer/model/Record.h"

/// Where a record lies on the chart's X axis.
struct TimeAxis {
    bool isCalendar = false;  ///< X is seconds since 1970; otherwise seconds since the trigger.
    double offset = 0;        ///< From the record's times to X.
    ValueRange range = {0, 100};

    static TimeAxis Of(const CRecord& record) {
        if (record.GetSignalCount() == 0)
            return {};
        const auto start = record.GetSampleRate() < 1 ? record.GetTimeStamp(kStartStamp) : std::nullopt;
        const double offset = start ? static_cast<double>(*start) : record.GetOffset();
        double first = 0;
        double last = 1;
        if (record.GetSampleNumber() > 0)
            record.GetDefinitionIntervall(first, last);
        return {start.has_value(), offset, {first + offset, last + offset}};
    }

    /// None outside the range. An end that is missed only by the rounding of the record's times counts as hit.
    std::optional<double> Within(double x) const {
        constexpr double kRounding = 1e-9;
        const double nearest = std::min(std::max(x, range.minimum), range.maximum);
        return std::abs(x - nearest) <= kRounding ? std::optional(nearest) : std::nullopt;
    }
};
