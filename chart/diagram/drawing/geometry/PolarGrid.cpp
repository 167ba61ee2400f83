/*
 * Turns a step and an angle into boxes of circles and clipped line segments, ready for a device to
 * draw. MakePolarGrid runs one builder that first adds the circles, then the radial lines, and
 * finally moves the collected grid out. Geometry is worked out in axis values around the origin
 * and mapped to pixels last, so circles become ellipses where the two axes differ in scale.
 */
#include "chart/diagram/drawing/geometry/PolarGrid.h"

#include <numbers>

#include "chart/diagram/drawing/geometry/Clipping.h"

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;
/// What the coordinates of every device and metafile can hold.
constexpr double kMaxCoordinate = 32000;
constexpr int kChordsPerArc = 180;

class CPolarGridBuilder {
public:
    CPolarGridBuilder(const PlotMapping& mapping, ValuePoint origin)
        : m_mapping(mapping), m_origin(origin), m_x(mapping.x.GetRange()), m_y(mapping.y.GetRange()) {}

    void AddCircles(double step);
    void AddRadialLines(double angle);
    PolarGrid Take() { return std::move(m_grid); }

private:
    void AddCircle(double radius);
    void AddLine(PlotPoint from, PlotPoint to);
    ValueRange VisibleRadii() const;
    ValueRange VisibleAngles() const;
    PlotPoint PixelAt(double radius, double angle) const {
        return m_mapping.ToPixel({m_origin.x + radius * std::cos(angle), m_origin.y + radius * std::sin(angle)});
    }

    const PlotMapping& m_mapping;
    ValuePoint m_origin;
    ValueRange m_x;
    ValueRange m_y;
    PolarGrid m_grid;
};

void CPolarGridBuilder::AddCircles(double step) {
    const CRect& plot = m_mapping.plot;
    const PlotPoint oneStep = m_mapping.ToPixel({m_x.min + step, m_y.min + step});
    // The comparison is negated so that a NaN step returns as well as a zero or negative one,
    // before anything is divided by it.
    if (!(oneStep.x - plot.left >= 1 && oneStep.y - plot.bottom >= 1))
        return;
    const ValueRange radii = VisibleRadii();
    // With a step of 10 and radii from 25 to 47 this starts at 2 and counts 4 - 2 + 1 = 3 circles:
    // 20, 30 and 40. Multiple 0 is left out, as it would have no extent.
    const double first = std::max(std::trunc(radii.min / step), 1.0);
    // Rounding must not make more of them than the plot has pixels to cross.
    const int count = std::min(Saturate(std::trunc(radii.max / step) - first + 1),
                               AddCoordinates(plot.Width(), plot.Normalized().Height()));
    for (int index = 0; index < count; ++index)
        AddCircle((first + index) * step);
}

void CPolarGridBuilder::AddCircle(double radius) {
    const PlotPoint low = m_mapping.ToPixel({m_origin.x - radius, m_origin.y - radius});
    const PlotPoint high = m_mapping.ToPixel({m_origin.x + radius, m_origin.y + radius});
    if (std::max({-low.x, -low.y, high.x, high.y}) <= kMaxCoordinate) {
        const CRect box = {RoundToInt(low.x), RoundToInt(low.y), RoundToInt(high.x), RoundToInt(high.y)};
        if (box.Intersects(m_mapping.plot.Normalized()))
            m_grid.circles.push_back(box);
        return;
    }

    // The chords are spread over the visible angles alone, so they get finer when the origin lies
    // outside the plot; a full turn gives chords of 2 degrees.
    const ValueRange angles = VisibleAngles();
    const double chord = (angles.max - angles.min) / kChordsPerArc;
    for (int index = 0; index < kChordsPerArc; ++index)
        AddLine(PixelAt(radius, angles.min + index * chord), PixelAt(radius, angles.min + (index + 1) * chord));
}

void CPolarGridBuilder::AddRadialLines(double angle) {
    if (!(angle > 0))
        return;
    // With the origin at zero, a corner is at most sqrt(2) times the largest limit away, so 1.5
    // reaches past it and AddLine cuts off the rest.
    const double length = 1.5 * std::max({m_x.max, -m_x.min, m_y.max, -m_y.min});
    // At least one degree apart, so at most 360 lines. The sum itself stays unrounded: an angle of
    // 22.5 gives a line at 23 degrees and later one at 68, not 69.
    for (double exact = 0; exact < 360; exact += std::max(angle, 1.0)) {
        if (const int degrees = Saturate(exact + 0.5); degrees % 90 != 0)
            AddLine(m_mapping.ToPixel(m_origin), PixelAt(length, degrees * kFullTurn / 360));
    }
}

void CPolarGridBuilder::AddLine(PlotPoint from, PlotPoint to) {
    const CRect& plot = m_mapping.plot;
    if (const auto visible = ClipSegment({from, to}, plot))
        m_grid.lines.push_back({RoundClampPoint(visible->from, plot), RoundClampPoint(visible->to, plot)});
}

/// The distances from the origin to the nearest and the farthest visible point.
ValueRange CPolarGridBuilder::VisibleRadii() const {
    const auto nearest = [](ValueRange range, double at) { return std::max({range.min - at, at - range.max, 0.0}); };
    const auto farthest = [](ValueRange range, double at) { return std::max(at - range.min, range.max - at); };
    return {std::hypot(nearest(m_x, m_origin.x), nearest(m_y, m_origin.y)),
            std::hypot(farthest(m_x, m_origin.x), farthest(m_y, m_origin.y))};
}

/// The directions in which the origin sees the plot.
ValueRange CPolarGridBuilder::VisibleAngles() const {
    if (m_x.Contains(m_origin.x) && m_y.Contains(m_origin.y))
        return {0, kFullTurn};
    const auto directionOf = [&](double x, double y) { return std::atan2(y - m_origin.y, x - m_origin.x); };
    const double middle = directionOf((m_x.min + m_x.max) / 2, (m_y.min + m_y.max) / 2);
    ValueRange angles;
    // Corners are measured from the middle within half a turn, so the jump in atan2 does not tear
    // them apart: 170 and -170 degrees around a middle of 180 give 170 to 190.
    for (const double x : {m_x.min, m_x.max}) {
        for (const double y : {m_y.min, m_y.max})
            angles.Include(middle + std::remainder(directionOf(x, y) - middle, kFullTurn));
    }
    return angles;
}

}  // namespace

PolarGrid MakePolarGrid(const PlotMapping& mapping, ValuePoint origin, double step, double angle) {
    CPolarGridBuilder builder(mapping, origin);
    builder.AddCircles(step);
    builder.AddRadialLines(angle);
    return builder.Take();
}
