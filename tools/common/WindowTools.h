#pragma once

#include <functional>
#include <string>

#include "platform/win/Wnd.h"

void PumpMessages();
/// False when the time ran out first.
[[nodiscard]] bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds = 20000);
void PumpFor(DWORD milliseconds);

/// The first descendant of a window class, at any depth.
CWindow FindDescendant(CWindow parent, std::string_view className);
/// The top-level windows of the calling thread.
std::vector<HWND> WindowsOfThread();

/// The text of a message box.
std::string MessageText(CWindow box);
/// Whether a dialog is ready for the user: visible, and a message box's text is set. A message box with no text is
/// never ready.
bool IsCompleteBox(CWindow box);
