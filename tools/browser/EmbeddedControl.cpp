/*
 * Hosts a registered control and serves its downloads as a page would. The control asks
 * CPageServices for its bind host, lets it make monikers relative to the page, and binds them to
 * storage through it. Each such binding runs through a CBindObserver, which passes the callbacks
 * on and holds a share of the page's m_busy until the binding ends. The number of these shares is
 * the number of downloads under way, from which IsLoading follows.
 */
#include "tools/browser/EmbeddedControl.h"

#include <urlmon.h>

#include "platform/ole/UrlLimit.h"
#include "platform/ole/container/PropertyBag.h"

namespace {

/// Stands between a binding and the control's callback, to see the binding end. The binding finds the callback's own
/// services through it, as it does where the callback is registered itself.
class CBindObserver final : public CComObject<IBindStatusCallback, IHttpNegotiate, IServiceProvider> {
public:
    // The client need not offer the two further interfaces; their pointers are then null, and the
    // methods that use them answer for themselves.
    CBindObserver(IBindStatusCallback* client, std::shared_ptr<void> busy)
        : m_client(client),
          m_negotiator(QueryAs<IHttpNegotiate>(client)),
          m_services(QueryAs<IServiceProvider>(client)),
          m_busy(std::move(busy)) {}

    // Gives back the share in the page's count. Calling it again does no harm.
    void OnFinished() { m_busy = nullptr; }

    STDMETHODIMP OnStopBinding(HRESULT result, LPCWSTR error) override {
        // Comes before the client is told, so that this download no longer counts while the
        // control handles its end.
        OnFinished();
        return m_client->OnStopBinding(result, error);
    }

    STDMETHODIMP OnStartBinding(DWORD r, IBinding* binding) override { return m_client->OnStartBinding(r, binding); }
    STDMETHODIMP GetPriority(LONG* priority) override { return m_client->GetPriority(priority); }
    STDMETHODIMP OnLowResource(DWORD reserved) override { return m_client->OnLowResource(reserved); }
    STDMETHODIMP GetBindInfo(DWORD* flags, BINDINFO* info) override { return m_client->GetBindInfo(flags, info); }
    STDMETHODIMP OnObjectAvailable(REFIID iid, IUnknown* o) override { return m_client->OnObjectAvailable(iid, o); }
    STDMETHODIMP OnProgress(ULONG done, ULONG total, ULONG status, LPCWSTR text) override {
        return m_client->OnProgress(done, total, status, text);
    }
    STDMETHODIMP OnDataAvailable(DWORD flags, DWORD size, FORMATETC* format, STGMEDIUM* medium) override {
        return m_client->OnDataAvailable(flags, size, format, medium);
    }
    STDMETHODIMP BeginningTransaction(LPCWSTR url, LPCWSTR headers, DWORD reserved, LPWSTR* added) override {
        return m_negotiator ? m_negotiator->BeginningTransaction(url, headers, reserved, added) : E_NOTIMPL;
    }
    STDMETHODIMP OnResponse(DWORD status, LPCWSTR response, LPCWSTR request, LPWSTR* added) override {
        return m_negotiator ? m_negotiator->OnResponse(status, response, request, added) : S_OK;
    }
    STDMETHODIMP QueryService(REFGUID service, REFIID iid, void** object) override {
        if (m_services)
            return m_services->QueryService(service, iid, object);
        // COM expects a failed query to leave a null pointer behind.
        if (object)
            *object = nullptr;
        return E_NOINTERFACE;
    }

private:
    ComPtr<IBindStatusCallback> m_client;
    ComPtr<IHttpNegotiate> m_negotiator;
    ComPtr<IServiceProvider> m_services;
    // Shared with CPageServices while the binding is under way, null afterwards. What it points to
    // is of no interest, only how many share it.
    std::shared_ptr<void> m_busy;
};

// Throws if the control is not registered under this name.
CLSID ClassOf(const std::string& progId) {
    CLSID id{};
    ThrowIfFailed(CLSIDFromProgID(Widen(progId).c_str(), &id));
    return id;
}

}  // namespace

/// What a page offers its controls: downloads, relative to its own URL.
class CPageServices final : public CComObject<IServiceProvider, IBindHost> {
public:
    explicit CPageServices(const std::string& pageUrl) {
        const std::wstring url = Widen(pageUrl);
        if (url.size() > kLongestUrl)
            throw CComError(INET_E_INVALID_URL);
        ThrowIfFailed(CreateURLMonikerEx(nullptr, url.c_str(), &m_page, URL_MK_UNIFORM));
    }

    IMoniker* Page() const { return m_page.Get(); }
    // The page's own share is taken off: with two bindings under way the use count is 3.
    int DownloadsUnderWay() const { return static_cast<int>(m_busy.use_count()) - 1; }

    STDMETHODIMP QueryService(REFGUID service, REFIID iid, void** object) override {
        // For any service but the bind host, the query goes out for IID_NULL, which no interface
        // here answers to, so that QueryInterface itself produces the refusal.
        return QueryInterface(service == SID_SBindHost ? iid : IID_NULL, object);
    }

    /// A name longer than the system's parsers take is refused before they see it.
    STDMETHODIMP CreateMoniker(LPOLESTR name, IBindCtx*, IMoniker** moniker, DWORD) override {
        if (!name || std::wstring_view(name).size() > kLongestUrl)
            return INET_E_INVALID_URL;
        // The page's moniker is the base: for a page at folder/a.cfg, the name "a.dat" becomes
        // folder/a.dat. An absolute URL stays as it is.
        return CreateURLMonikerEx(m_page.Get(), name, moniker, URL_MK_UNIFORM);
    }

    // The caller's bind context is left aside for a new asynchronous one, in which the observer is
    // registered in place of the control's callback. Success may mean only that the transfer has
    // begun; its data and its end then arrive through the observer.
    STDMETHODIMP MonikerBindToStorage(IMoniker* moniker, IBindCtx*, IBindStatusCallback* callback, REFIID iid,
                                      void** object) override {
        const auto observer = MakeCom<CBindObserver>(callback, m_busy);
        ComPtr<IBindCtx> context;
        HRESULT result = CreateAsyncBindCtx(0, observer.Get(), nullptr, &context);
        if (SUCCEEDED(result))
            result = moniker->BindToStorage(context.Get(), nullptr, iid, object);
        // A binding that could not start may never call OnStopBinding. Without this, the download
        // would count for as long as anything still held the observer.
        if (FAILED(result))
            observer->OnFinished();
        return result;
    }

    STDMETHODIMP MonikerBindToObject(IMoniker*, IBindCtx*, IBindStatusCallback*, REFIID, void**) override {
        return E_NOTIMPL;
    }

private:
    ComPtr<IMoniker> m_page;
    std::shared_ptr<void> m_busy = std::make_shared<char>();  // Each binding under way holds a copy.
};

// The services come first, since the host is given both them and their page moniker; m_services
// must therefore stay declared before m_host. The property bag is filled from a map, so a repeated
// parameter name keeps only one value.
CEmbeddedControl::CEmbeddedControl(const std::string& progId, const PageParameters& parameters,
                                   const std::string& pageUrl, HWND parent, const CRect& rect)
    : m_services(MakeCom<CPageServices>(pageUrl)),
      m_host(ClassOf(progId), parent, rect,
             MakeCom<CPropertyBag>(std::map<std::string, std::string>(parameters.begin(), parameters.end())).Get(),
             m_services.Get(), m_services->Page()) {}

// Defined here because the header only declares CPageServices, and releasing the pointer to it
// needs the full type.
CEmbeddedControl::~CEmbeddedControl() = default;

bool CEmbeddedControl::IsLoading() const {
    return DownloadsUnderWay() > 0;
}

int CEmbeddedControl::DownloadsUnderWay() const {
    return m_services->DownloadsUnderWay();
}
