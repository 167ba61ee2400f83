#pragma once

#include <array>
#include <optional>

#include "platform/win/Win32.h"

// The styles of a control bar. They share a word with its window styles.
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x4;  ///< The user can size the bar while it floats.
constexpr DWORD CBRS_TOOLTIPS = 0x10;
constexpr DWORD CBRS_BORDER_LEFT = 0x100;
constexpr DWORD CBRS_BORDER_TOP = 0x200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x800;
constexpr DWORD CBRS_BORDER_ANY = 0xF00;
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_ALL = 0x40FFFF;

/// The values are the ids of the dock bars.
enum class DockSide { Top = 59419, Left, Right, Bottom };

/// In the order of the layout: the horizontal sides get the corners.
constexpr std::array kDockSides{DockSide::Top, DockSide::Bottom, DockSide::Left, DockSide::Right};

constexpr bool IsHorizontal(DockSide side) {
    return side == DockSide::Top || side == DockSide::Bottom;
}

constexpr DockSide Opposite(DockSide side) {
    if (IsHorizontal(side))
        return side == DockSide::Top ? DockSide::Bottom : DockSide::Top;
    return side == DockSide::Left ? DockSide::Right : DockSide::Left;
}

constexpr DWORD AlignmentOf(DockSide side) {
    if (IsHorizontal(side))
        return side == DockSide::Top ? CBRS_ALIGN_TOP : CBRS_ALIGN_BOTTOM;
    return side == DockSide::Left ? CBRS_ALIGN_LEFT : CBRS_ALIGN_RIGHT;
}

constexpr DWORD BorderOf(DockSide side) {
    return AlignmentOf(side) / CBRS_ALIGN_LEFT * CBRS_BORDER_LEFT;
}

/// The first side among the alignment bits of a style.
constexpr std::optional<DockSide> SideOf(DWORD style) {
    for (const DockSide side : kDockSides) {
        if (style & AlignmentOf(side))
            return side;
    }
    return std::nullopt;
}

/// Cuts a strip off one side of the rectangle and returns it. It is as thick as `size`, or as the rectangle allows.
constexpr CRect TakeStrip(CRect& rect, DockSide side, CSize size) {
    const int width = std::min(size.cx, rect.Width());
    const int height = std::min(size.cy, rect.Height());
    CRect strip = rect;
    if (side == DockSide::Top)
        rect.top = strip.bottom = rect.top + height;
    else if (side == DockSide::Bottom)
        rect.bottom = strip.top = rect.bottom - height;
    else if (side == DockSide::Left)
        rect.left = strip.right = rect.left + width;
    else
        rect.right = strip.left = rect.right - width;
    return strip;
}
