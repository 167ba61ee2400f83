/*
 * Shared helpers for signal tests: they build signals of a given type, read them back as points
 * and compare or print the results. The builders set the type or grid first and add the values
 * afterwards, and PointsOf then walks the signal from its start. RecordingOwner can be passed as
 * the control and collects the redraw requests a test wants to check.
 */
#pragma once

#include <gmock/gmock.h>

#include <ostream>
#include <vector>

#include "chart/objects/signal/QZSignal.h"

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// GoogleTest finds this overload through the argument's namespace and uses it in failure messages.
inline void PrintTo(const ValuePoint& point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}

inline void PrintTo(const ValueRange& range, std::ostream* out) {
    *out << range.min << ".." << range.max;
}

/// Remembers what the objects ask of their control.
struct RecordingOwner final : IChartOwner {
    // The highest level raised since the last TakeLevel, so a weaker request cannot hide a
    // stronger one.
    Redraw level = Redraw::None;
    ValueRange strip;
    bool invalidated = false;

    void SetRedrawLevel(Redraw raised) override { level = std::max(level, raised); }
    void AddDirtyXRange(double from, double to) override { strip.Include({from, to}); }
    void InvalidateDirtyXRange() override {}
    void InvalidateWindow() override { invalidated = true; }
    // The divisors differ so that exchanged axes show up: 100 by 100 becomes 10 by 5.
    std::optional<CSize> HimetricToLogical(CSize size) const override { return CSize{size.cx / 10, size.cy / 20}; }

    // Taking also resets, so the next answer covers just the calls made in between.
    Redraw TakeLevel() { return std::exchange(level, Redraw::None); }
    ValueRange TakeStrip() { return std::exchange(strip, {}); }
};

inline Owned<CQZSignal> MakeSignal(SignalType type, IChartOwner* owner = nullptr) {
    auto signal = MakeOwned<CQZSignal>(owner);
    signal->SetType(type);
    return signal;
}

inline Owned<CQZSignal> MakeSampled(const std::vector<ValuePoint>& points, IChartOwner* owner = nullptr) {
    auto signal = MakeSignal(SignalType::Sampled, owner);
    for (const ValuePoint& point : points)
        signal->SetValueAt(point.x, point.y);
    return signal;
}

struct GridSection {
    // An absolute x and not a length. The section starts at the end of the one before it, or at
    // `begin`.
    double end;
    double deltaX;
};

/// Equidistant parts, set up and filled as the viewer does it.
inline Owned<CQZSignal> MakeEquidistant(double begin, const std::vector<GridSection>& sections,
                                        const std::vector<double>& values) {
    auto signal = MakeOwned<CQZSignal>();
    signal->SetXBegin(begin);
    signal->SetNumSignalParts(static_cast<short>(sections.size()));
    // Setting an end also moves neighbouring ends that would be out of order. Rising ends, set
    // from first to last, keep the values given here.
    for (int i = 0; i < CountOf(sections); ++i) {
        signal->SetSigPartType(i, PartType::Equidistant);
        signal->SetSigPartXEnd(i, sections[i].end);
        signal->SetSigPartDeltaX(i, sections[i].deltaX);
    }
    // One array runs through all sections from `begin` on. An empty one leaves the grid for the
    // test to fill.
    signal->SetValueArray(begin, values);
    return signal;
}

inline std::vector<ValuePoint> PointsOf(CQZSignal& signal) {
    std::vector<ValuePoint> points;
    // Earlier lookups move the read position, so without this the list could start in the middle.
    // Afterwards the signal stands at its end.
    signal.Rewind();
    while (const auto point = signal.GetNextPoint())
        points.push_back(*point);
    return points;
}

inline auto ArePoints(const std::vector<ValuePoint>& points) {
    return testing::ElementsAreArray(points);
}

// A call in parentheses can be a macro argument, while the comma in a braced ValueRange would
// split it in two.
inline ValueRange Range(double min, double max) {
    return {min, max};
}
