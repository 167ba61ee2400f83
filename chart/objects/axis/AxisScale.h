#pragma once

#include <algorithm>
#include <cmath>

// The bits of an axis' Type.
constexpr int kAxisTopOrRight = 0x01;
constexpr int kAxisAtOrigin = 0x02;
constexpr int kAxisBottomOrLeft = 0x04;
constexpr int kAxisSideMask = 0x07;
constexpr int kAxisLogarithmic = 0x20;
constexpr int kAxisDateTime = 0x100;      ///< Values times UserFactor are seconds since 1970 began in UTC.
constexpr int kAxisStandardTime = 0x200;  ///< Date/time ticks ignore daylight saving.

/// Where a value lies on a logarithmic axis: signs are ignored, and zero is merely very small.
inline double LogMagnitude(double value) {
    return std::log10(std::max(std::abs(value), 1e-30));
}

/// Places the values from min to max on the pixels from p1 to p2, which may run in either direction.
struct AxisScale {
    double min = 0;
    double max = 100;
    bool logarithmic = false;

    bool operator==(const AxisScale&) const = default;

    /// The nearest pixel, halves to even, saturated.
    int ValueToPixel(double value, int p1, int p2) const;
    /// An empty interval of pixels gives min.
    double PixelToValue(int pixel, int p1, int p2) const;
};
