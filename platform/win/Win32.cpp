#include "platform/win/Win32.h"

CPoint GetPointerPosition() {
    POINT point{};
    GetCursorPos(&point);
    return FromWin(point);
}

std::wstring Widen(std::string_view text) {
    std::wstring wide(MultiByteToWideChar(CP_ACP, 0, text.data(), CountOf(text), nullptr, 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), CountOf(text), wide.data(), CountOf(wide));
    return wide;
}

std::string Narrow(std::wstring_view text) {
    std::string narrow(WideCharToMultiByte(CP_ACP, 0, text.data(), CountOf(text), nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), CountOf(text), narrow.data(), CountOf(narrow), nullptr, nullptr);
    return narrow;
}
