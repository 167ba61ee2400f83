#pragma once

#include <functional>

#include "platform/win/Wnd.h"

void PumpMessages();
/// False when the time ran out first.
[[nodiscard]] bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds = 20000);
void PumpFor(DWORD milliseconds);

/// The first descendant of a window class, at any depth.
CWindow FindDescendant(CWindow parent, std::string_view className);
/// The top-level windows of the calling thread.
std::vector<HWND> WindowsOfThread();
