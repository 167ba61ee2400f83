/*
 * Converts between axis values and pixels in both directions, linearly or by logarithm.
 */
#include "chart/objects/axis/AxisScale.h"

#include "platform/base/Numeric.h"

int AxisScale::ValueToPixel(double value, int p1, int p2) const {
    if (logarithmic && value == 0)
        return p1;
    const double share = logarithmic
                             ? (LogMagnitude(value) - LogMagnitude(min)) / (LogMagnitude(max) - LogMagnitude(min))
                             : (value - min) / (max - min);
    // With 0 to 100 on pixels 200 to 0, the value 25 gives 0.25 * -200 + 200 = 150. Doubles keep
    // p2 - p1 from overflowing.
    return RoundToInt(share * (static_cast<double>(p2) - p1) + p1);
}

double AxisScale::PixelToValue(int pixel, int p1, int p2) const {
    if (p1 == p2)
        return min;
    const double span = static_cast<double>(p2) - p1;
    const double distance = static_cast<double>(pixel) - p1;
    // The result is always positive, as signs are lost in the logarithm.
    if (logarithmic)
        return std::pow(10.0, (LogMagnitude(max) - LogMagnitude(min)) / span * distance + LogMagnitude(min));
    return (max - min) / span * distance + min;
}
