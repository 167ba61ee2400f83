#pragma once

#include <array>
#include <functional>
#include <ostream>
#include <set>

#include "tools/common/Picture.h"
#include "tools/common/WindowTools.h"

/// A visible window without a frame at the top left of the screen, in the foreground.
class TestWindow : public CWnd {
public:
    explicit TestWindow(CSize size = {800, 600});
};

/// Holds keys or mouse buttons down, as GetKeyState sees them.
class ScopedKeys {
public:
    ScopedKeys(std::initializer_list<int> virtualKeys);
    ~ScopedKeys() { SetKeyboardState(m_saved.data()); }

private:
    std::array<BYTE, 256> m_saved{};
};

/// Moves the pointer to a point of the client area and sends the message. Held Shift and Control keys join `buttons`.
void SendMouse(CWindow window, UINT message, CPoint point, WPARAM buttons = 0);
void Click(CWindow window, CPoint point);
void Drag(CWindow window, CPoint from, CPoint to);
void PressKey(CWindow window, int virtualKey);
/// Posts what a click on a dialog's button sends.
void PostCommand(CWindow window, int id);

/// Stands in for the user in modal loops: calls the handler once for every dialog or message box that this thread
/// shows, once it is visible and a message box's text is set. A watcher that starts later has the windows to itself
/// until it ends.
class PopupWatcher {
public:
    static constexpr char kDialogClass[] = "#32770";
    /// Such a window answers MN_GETHMENU; EndMenu closes it.
    static constexpr char kMenuClass[] = "#32768";

    explicit PopupWatcher(std::function<void(CWindow popup)> handler, const char* className = kDialogClass);
    ~PopupWatcher();

    int Count() const { return m_count; }

private:
    static void CALLBACK Poll(HWND, UINT, UINT_PTR timer, DWORD);

    std::function<void(CWindow)> m_handler;
    const char* m_className;
    PopupWatcher* m_outer;
    UINT_PTR m_timer;
    std::set<HWND> m_seen;
    int m_count = 0;
};

/// Keeps a picture as snapshots/NAME.png beside the test programs, for people to look at.
void SaveSnapshot(const CPicture& picture, const std::string& name);
/// That folder, with its closing backslash.
std::string SnapshotFolder();

std::ostream& operator<<(std::ostream& out, CPoint point);
std::ostream& operator<<(std::ostream& out, CSize size);
std::ostream& operator<<(std::ostream& out, const CRect& rect);
