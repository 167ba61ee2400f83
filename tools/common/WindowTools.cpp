/*
 * Keeps the calling thread's message queue moving while a test waits, and finds and reads the
 * windows that appear meanwhile. Waiting is built on PumpMessages, which returns once the queue is
 * empty or its limit is reached.
 */
#include "tools/common/WindowTools.h"

namespace {

constexpr int kMessageTextId = 0xFFFF;

}  // namespace

void PumpMessages() {
    constexpr int kMostMessages = 10000;  // Timers may never let the queue run empty.
    MSG message;
    for (int i = 0; i < kMostMessages && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// The condition is tested before the clock, so one that comes true during the last pump still
// counts.
bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (PumpMessages(); !done(); PumpMessages()) {
        if (GetTickCount64() > end)
            return false;
        // Wakes for a message, or after 10 ms for a condition that changes without one.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

void PumpFor(DWORD milliseconds) {
    // The condition never holds, so this runs until the time is over.
    std::ignore = PumpUntil([] { return false; }, milliseconds);
}

CWindow FindDescendant(CWindow parent, std::string_view className) {
    for (const CWindow window : parent.Descendants()) {
        if (window.HasClass(className))
            return window;
    }
    return CWindow();
}

std::vector<HWND> WindowsOfThread() {
    std::vector<HWND> windows;
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
            windows.push_back(window);
    }
    return windows;
}

std::string MessageText(CWindow box) {
    return box.Item(kMessageTextId).GetText();
}

bool IsCompleteBox(CWindow box) {
    if (!IsWindowVisible(box.Handle()))
        return false;
    const CWindow text = box.Item(kMessageTextId);
    // A dialog without the text item needs only to be visible.
    return !text.HasWindow() || !text.GetText().empty();
}
