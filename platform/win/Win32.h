#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/base/Geometry.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

/// The module that the calling code is linked into.
inline HINSTANCE ThisModule() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

constexpr POINT ToWin(CPoint point) {
    return {point.x, point.y};
}
constexpr SIZE ToWin(CSize size) {
    return {size.cx, size.cy};
}
constexpr RECT ToWin(const CRect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

constexpr CPoint FromWin(POINT point) {
    return {point.x, point.y};
}
constexpr CSize FromWin(SIZE size) {
    return {size.cx, size.cy};
}
constexpr CRect FromWin(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

/// The position that a mouse message carries.
constexpr CPoint PointFromParam(LPARAM param) {
    return {static_cast<short>(LOWORD(param)), static_cast<short>(HIWORD(param))};
}

inline bool IsKeyDown(int virtualKey) {
    return GetKeyState(virtualKey) < 0;
}

/// In screen coordinates.
CPoint GetPointerPosition();

/// Between the ANSI code page and UTF-16.
std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);
