#pragma once

#include <algorithm>

struct ValueRange {
    double minimum = 0;
    double maximum = 0;

    bool operator==(const ValueRange&) const = default;

    void Widen(const ValueRange& other) {
        minimum = std::min(minimum, other.minimum);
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
