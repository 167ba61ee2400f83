#include "platform/ole/container/ControlHost.h"

#include "platform/win/DC.h"
#include "platform/win/Resources.h"

/// What the control sees of its container. It has no menus, borders or ambient properties to offer.
class CControlSite final : public CComObject<IOleClientSite, IOleInPlaceSite, IServiceProvider> {
public:
    CControlSite(HWND parent, const CRect& rect, IServiceProvider* services, IMoniker* page)
        : m_parent(parent), m_rect(rect), m_services(services), m_page(page) {}

    HWND ParentWindow() const { return m_parent; }
    const CRect& Rect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }

    // IOleClientSite
    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD which, IMoniker** moniker) override {
        return ComBoundary([&] {
            Required(moniker) = nullptr;
            if (which != OLEWHICHMK_CONTAINER || !m_page)
                return E_FAIL;
            ReturnInterface(m_page, moniker);
            return S_OK;
        });
    }
    STDMETHODIMP GetContainer(IOleContainer** container) override {
        return ComBoundary([&] {
            Required(container) = nullptr;
            return E_NOINTERFACE;
        });
    }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleInPlaceSite
    STDMETHODIMP GetWindow(HWND* window) override {
        return ComBoundary([&] { Required(window) = m_parent; });
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position, RECT* clip,
                                  OLEINPLACEFRAMEINFO* info) override {
        return ComBoundary([&] {
            Required(frame) = nullptr;
            Required(document) = nullptr;
            Required(position) = Required(clip) = ToWin(m_rect);
            Required(info) = {sizeof *info, FALSE, GetAncestor(m_parent, GA_ROOT), nullptr, 0};
        });
    }
    STDMETHODIMP Scroll(SIZE) override { return S_FALSE; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
    STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

    // IServiceProvider
    STDMETHODIMP QueryService(REFGUID service, REFIID iid, void** object) override {
        return ComBoundary([&] {
            Required(object) = nullptr;
            return m_services ? m_services->QueryService(service, iid, object) : E_NOINTERFACE;
        });
    }

private:
    HWND m_parent;
    CRect m_rect;
    ComPtr<IServiceProvider> m_services;
    ComPtr<IMoniker> m_page;
};

CControlHost::CControlHost(const CLSID& classId, HWND parent, const CRect& rect, IPropertyBag* properties,
                           IServiceProvider* services, IMoniker* page)
    : m_site(MakeCom<CControlSite>(parent, rect, services, page)) {
    try {
        Start(classId, properties);
    } catch (...) {
        Stop();
        throw;
    }
}

CControlHost::~CControlHost() {
    Stop();
}

void CControlHost::Start(const CLSID& classId, IPropertyBag* properties) {
    ThrowIfFailed(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, &m_object));
    // Ending OLE unloads every server, and this host may end within one of the control's events.
    PinModuleAt(*reinterpret_cast<const void* const*>(m_object.Get()));
    ThrowIfFailed(m_object->SetClientSite(m_site.Get()));
    if (properties)
        ThrowIfFailed(Required(QueryAs<IPersistPropertyBag>(m_object.Get()).Get()).Load(properties, nullptr));
    else
        ThrowIfFailed(Required(QueryAs<IPersistStreamInit>(m_object.Get()).Get()).InitNew());

    Move(m_site->Rect());
    const RECT position = ToWin(m_site->Rect());
    ThrowIfFailed(
        m_object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, m_site.Get(), 0, m_site->ParentWindow(), &position));
}

void CControlHost::Stop() {
    if (!m_object)
        return;
    m_object->Close(OLECLOSE_NOSAVE);
    m_object->SetClientSite(nullptr);
}

CWindow CControlHost::Window() const {
    HWND window = nullptr;
    if (const auto inPlace = QueryAs<IOleInPlaceObject>(m_object.Get()))
        inPlace->GetWindow(&window);
    return CWindow(window);
}

void CControlHost::Move(const CRect& rect) {
    m_site->SetRect(rect);
    SIZEL extent = ToWin(PixelsToHimetric(rect.Size()));
    m_object->SetExtent(DVASPECT_CONTENT, &extent);
    const RECT position = ToWin(rect);
    if (const auto inPlace = QueryAs<IOleInPlaceObject>(m_object.Get()))
        inPlace->SetObjectRects(&position, &position);
}
