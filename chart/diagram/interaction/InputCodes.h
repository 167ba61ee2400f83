#pragma once

#include <cstdint>

/// The buttons and modifier keys that are down, as mouse messages report them.
using KeyFlags = std::uint32_t;

constexpr KeyFlags kLeftButton = 0x01;
constexpr KeyFlags kRightButton = 0x02;
constexpr KeyFlags kShiftKey = 0x04;
constexpr KeyFlags kControlKey = 0x08;

/// A virtual key code; those that a diagram acts on have names.
enum class Key { Space = 32, Left = 37, Up = 38, Right = 39, Down = 40 };

/// What the keys move. Tab can step beyond Caret; such values act like None.
enum class KeyboardMode { None = -1, Cursor1 = 0, Cursor2 = 1, Caret = 2 };

// Hit tests, the caret and the selection name an item of a diagram: the index of a shown signal, or one of these.
constexpr int kNoItem = -2;
constexpr int kWholeDiagram = -1;
