#pragma once

#include <cmath>
#include <limits>
#include <string_view>

/// The Y of an invalid sample.
constexpr double kInvalidValue = std::numeric_limits<double>::quiet_NaN();

struct ValuePoint {
    double x = 0;
    double y = 0;

    bool operator==(const ValuePoint&) const = default;
};

/// A closed interval. The default is empty and grows by Include. A value that no axis can show, NaN or an infinity,
/// is skipped, so that it cannot take the values beside it out of sight.
struct ValueRange {
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();

    bool operator==(const ValueRange&) const = default;

    bool IsEmpty() const { return !(min <= max); }
    bool Contains(double value) const { return value >= min && value <= max; }
    double Clamp(double value) const { return value < min ? min : value > max ? max : value; }

    void Include(double value) {
        if (std::isfinite(value))
            IncludeAny(value);
    }
    /// As Include, but an infinity counts: for loops that check their result once instead of every value.
    void IncludeAny(double value) { Include({value, value}); }
    void Include(const ValueRange& other) {
        min = other.min < min ? other.min : min;
        max = other.max > max ? other.max : max;
    }

    [[nodiscard]] ValueRange Scaled(double factor) const {
        if (IsEmpty())
            return {};
        return factor > 0 ? ValueRange{min * factor, max * factor} : ValueRange{max * factor, min * factor};
    }
};

struct BinaryPoint {
    double x = 0;
    short value = 0;
};

/// The text lives until the signal changes.
struct StatePoint {
    double x = 0;
    int marker = 0;
    std::string_view text;
};

/// The text lives until the signal changes.
struct BarPoint {
    int index = -1;
    double value = 0;
    std::string_view text;
};

/// The point that the two references of a signal give at the parameter t.
struct XYPoint {
    double t = 0;
    double x = 0;
    double y = 0;
};

/// The answer of a lookup or an iterator. It is used like std::optional, but a miss has a value too: zero, or the
/// stand-in that the operation names.
template <class T>
struct Fetched {
    T value{};
    bool found = false;

    explicit operator bool() const { return found; }
    const T& operator*() const { return value; }
    const T* operator->() const { return &value; }
};

template <class T>
Fetched<T> Found(T value) {
    return {value, true};
}

template <class T>
Fetched<T> Missed(T standIn) {
    return {standIn, false};
}
