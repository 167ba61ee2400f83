#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/base/Numeric.h"

// Coordinates can come from saturated conversions of any double, so their sums and differences saturate too.

constexpr int AddCoordinates(int a, int b) {
    return Saturate(std::int64_t{a} + b);
}

constexpr int SubtractCoordinates(int a, int b) {
    return Saturate(std::int64_t{a} - b);
}

struct CSize {
    int cx = 0;
    int cy = 0;

    bool operator==(const CSize&) const = default;
};

struct CPoint {
    int x = 0;
    int y = 0;

    bool operator==(const CPoint&) const = default;
    constexpr CPoint operator+(CSize by) const { return {AddCoordinates(x, by.cx), AddCoordinates(y, by.cy)}; }
    constexpr CSize operator-(CPoint from) const {
        return {SubtractCoordinates(x, from.x), SubtractCoordinates(y, from.y)};
    }
};

/// Where y points up, top is greater than bottom and the height is negative. The tests and set operations below
/// expect normalised rectangles, whose right and bottom edges lie outside.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr CRect FromCorners(CPoint a, CPoint b) { return {a.x, a.y, b.x, b.y}; }
    static constexpr CRect FromSize(CPoint origin, CSize size) { return FromCorners(origin, origin + size); }

    bool operator==(const CRect&) const = default;

    constexpr int Width() const { return SubtractCoordinates(right, left); }
    constexpr int Height() const { return SubtractCoordinates(bottom, top); }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    constexpr CPoint Center() const {
        return {Saturate((std::int64_t{left} + right) / 2), Saturate((std::int64_t{top} + bottom) / 2)};
    }

    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    constexpr bool Intersects(const CRect& other) const { return !Intersection(other).IsEmpty(); }

    [[nodiscard]] constexpr CRect Normalized() const {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }
    [[nodiscard]] constexpr CRect Moved(int dx, int dy) const {
        return FromCorners(TopLeft() + CSize{dx, dy}, BottomRight() + CSize{dx, dy});
    }
    [[nodiscard]] constexpr CRect Inflated(int dx, int dy) const {
        return {SubtractCoordinates(left, dx), SubtractCoordinates(top, dy), AddCoordinates(right, dx),
                AddCoordinates(bottom, dy)};
    }
    /// All zero when the two do not overlap.
    [[nodiscard]] constexpr CRect Intersection(const CRect& other) const {
        const CRect common{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                           std::min(bottom, other.bottom)};
        return common.IsEmpty() ? CRect{} : common;
    }
    /// The smallest rectangle around both; an empty one does not count.
    [[nodiscard]] constexpr CRect Union(const CRect& other) const {
        if (IsEmpty() || other.IsEmpty())
            return IsEmpty() ? other : *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
};
