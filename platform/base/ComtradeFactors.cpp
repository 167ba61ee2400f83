/*
 * Picks the raw range, factor and offset with which a channel is written, and checks the written
 * texts by the readers' own functions. ChooseScaling gets a factor from the span of the values and
 * leaves the offset to OffsetFor. Extreme or non-finite values are not caught there, so
 * IsReadableScaling has to be asked about the result.
 */
#include "platform/base/ComtradeFactors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/base/ComtradeRules.h"

namespace {

constexpr double kLargestDouble = std::numeric_limits<double>::max();

/// The largest factor beside the offset `b` that the readers accept, with room for the rounding of its text.
double LargestFactorBeside(double b) {
    constexpr double kRoomForRounding = 0.5;
    // Solves the condition of ReadableScale, |a| * 2^31 + |b| being finite, for a, and takes half
    // of it.
    return (kLargestDouble - std::abs(b)) / kLargestRawMagnitude * kRoomForRounding;
}

}  // namespace

RawRange SavedRawRange(bool is1997, bool binaryData) {
    if (is1997)
        return binaryData ? RawRange{-32767, 32767} : RawRange{-99999, 99998};
    return binaryData ? RawRange{0, 65534} : RawRange{-9998, 9998};
}

double OffsetFor(double smallest, double largest, RawRange raws, double a) {
    if (smallest == largest)
        return largest;
    // Halved before adding, so that two values near the largest double do not overflow.
    const double middle = largest / 2 + smallest / 2;
    const double rawMiddle = (static_cast<double>(raws.max) + raws.min) / 2;
    // For values from 0 to 100 on raws from 0 to 65534, a is 100 / 65534 and the offset 50 - 32767
    // * a, which is 0.
    return middle - rawMiddle * a;
}

ChannelScaling ChooseScaling(double smallest, double largest, RawRange raws) {
    const double steps = static_cast<double>(raws.max) - raws.min;
    if (smallest != largest) {
        // Halves, so that a span beyond the largest double still gives its factor.
        const double a = largest / steps - smallest / steps;
        return {a, OffsetFor(smallest, largest, raws, a)};
    }
    if (largest == 0)
        return {1, 0};
    // A constant 5 on raws from -32767 to 32767 gets 5 / 65534, about 0.0000763. The second bound
    // matters only for constants near the largest double.
    const double ownScale = std::min(std::abs(largest) / steps, LargestFactorBeside(largest));
    return {std::max(ownScale, std::numeric_limits<double>::min()), largest};
}

bool IsReadableScaling(std::string_view factorText, std::string_view offsetText, double unitFactor) {
    const std::optional<double> a = ScaleFactorOf(factorText);
    const std::optional<double> b = ScaleOffsetOf(offsetText);
    return a && b && ReadableScale(*a * unitFactor, *b * unitFactor);
}

bool FitsStampField(double stamp) {
    // NaN and infinities fail the comparison and do not fit.
    return std::abs(std::rint(stamp)) <= std::numeric_limits<std::int32_t>::max();
}
