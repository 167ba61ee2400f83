// The control's place in its container: the site, in-place activation and the window.

#include "platform/ole/Enumerator.h"
#include "platform/ole/control/OleControl.h"

namespace {

/// The one verb that a container lists in its menu; OLEIVERB_PROPERTIES does the same.
constexpr LONG kPropertiesMenuVerb = 1;

OLEVERB HandOutVerb(const LONG& verb) {
    return {verb, AllocateForCaller("&Properties..."), 0, OLEVERBATTRIB_ONCONTAINERMENU};
}

/// Whether the window with the focus asks for a key that the container would otherwise use itself.
bool IsWantedByWindow(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_KEYUP)
        return false;
    const LRESULT wanted = CWindow(message.hwnd).Send(WM_GETDLGCODE, message.wParam, &message);
    if (message.wParam >= VK_PRIOR && message.wParam <= VK_DOWN)
        return wanted & (DLGC_WANTARROWS | DLGC_WANTALLKEYS);
    if (message.wParam == VK_BACK || message.wParam == VK_DELETE)
        return wanted & DLGC_HASSETSEL;
    if (message.wParam == VK_ESCAPE || (message.wParam == 'A' && IsKeyDown(VK_CONTROL)))
        return wanted & DLGC_WANTALLKEYS;
    return message.wParam == VK_TAB && (wanted & DLGC_WANTTAB);
}

DWORD HeldModifiers() {
    constexpr DWORD kShift = 1;
    constexpr DWORD kControl = 2;
    constexpr DWORD kAlt = 4;
    return (IsKeyDown(VK_SHIFT) ? kShift : 0) | (IsKeyDown(VK_CONTROL) ? kControl : 0) |
           (IsKeyDown(VK_MENU) ? kAlt : 0);
}

}  // namespace

STDMETHODIMP COleControl::SetClientSite(IOleClientSite* site) {
    const auto alive = KeepAlive();
    if (site != m_clientSite.Get())
        InPlaceDeactivate();
    m_clientSite = site;
    return S_OK;
}

STDMETHODIMP COleControl::GetClientSite(IOleClientSite** site) {
    return ComBoundary([&] { ReturnInterface(m_clientSite, site); });
}

STDMETHODIMP COleControl::Close(DWORD saveOption) {
    const auto alive = KeepAlive();
    InPlaceDeactivate();
    if (saveOption != OLECLOSE_NOSAVE && m_modified && m_clientSite)
        m_clientSite->SaveObject();
    if (m_oleAdviseHolder)
        m_oleAdviseHolder->SendOnClose();
    return S_OK;
}

STDMETHODIMP COleControl::DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND parent, LPCRECT) {
    const auto alive = KeepAlive();
    return ComBoundary([&]() -> HRESULT {
        EnsureInitialized();
        switch (verb) {
        case OLEIVERB_INPLACEACTIVATE:
        case OLEIVERB_SHOW:
            ActivateInPlace();
            return S_OK;
        case OLEIVERB_PRIMARY:
        case OLEIVERB_UIACTIVATE:
            ActivateInPlace();
            ActivateUI();
            Focus();
            return S_OK;
        case OLEIVERB_HIDE:
            UIDeactivate();
            Show(SW_HIDE);
            return S_OK;
        case OLEIVERB_PROPERTIES:
        case kPropertiesMenuVerb:
            OnProperties(parent ? parent : Handle());
            return S_OK;
        default:
            return verb > 0 ? OLEOBJ_S_INVALIDVERB : E_NOTIMPL;
        }
    });
}

STDMETHODIMP COleControl::EnumVerbs(IEnumOLEVERB** verbs) {
    using Enumerator = CEnumerator<IEnumOLEVERB, LONG, OLEVERB, HandOutVerb>;
    return ComBoundary([&] { ReturnInterface(MakeCom<Enumerator>(std::vector{kPropertiesMenuVerb}), verbs); });
}

void COleControl::ActivateInPlace() {
    if (HasWindow()) {
        Show(SW_SHOWNA);
        return;
    }
    const auto site = QueryAs<IOleInPlaceSite>(m_clientSite.Get());
    if (!site || site->CanInPlaceActivate() != S_OK)
        throw CComError(OLE_E_NOT_INPLACEACTIVE);
    if (!std::exchange(m_inPlaceSite, site) && FAILED(site->OnInPlaceActivate()))
        m_inPlaceSite = nullptr;
    // The site may have called back, to end the activation or to complete it.
    if (!m_inPlaceSite)
        throw CComError(OLE_E_NOT_INPLACEACTIVE);
    if (!HasWindow())
        CreateControlWindow(*site.Get());
}

void COleControl::CreateControlWindow(IOleInPlaceSite& site) {
    HWND parent = nullptr;
    RECT position = ToWin(m_posRect);
    RECT clip = position;
    OLEINPLACEFRAMEINFO frameInfo{sizeof frameInfo, FALSE, nullptr, nullptr, 0};
    site.GetWindow(&parent);
    site.GetWindowContext(&m_frame, &m_document, &position, &clip, &frameInfo);

    m_posRect = FromWin(position);
    if (!Create({.className = RegisterWindowClass("VeldaControl", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW),
                 .style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP,
                 .rect = m_posRect,
                 .parent = parent})) {
        InPlaceDeactivate();
        throw CComError(E_FAIL);
    }
    ApplyWindowStyle();
    SetObjectRects(&position, &clip);
    Show(SW_SHOWNA);
    if (m_clientSite)
        m_clientSite->ShowObject();
}

void COleControl::ActivateUI() {
    if (!m_inPlaceSite || std::exchange(m_uiActive, true))
        return;
    ComPtr<IOleInPlaceSite>(m_inPlaceSite)->OnUIActivate();
    for (const ComPtr<IOleInPlaceUIWindow>& window : {ComPtr<IOleInPlaceUIWindow>(m_frame.Get()), m_document}) {
        if (window) {
            window->SetActiveObject(this, nullptr);
            window->SetBorderSpace(nullptr);
        }
    }
}

STDMETHODIMP COleControl::UIDeactivate() {
    if (!std::exchange(m_uiActive, false))
        return S_OK;
    const auto alive = KeepAlive();
    for (const ComPtr<IOleInPlaceUIWindow>& window : {ComPtr<IOleInPlaceUIWindow>(m_frame.Get()), m_document}) {
        if (window)
            window->SetActiveObject(nullptr, nullptr);
    }
    if (const auto site = m_inPlaceSite)
        site->OnUIDeactivate(FALSE);
    return S_OK;
}

STDMETHODIMP COleControl::InPlaceDeactivate() {
    const auto alive = KeepAlive();
    UIDeactivate();
    const ComPtr<IOleInPlaceSite> site = std::exchange(m_inPlaceSite, nullptr);
    m_frame = nullptr;
    m_document = nullptr;
    DestroyWindow();
    if (site)
        site->OnInPlaceDeactivate();
    return S_OK;
}

STDMETHODIMP COleControl::GetWindow(HWND* window) {
    return ComBoundary([&] { return (Required(window) = Handle()) ? S_OK : E_FAIL; });
}

STDMETHODIMP COleControl::SetObjectRects(LPCRECT position, LPCRECT clip) {
    return ComBoundary([&] {
        m_posRect = FromWin(Required(position));
        if (!HasWindow())
            return;
        // A container that does not clip may leave that rectangle empty.
        const CRect visible = clip && !IsRectEmpty(clip) ? m_posRect.Intersection(FromWin(*clip)) : m_posRect;
        Unique<HRGN> region;
        if (visible != m_posRect) {
            const RECT inWindow = ToWin(visible.Moved(-m_posRect.left, -m_posRect.top));
            region.reset(CreateRectRgnIndirect(&inWindow));
        }
        if (SetWindowRgn(Handle(), region.get(), TRUE))
            std::ignore = region.release();
        Move(m_posRect);
    });
}

STDMETHODIMP COleControl::SetExtent(DWORD aspect, SIZEL* extent) {
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    return ComBoundary([&] {
        if (std::exchange(m_extent, FromWin(Required(extent))) == m_extent)
            return;
        if (!HasWindow())
            m_posRect = CRect::FromSize(m_posRect.TopLeft(), HimetricToPixels(m_extent));
        SetModifiedFlag();
        InvalidateControl();
    });
}

STDMETHODIMP COleControl::GetExtent(DWORD aspect, SIZEL* extent) {
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    return ComBoundary([&] { Required(extent) = ToWin(m_extent); });
}

IOleAdviseHolder& COleControl::OleAdviseHolder() {
    if (!m_oleAdviseHolder)
        ThrowIfFailed(CreateOleAdviseHolder(&m_oleAdviseHolder));
    return *m_oleAdviseHolder.Get();
}

STDMETHODIMP COleControl::Advise(IAdviseSink* sink, DWORD* cookie) {
    return ComBoundary([&] { return OleAdviseHolder().Advise(sink, cookie); });
}

STDMETHODIMP COleControl::Unadvise(DWORD cookie) {
    return ComBoundary([&] { return OleAdviseHolder().Unadvise(cookie); });
}

STDMETHODIMP COleControl::EnumAdvise(IEnumSTATDATA** connections) {
    return ComBoundary([&] { return OleAdviseHolder().EnumAdvise(connections); });
}

STDMETHODIMP COleControl::TranslateAccelerator(MSG* message) {
    if (!message)
        return E_POINTER;
    if (IsWantedByWindow(*message)) {
        TranslateMessage(message);
        DispatchMessageA(message);
        return S_OK;
    }
    // This is where a container moves the focus on at a Tab.
    const auto site = QueryAs<IOleControlSite>(m_inPlaceSite.Get());
    return site && site->TranslateAccelerator(message, HeldModifiers()) == S_OK ? S_OK : S_FALSE;
}

void COleControl::ApplyWindowStyle() {
    if (!HasWindow())
        return;
    Enable(m_enabled);
    const DWORD border = m_borderStyle != 0 ? WS_BORDER : 0;
    if ((GetStyle() & WS_BORDER) != border) {
        ModifyStyle(WS_BORDER, border);
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void COleControl::OnFocusChanged(bool hasFocus) {
    if (hasFocus)
        ActivateUI();
    if (const auto site = QueryAs<IOleControlSite>(m_inPlaceSite.Get()))
        site->OnFocus(hasFocus);
}

LRESULT COleControl::Deliver(UINT message, WPARAM wParam, LPARAM lParam) {
    const auto alive = KeepAlive();
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS)
        OnFocusChanged(message == WM_SETFOCUS);
    else if (message == WM_MOUSEACTIVATE)
        ActivateUI();  // Also for a click on a child, which the container does not see.
    return CWnd::Deliver(message, wParam, lParam);
}

LRESULT COleControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(Handle());
        const SavedDC saved(dc);
        OnDraw(dc, GetClientRect(), dc.InvalidRect());
        return 0;
    }
    case WM_PRINTCLIENT: {
        CDC dc(reinterpret_cast<HDC>(wParam));
        DrawInto(dc, GetClientRect());
        return 0;
    }
    case WM_ERASEBKGND:
        return TRUE;  // OnDraw covers every pixel.
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN:
        Focus();
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
