#pragma once

#include <algorithm>
#include <cmath>

struct ValueRange {
    double minimum = 0;
    double maximum = 0;

    bool operator==(const ValueRange&) const = default;

    /// An end that no axis can show, infinite or no number as a primary value beyond the largest double is, is left
    /// out, so that it cannot take the other curves of the unit out of sight.
    void Widen(const ValueRange& other) {
        if (std::isfinite(other.minimum))
            minimum = std::min(minimum, other.minimum);
        if (std::isfinite(other.maximum))
            maximum = std::max(maximum, other.maximum);
    }
};

/// The values of one or more signals, on both sides of the instrument transformer.
struct SignalRange {
    ValueRange primary;
    ValueRange secondary;

    bool operator==(const SignalRange&) const = default;

    ValueRange& Side(bool primarySide) { return primarySide ? primary : secondary; }
    const ValueRange& Side(bool primarySide) const { return primarySide ? primary : secondary; }

    void Widen(const SignalRange& other) {
        primary.Widen(other.primary);
        secondary.Widen(other.secondary);
    }
};
