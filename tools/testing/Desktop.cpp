/*
 * Drives real windows from a test: it shows a window, sends it mouse and key messages, and answers
 * popups that open while the calling code sits in a modal loop. Clicks and drags are built from
 * SendMouse, one message after the other. The popup watchers form a chain that starts at
 * g_watcher, and thread timers make them look for new windows. The rest saves pictures and prints
 * geometry for test messages.
 */
#include "tools/testing/Desktop.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/win/Resources.h"

namespace {

// Newest living watcher, linked to the older ones through m_outer. Watchers must end in the
// reverse order of their start, or the chain breaks.
PopupWatcher* g_watcher = nullptr;

}  // namespace

TestWindow::TestWindow(CSize size) {
    Create({.className = RegisterWindowClass("VeldaTestWindow", CS_DBLCLKS, GetSysColorBrush(COLOR_BTNFACE)),
            .style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
            .rect = CRect::FromSize({}, size)});
    SetForegroundWindow(Handle());
    PumpMessages();
}

ScopedKeys::ScopedKeys(std::initializer_list<int> virtualKeys) {
    GetKeyboardState(m_saved.data());
    auto state = m_saved;
    // The high bit of a key's byte means that the key is down.
    for (const int key : virtualKeys)
        state.at(key) |= 0x80;
    SetKeyboardState(state.data());
}

void SendMouse(CWindow window, UINT message, CPoint point, WPARAM buttons) {
    const CPoint onScreen = window.ToScreen(point);
    // The pointer moves first, so that a handler which asks for the cursor position finds the
    // point of the message.
    SetCursorPos(onScreen.x, onScreen.y);
    const WPARAM keys = (IsKeyDown(VK_SHIFT) ? MK_SHIFT : 0) | (IsKeyDown(VK_CONTROL) ? MK_CONTROL : 0);
    window.Send(message, buttons | keys, MAKELPARAM(point.x, point.y));
}

void Click(CWindow window, CPoint point) {
    SendMouse(window, WM_LBUTTONDOWN, point, MK_LBUTTON);
    SendMouse(window, WM_LBUTTONUP, point);
}

void Drag(CWindow window, CPoint from, CPoint to) {
    SendMouse(window, WM_LBUTTONDOWN, from, MK_LBUTTON);
    SendMouse(window, WM_MOUSEMOVE, CRect::FromCorners(from, to).Center(), MK_LBUTTON);
    SendMouse(window, WM_MOUSEMOVE, to, MK_LBUTTON);
    SendMouse(window, WM_LBUTTONUP, to);
}

void PressKey(CWindow window, int virtualKey) {
    window.Send(WM_KEYDOWN, virtualKey, 1);
    // The high word is 0x4000 | 0x8000 = 0xC000: the key was down before and is now released.
    window.Send(WM_KEYUP, virtualKey, MAKELPARAM(1, KF_REPEAT | KF_UP));
}

void PostCommand(CWindow window, int id) {
    // Posted, so that the caller goes on before the command runs; a command that opens a modal
    // dialog would otherwise hold it here.
    PostMessageA(window.Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(window.Item(id).Handle()));
}

// A timer without a window belongs to the thread, so a modal loop that dispatches messages also
// runs Poll, about every 20 ms.
PopupWatcher::PopupWatcher(std::function<void(CWindow)> handler, const char* className)
    : m_handler(std::move(handler)),
      m_className(className),
      m_outer(std::exchange(g_watcher, this)),
      m_timer(SetTimer(nullptr, 0, 20, Poll)) {}

PopupWatcher::~PopupWatcher() {
    KillTimer(nullptr, m_timer);
    g_watcher = m_outer;
}

void CALLBACK PopupWatcher::Poll(HWND, UINT, UINT_PTR, DWORD) {
    for (const HWND window : WindowsOfThread()) {
        PopupWatcher* chosen = nullptr;
        bool seen = false;
        // From newest to oldest, the first watcher with a matching class gets the window, so a
        // menu watcher inside a dialog watcher leaves dialogs to the outer one.
        for (PopupWatcher* watcher = g_watcher; watcher; watcher = watcher->m_outer) {
            seen = seen || watcher->m_seen.contains(window);
            if (!chosen && CWindow(window).HasClass(watcher->m_className))
                chosen = watcher;
        }
        if (chosen && !seen && IsCompleteBox(CWindow(window))) {
            // Noted before the handler runs: if that pumps messages, the timer comes back in here
            // and would handle the same popup again.
            chosen->m_seen.insert(window);
            ++chosen->m_count;
            chosen->m_handler(CWindow(window));
        }
    }
}

std::string SnapshotFolder() {
    std::string folder = GetModuleFolder() + "snapshots\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

void SaveSnapshot(const CPicture& picture, const std::string& name) {
    EXPECT_TRUE(picture.SavePng(SnapshotFolder() + name + ".png"));
}

std::ostream& operator<<(std::ostream& out, CPoint point) {
    return out << '(' << point.x << ", " << point.y << ')';
}

std::ostream& operator<<(std::ostream& out, CSize size) {
    return out << size.cx << " x " << size.cy;
}

std::ostream& operator<<(std::ostream& out, const CRect& rect) {
    return out << rect.TopLeft() << " to " << rect.BottomRight();
}
