#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>

/// Truncates towards zero. Values beyond the type give its limits, and NaN gives 0.
template <std::integral Integer = int>
constexpr Integer Saturate(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    if (value > static_cast<double>(Limits::min()))
        return static_cast<Integer>(value);
    return value < 0 ? Limits::min() : 0;
}

/// Narrows an integer. Values beyond the type give its limits.
template <std::integral Integer = int, std::integral Source>
constexpr Integer Saturate(Source value) {
    using Limits = std::numeric_limits<Integer>;
    if (std::cmp_greater(value, Limits::max()))
        return Limits::max();
    return std::cmp_less(value, Limits::min()) ? Limits::min() : static_cast<Integer>(value);
}

/// The nearest integer, halves to even, saturated.
template <std::integral Integer = int>
Integer RoundToInt(double value) {
    return Saturate<Integer>(std::rint(value));
}

/// The number of elements, in the type that indexes have.
constexpr int CountOf(const auto& container) {
    return Saturate<int>(std::size(container));
}

constexpr bool IsValidIndex(const auto& container, std::integral auto index) {
    return std::cmp_greater_equal(index, 0) && std::cmp_less(index, std::size(container));
}
