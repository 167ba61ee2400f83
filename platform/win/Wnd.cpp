#include "platform/win/Wnd.h"

#include <utility>

#include "platform/base/ScopedValue.h"
#include "platform/base/Text.h"

namespace {

constexpr char kObjectProperty[] = "Velda.CWnd";

thread_local CWnd* t_objectBeingCreated = nullptr;

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<CWindow>*>(list)->emplace_back(window);
    return TRUE;
}

}  // namespace

std::vector<CWindow> CWindow::Children() const {
    std::vector<CWindow> windows;
    for (HWND child = GetWindow(m_handle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        windows.emplace_back(child);
    return windows;
}

std::vector<CWindow> CWindow::Descendants() const {
    std::vector<CWindow> windows;
    if (m_handle)
        EnumChildWindows(m_handle, CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

bool CWindow::HasClass(std::string_view className) const {
    char name[256] = {};
    GetClassNameA(m_handle, name, CountOf(name));
    return EqualsNoCase(name, className);
}

LRESULT CWindow::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return m_handle ? SendMessageA(m_handle, message, wParam, lParam) : 0;
}

void CWindow::SendToDescendants(UINT message, WPARAM wParam, LPARAM lParam) const {
    for (const CWindow window : Descendants())
        window.Send(message, wParam, lParam);
}

void CWindow::Post(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (m_handle)
        PostMessageA(m_handle, message, wParam, lParam);
}

std::string CWindow::GetText() const {
    std::string text(GetWindowTextLengthA(m_handle), '\0');
    text.resize(GetWindowTextA(m_handle, text.data(), CountOf(text) + 1));
    return text;
}

void CWindow::ModifyStyle(DWORD remove, DWORD add) const {
    SetWindowLongA(m_handle, GWL_STYLE, (GetStyle() & ~remove) | add);
}

CRect CWindow::GetClientRect() const {
    RECT rect{};
    ::GetClientRect(m_handle, &rect);
    return FromWin(rect);
}

CRect CWindow::GetWindowRect() const {
    RECT rect{};
    ::GetWindowRect(m_handle, &rect);
    return FromWin(rect);
}

CPoint CWindow::ToScreen(CPoint client) const {
    POINT point = ToWin(client);
    ClientToScreen(m_handle, &point);
    return FromWin(point);
}

CPoint CWindow::ToClient(CPoint screen) const {
    POINT point = ToWin(screen);
    ScreenToClient(m_handle, &point);
    return FromWin(point);
}

CRect CWindow::ToClient(const CRect& screen) const {
    return CRect::FromCorners(ToClient(screen.TopLeft()), ToClient(screen.BottomRight()));
}

void CWindow::Move(const CRect& rect) const {
    MoveWindow(m_handle, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}

void CWindow::Focus() const {
    if (m_handle)
        SetFocus(m_handle);
}

// For a null handle the system would invalidate every window on the screen.
void CWindow::Invalidate(bool erase) const {
    if (m_handle)
        ::InvalidateRect(m_handle, nullptr, erase);
}

void CWindow::InvalidateRect(const CRect& rect, bool erase) const {
    const RECT area = ToWin(rect);
    if (m_handle)
        ::InvalidateRect(m_handle, &area, erase);
}

const char* RegisterWindowClass(const char* name, UINT style, HBRUSH background) {
    // Objects subclass their windows, so the class holds no code of ours and may outlive the module.
    WNDCLASSA windowClass{};
    windowClass.style = style;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = ThisModule();
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass);
    return name;
}

CWnd::CreationScope::CreationScope(CWnd& object)
    : m_hook(SetWindowsHookExA(WH_CBT, OnHook, nullptr, GetCurrentThreadId())) {
    t_objectBeingCreated = &object;
}

CWnd::CreationScope::~CreationScope() {
    t_objectBeingCreated = nullptr;
    UnhookWindowsHookEx(m_hook);
}

LRESULT CALLBACK CWnd::CreationScope::OnHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_CREATEWND && t_objectBeingCreated && !(GetClassLongA(window, GCL_STYLE) & CS_IME)) {
        CWnd& object = *std::exchange(t_objectBeingCreated, nullptr);
        object.m_ownsWindow = object.SubclassWindow(window);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

CWnd::~CWnd() {
    // The derived parts of the object are gone, so the window ends without their handlers.
    const HWND owned = m_ownsWindow ? m_handle : nullptr;
    UnsubclassWindow();
    if (owned)
        ::DestroyWindow(owned);
}

CWnd* CWnd::FromHandle(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId() ? static_cast<CWnd*>(GetPropA(window, kObjectProperty)) : nullptr;
}

bool CWnd::Create(const WindowOptions& options) {
    if (m_handle)
        return false;
    const char* className = options.className ? options.className : RegisterWindowClass("VeldaWindow", CS_DBLCLKS);
    const CRect& rect = options.rect;
    const CreationScope creation(*this);
    CreateWindowExA(options.exStyle, className, options.title.c_str(), options.style, rect.left, rect.top, rect.Width(),
                    rect.Height(), options.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(options.id)),
                    ThisModule(), nullptr);
    return HasWindow();
}

void CWnd::DestroyWindow() {
    if (m_handle)
        ::DestroyWindow(m_handle);
}

bool CWnd::SubclassWindow(HWND window) {
    if (m_handle || FromHandle(window) || !SetPropA(window, kObjectProperty, this))
        return false;
    m_handle = window;
    m_previousProcedure =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    return true;
}

void CWnd::UnsubclassWindow() {
    if (!m_handle)
        return;
    SetWindowLongPtrA(m_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previousProcedure));
    RemovePropA(m_handle, kObjectProperty);
    m_handle = nullptr;
    m_ownsWindow = false;
}

LRESULT CALLBACK CWnd::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* object = static_cast<CWnd*>(GetPropA(window, kObjectProperty));
    if (!object)
        return DefWindowProcA(window, message, wParam, lParam);
    try {
        return object->Deliver(message, wParam, lParam);
    } catch (...) {
        if (message == WM_PAINT)
            ValidateRect(window, nullptr);  // Or the message would come again for ever.
        return message == WM_CREATE ? -1 : 0;
    }
}

LRESULT CWnd::Deliver(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_NCDESTROY)
        return WindowProc(message, wParam, lParam);
    const ScopeExit detach([this] { UnsubclassWindow(); });
    return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return DefaultProc(message, wParam, lParam) != -1 && OnCreate() ? 0 : -1;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_SIZE:
        DefaultProc(message, wParam, lParam);
        OnSize(GetClientRect().Size());
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        break;
    case WM_COMMAND:
        if (OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)))
            return 0;
        break;
    case WM_NOTIFY:
        if (const auto result = lParam ? OnNotify(*reinterpret_cast<NMHDR*>(lParam)) : std::nullopt)
            return *result;
        break;
    }
    return DefaultProc(message, wParam, lParam);
}

LRESULT CWnd::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return m_handle ? CallWindowProcA(m_previousProcedure, m_handle, message, wParam, lParam) : 0;
}
