#pragma once

#include <span>
#include <vector>

/// At least two samples, at ascending times.
struct SampledCurve {
    std::span<const double> times;
    std::span<const double> values;
};

// The times asked for ascend. Those outside the curve give 0.

std::vector<double> ResampleLinearly(SampledCurve curve, std::span<const double> times);

/// Low-pass interpolation with a windowed sinc, cut off at half the coarser of the two rates. The window is one
/// period long, but at most ten steps.
std::vector<double> ResampleBandLimited(SampledCurve curve, std::span<const double> times, double period);

/// The span of the times divided by their number, of which there is at least one.
double MeanStep(std::span<const double> times);
