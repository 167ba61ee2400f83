#pragma once

#include <cstdint>

/// 0x00BBGGRR, as GDI takes it.
using Color = std::uint32_t;

constexpr Color MakeColor(int red, int green, int blue) {
    return static_cast<Color>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}

constexpr Color kBlack = MakeColor(0, 0, 0);
constexpr Color kWhite = MakeColor(255, 255, 255);

/// A colour as automation passes it: a Color, or 0x80000000 plus the index of a system colour.
enum class OleColor : std::uint32_t {};
