#pragma once

#include "chart/objects/Values.h"
#include "chart/objects/axis/AxisScale.h"
#include "platform/base/Geometry.h"

/// A position in logical units before rounding. It may lie far outside any device.
struct PlotPoint {
    double x = 0;
    double y = 0;

    bool operator==(const PlotPoint&) const = default;
};

/// Places values as AxisScale does, but without rounding, and cheaply enough for long runs of samples.
class CAxisMapping {
public:
    /// Values are multiplied by `unitFactor` to give values of the axis.
    CAxisMapping(const AxisScale& scale, int first, int last, double unitFactor = 1);

    bool IsLogarithmic() const { return m_scale.logarithmic; }
    ValueRange GetRange() const { return {m_scale.min, m_scale.max}; }

    /// NaN for an invalid value; otherwise finite, and small enough to be multiplied with its like.
    double ToPixel(double value) const {
        constexpr double kFarthest = 1e100;
        return std::clamp((Linearize(value * m_unitFactor) - m_start) / m_span * m_pixels + m_first, -kFarthest,
                          kFarthest);
    }
    /// For a linear axis.
    double ToValue(double pixel) const { return ((pixel - m_first) / m_pixels * m_span + m_start) / m_unitFactor; }

private:
    double Linearize(double value) const { return m_scale.logarithmic ? LogMagnitude(value) : value; }

    AxisScale m_scale;
    double m_unitFactor;
    double m_first;
    double m_pixels;
    double m_start;
    double m_span;
};

/// Places the values of one signal on a plot, whose top is greater than its bottom.
struct PlotMapping {
    PlotMapping(const CRect& plot, const AxisScale& xScale, const AxisScale& yScale, double unitFactor = 1)
        : plot(plot), x(xScale, plot.left, plot.right), y(yScale, plot.bottom, plot.top, unitFactor) {}

    PlotPoint ToPixel(ValuePoint value) const { return {x.ToPixel(value.x), y.ToPixel(value.y)}; }

    CRect plot;
    CAxisMapping x;
    CAxisMapping y;
};
