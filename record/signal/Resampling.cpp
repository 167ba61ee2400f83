/*
 * Computes the values of a sampled curve at other times, either on straight lines between
 * neighbouring samples or with a windowed sinc filter that limits the bandwidth. Both methods move
 * through the curve in one forward pass, so the curve times and the target times must ascend.
 * Targets out of range yield 0.
 */
#include "record/signal/Resampling.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct SincFilter {
    double angularCutOff;
    double window;
    bool normalise;
};

/// The value at the time, from the samples from `first` to the end of the window.
double Filter(const SincFilter& filter, SampledCurve curve, std::size_t first, double time) {
    double sum = 0;
    double weights = 0;
    std::size_t index = first;
    do {
        // A sample at the very time is returned as it is, which also avoids dividing by a phase of
        // zero.
        const double distance = curve.times[index] - time;
        if (distance == 0)
            return curve.values[index];
        const double phase = filter.angularCutOff * distance;
        // The Hamming weight falls from 1 at the centre to 0.08 at half a window away.
        const double hamming = 0.54 + 0.46 * std::cos(2 * std::numbers::pi * distance / filter.window);
        const double weight = std::sin(phase) / phase * hamming;
        sum += curve.values[index] * weight;
        weights += weight;
    } while (++index < curve.times.size() && curve.times[index] - time <= filter.window / 2);
    return filter.normalise && weights != 0 ? sum / weights : sum;
}

}  // namespace

// The curve needs at least two samples, since each target reads a pair.
std::vector<double> ResampleLinearly(SampledCurve curve, std::span<const double> times) {
    std::vector<double> result(times.size());
    std::size_t index = 0;
    for (std::size_t target = 0; target < times.size(); ++target) {
        const double time = times[target];
        if (time < curve.times.front() || time > curve.times.back())
            continue;
        // Stops at the last pair, so that index + 1 stays valid.
        while (index + 2 < curve.times.size() && curve.times[index + 1] < time)
            ++index;
        const double t0 = curve.times[index];
        const double t1 = curve.times[index + 1];
        const double y0 = curve.values[index];
        const double y1 = curve.values[index + 1];
        // Between (1, 10) and (3, 20), time 2 gives 15. Two samples at the same time are averaged
        // instead of dividing by zero.
        result[target] = t1 == t0 ? (y0 + y1) / 2 : y0 + (time - t0) * (y1 - y0) / (t1 - t0);
    }
    return result;
}

std::vector<double> ResampleBandLimited(SampledCurve curve, std::span<const double> times, double period) {
    constexpr double kLongestWindow = 10;
    const double sourceStep = MeanStep(curve.times);
    // The coarser of the two grids sets the cut-off. For steps of 1 ms and 2 ms and a period of 20
    // ms, the window is 20 ms and the weights are normalised.
    const double step = std::max(sourceStep, MeanStep(times));
    // The weights add up to about step / sourceStep, so a coarser target always needs normalising.
    const SincFilter filter{std::numbers::pi / step, std::min(period, kLongestWindow * step),
                            period > kLongestWindow * step || step > sourceStep};
    const double reach = filter.window / 2;

    std::vector<double> result(times.size());
    std::size_t first = 0;
    for (std::size_t target = 0; target < times.size(); ++target) {
        const double time = times[target];
        if (time < curve.times.front() - reach || time > curve.times.back() + reach)
            continue;
        // Skips samples that lie before the window, but keeps the last one so that Filter has a
        // sample to read.
        while (first + 1 < curve.times.size() && time > curve.times[first] + reach)
            ++first;
        result[target] = Filter(filter, curve, first, time);
    }
    return result;
}

// The times must not be empty.
double MeanStep(std::span<const double> times) {
    return (times.back() - times.front()) / static_cast<double>(times.size());
}
