#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/objects/axis/AxisScale.h"
#include "chart/objects/axis/LabelFormat.h"

/// Everything that the ticks of an axis depend on.
struct TickRequest {
    AxisScale scale;
    int type = 0;  ///< The axis' Type.
    double userFactor = 1;
    double displayFactor = 1;
    int divisions = 10;
    bool wholeNumbers = false;  ///< One tick for each whole number, as on the X axis of text points.
    int pixelSpan = 0;
    int labelDistance = 0;

    bool operator==(const TickRequest&) const = default;

    double Start() const { return scale.min * userFactor; }
    double End() const { return scale.max * userFactor; }
};

/// One candidate set of ticks, in axis units times UserFactor.
struct TickLevel {
    std::vector<double> values;       ///< Ascending.
    std::vector<std::string> labels;  ///< One for each value on a date/time axis, else none.
    bool excluded = false;            ///< Its step is too odd for grid lines, though good enough for labels.
};

/// The last numeric level that the search tried; not always the one that is shown.
struct TickRun {
    double first = 0;
    double step = 0;
    int count = 10;
};

struct Ticks {
    TickLevel marks;             ///< The ticks and grid lines.
    std::vector<bool> labelled;  ///< For each mark: whether it lies on the major level, which has room for labels.
    TickLevel dates;             ///< The coarse second level of a date/time axis.
};

struct TickResult {
    Ticks ticks;
    std::optional<TickRun> lastRun;
    LabelFormat format;
};

TickResult ComputeTicks(const TickRequest& request);
