#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/win/Win32.h"

/// Asks a window to update the state of its commands.
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;

/// A window handle with the operations on it; owns nothing. Without a window they do nothing.
class CWindow {
public:
    explicit CWindow(HWND handle = nullptr) : m_handle(handle) {}

    HWND Handle() const { return m_handle; }
    bool HasWindow() const { return m_handle != nullptr; }
    CWindow Parent() const { return CWindow(GetParent(m_handle)); }
    CWindow Item(int id) const { return CWindow(GetDlgItem(m_handle, id)); }
    /// From the top of the Z order down.
    std::vector<CWindow> Children() const;
    /// At any depth.
    std::vector<CWindow> Descendants() const;
    bool HasClass(std::string_view className) const;

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    template <class T>
    LRESULT Send(UINT message, WPARAM wParam, T* pointer) const {
        return Send(message, wParam, reinterpret_cast<LPARAM>(pointer));
    }
    void SendToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    std::string GetText() const;
    void SetText(const std::string& text) const { SetWindowTextA(m_handle, text.c_str()); }
    void SetFont(HFONT font) const { Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }
    DWORD GetStyle() const { return GetWindowLongA(m_handle, GWL_STYLE); }
    void ModifyStyle(DWORD remove, DWORD add) const;

    CRect GetClientRect() const;
    /// In screen coordinates.
    CRect GetWindowRect() const;
    [[nodiscard]] CPoint ToScreen(CPoint client) const;
    [[nodiscard]] CPoint ToClient(CPoint screen) const;
    [[nodiscard]] CRect ToClient(const CRect& screen) const;
    /// Of a child, in its parent's client coordinates.
    CRect GetRectInParent() const { return Parent().ToClient(GetWindowRect()); }
    /// A child moves in its parent's client coordinates.
    void Move(const CRect& rect) const;

    void Show(int command = SW_SHOW) const { ShowWindow(m_handle, command); }
    void Enable(bool enable) const { EnableWindow(m_handle, enable); }
    void Focus() const;
    void Invalidate(bool erase = true) const;
    void InvalidateRect(const CRect& rect, bool erase = true) const;
    void UpdateWindow() const { ::UpdateWindow(m_handle); }

private:
    friend class CWnd;

    HWND m_handle;
};

/// Registers a window class for this module unless it has one of that name, and returns the name.
const char* RegisterWindowClass(const char* name, UINT style, HBRUSH background = nullptr);

struct WindowOptions {
    const char* className = nullptr;  ///< Any class; by default one with double clicks and no background.
    std::string title = {};
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    CRect rect = {};
    HWND parent = nullptr;
    int id = 0;  ///< Of a child.
};

/// A window whose messages come to this object. Either may end first: the object destroys a window that it created
/// and gives back one that it only subclassed. No exception leaves a handler.
class CWnd : public CWindow {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd();

    /// The object attached to a window of this process, if any.
    static CWnd* FromHandle(HWND window);

    bool Create(const WindowOptions& options);
    void DestroyWindow();

    /// Takes over the messages of somebody else's window. False when it already has an object.
    bool SubclassWindow(HWND window);
    void UnsubclassWindow();

protected:
    /// Calls the handlers below. An override passes on what it does not handle.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    /// The procedure that the window had before.
    virtual LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

    /// False fails the creation.
    virtual bool OnCreate() { return true; }
    virtual void OnDestroy() {}
    virtual void OnSize(CSize /*client*/) {}
    virtual void OnTimer(UINT_PTR /*id*/) {}
    /// Whether it was handled. Menus have the code 0 and no control.
    virtual bool OnCommand(int /*id*/, int /*code*/, HWND /*control*/) { return false; }
    /// The result, when it was handled.
    virtual std::optional<LRESULT> OnNotify(NMHDR& /*header*/) { return std::nullopt; }

    /// Surrounds the handling of each message, for a class that must keep itself alive meanwhile.
    virtual LRESULT Deliver(UINT message, WPARAM wParam, LPARAM lParam);

    /// While this lives, the next window that the thread creates becomes the object's own, from its first message on.
    class CreationScope {
    public:
        explicit CreationScope(CWnd& object);
        ~CreationScope();

        CreationScope(const CreationScope&) = delete;
        CreationScope& operator=(const CreationScope&) = delete;

    private:
        static LRESULT CALLBACK OnHook(int code, WPARAM wParam, LPARAM lParam);

        HHOOK m_hook;
    };

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    WNDPROC m_previousProcedure = nullptr;
    bool m_ownsWindow = false;
};

/// Tells whether an object and its window have survived a call that ran a message loop, such as a modal dialog.
class CWndWatch {
public:
    explicit CWndWatch(const CWnd& object) : m_object(&object), m_window(object.Handle()) {}

    bool IsAlive() const { return CWnd::FromHandle(m_window) == m_object; }

private:
    const CWnd* m_object;
    HWND m_window;
};
