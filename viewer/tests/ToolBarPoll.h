#pragma once

#include "platform/win/Handles.h"
#include "tools/common/WindowTools.h"

namespace toolbar_poll {

inline thread_local HWND watched = nullptr;
inline thread_local int polls = 0;

/// Sees the timer messages of the watched window as they are taken from the queue.
inline LRESULT CALLBACK Note(int code, WPARAM removed, LPARAM message) {
    const MSG& taken = *reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && removed == PM_REMOVE && taken.message == WM_TIMER && taken.hwnd == watched)
        ++polls;
    return CallNextHookEx(nullptr, code, removed, message);
}

}  // namespace toolbar_poll

/// Until a window's timer message has been taken from the queue and handled since the call, and the windows have
/// painted what came before it, which the queue hands out first. False when the time ran out first.
[[nodiscard]] inline bool WaitForTimer(CWindow window) {
    toolbar_poll::watched = window.Handle();
    toolbar_poll::polls = 0;
    const Unique<HHOOK> hook(SetWindowsHookExA(WH_GETMESSAGE, toolbar_poll::Note, nullptr, GetCurrentThreadId()));
    // A message taken from the queue is handled in the same pass.
    return hook && PumpUntil([] { return toolbar_poll::polls > 0; });
}

/// Until a toolbar has polled its button states, which it does on a timer, since the call, and the windows have
/// painted what followed. False when the time ran out first.
[[nodiscard]] inline bool WaitForPoll(CWindow toolBar) {
    return WaitForTimer(toolBar);
}
