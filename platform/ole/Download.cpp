#include "platform/ole/Download.h"

#include <urlmon.h>
#include <wininet.h>

#include <array>
#include <memory>

#include "platform/ole/UrlLimit.h"

static_assert(kLongestUrl == INTERNET_MAX_URL_LENGTH - 1);

namespace {

struct TaskMemoryFreer {
    void operator()(void* block) const { CoTaskMemFree(block); }
};

std::wstring DisplayNameOf(IMoniker& moniker, IBindCtx* context) {
    wchar_t* name = nullptr;
    ThrowIfFailed(moniker.GetDisplayName(context, nullptr, &name));
    const std::unique_ptr<wchar_t, TaskMemoryFreer> owner(name);
    return name ? name : L"";
}

/// The URL of the page that holds the control; none in an application.
ComPtr<IMoniker> PageOf(IUnknown* site) {
    ComPtr<IMoniker> page;
    if (const auto client = QueryAs<IOleClientSite>(site)) {
        if (FAILED(client->GetMoniker(OLEGETMONIKER_ONLYIFTHERE, OLEWHICHMK_CONTAINER, &page)))
            page = nullptr;
    }
    return page;
}

/// Whether a page may fetch the URL: one of a more trusted zone is refused. When the system cannot tell a zone, the
/// page's counts as the least trusted one and the URL's as the most trusted one.
bool MayReach(const std::wstring& page, const std::wstring& url) {
    ComPtr<IInternetSecurityManager> zones;
    ThrowIfFailed(CoInternetCreateSecurityManager(nullptr, &zones, 0));
    DWORD pageZone = URLZONE_UNTRUSTED;
    DWORD urlZone = URLZONE_LOCAL_MACHINE;
    if (FAILED(zones->MapUrlToZone(page.c_str(), &pageZone, 0)))
        pageZone = URLZONE_UNTRUSTED;
    if (FAILED(zones->MapUrlToZone(url.c_str(), &urlZone, 0)))
        urlZone = URLZONE_LOCAL_MACHINE;
    return urlZone >= pageZone;
}

/// A URL that resolves to one longer than the parsers take, or that the page may not reach, is not bound.
void CheckReachable(IMoniker& moniker, IBindCtx* context, IMoniker* page) {
    const std::wstring url = DisplayNameOf(moniker, context);
    if (url.size() > kLongestUrl)
        throw CComError(INET_E_INVALID_URL);
    if (page && !MayReach(DisplayNameOf(*page, context), url))
        throw CComError(E_ACCESSDENIED);
}

}  // namespace

/// Collects the data of one binding. URL monikers hold it until the binding has stopped.
class CBindCallback final : public CComObject<IBindStatusCallback, IHttpNegotiate> {
public:
    explicit CBindCallback(CDownload::TransferEnd end) : m_end(std::move(end)) {}

    void Start(const std::string& url, IUnknown* site) {
        const auto alive = KeepAlive();
        if (FAILED(ComBoundary([&] { return Bind(url, site); })))
            Finish(false);
    }

    void Abort() {
        m_end = nullptr;
        if (const ComPtr<IBinding> binding = m_binding)
            binding->Abort();
    }

    // IBindStatusCallback
    STDMETHODIMP GetBindInfo(DWORD* flags, BINDINFO* info) override {
        return ComBoundary([&] {
            Required(flags) = BINDF_ASYNCHRONOUS | BINDF_ASYNCSTORAGE | BINDF_PULLDATA;
            Required(info).dwBindVerb = BINDVERB_GET;
        });
    }

    STDMETHODIMP OnStartBinding(DWORD, IBinding* binding) override {
        m_binding = binding;
        return S_OK;
    }

    STDMETHODIMP OnProgress(ULONG, ULONG announced, ULONG status, LPCWSTR) override {
        if (status == BINDSTATUS_BEGINDOWNLOADDATA)
            m_announcedSize = announced;
        return S_OK;
    }

    STDMETHODIMP OnDataAvailable(DWORD, DWORD, FORMATETC*, STGMEDIUM* medium) override {
        if (m_end && medium && medium->tymed == TYMED_ISTREAM && !m_failed)
            m_failed = FAILED(ComBoundary([&] { ReadAvailable(Required(medium->pstm)); }));
        return m_failed ? E_ABORT : S_OK;
    }

    STDMETHODIMP OnStopBinding(HRESULT result, LPCWSTR) override {
        const auto alive = KeepAlive();
        m_binding = nullptr;
        return ComBoundary([&] { Finish(SUCCEEDED(result)); });
    }

    STDMETHODIMP GetPriority(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP OnLowResource(DWORD) override { return S_OK; }
    STDMETHODIMP OnObjectAvailable(REFIID, IUnknown*) override { return S_OK; }

    // IHttpNegotiate
    STDMETHODIMP BeginningTransaction(LPCWSTR, LPCWSTR, DWORD, LPWSTR* addedHeaders) override {
        return ComBoundary([&] { Required(addedHeaders) = nullptr; });
    }

    STDMETHODIMP OnResponse(DWORD status, LPCWSTR, LPCWSTR, LPWSTR* addedHeaders) override {
        constexpr DWORD kFirstErrorStatus = 400;
        m_failed = status >= kFirstErrorStatus;
        if (addedHeaders)
            *addedHeaders = nullptr;
        return S_OK;
    }

private:
    HRESULT Bind(const std::string& url, IUnknown* site) {
        std::wstring name = Widen(url);
        if (name.size() > kLongestUrl)
            return INET_E_INVALID_URL;
        ComPtr<IBindHost> host;
        if (const auto services = QueryAs<IServiceProvider>(site))
            services->QueryService(SID_SBindHost, IID_IBindHost, &host);
        const ComPtr<IMoniker> page = PageOf(site);

        ComPtr<IBindCtx> context;
        ComPtr<IMoniker> moniker;
        ComPtr<IStream> stream;
        if (host) {
            ThrowIfFailed(CreateBindCtx(0, &context));
            ThrowIfFailed(host->CreateMoniker(name.data(), context.Get(), &moniker, 0));
            CheckReachable(*moniker.Get(), context.Get(), page.Get());
            return host->MonikerBindToStorage(moniker.Get(), context.Get(), this, IID_IStream, &stream);
        }
        ThrowIfFailed(CreateAsyncBindCtx(0, this, nullptr, &context));
        ThrowIfFailed(CreateURLMonikerEx(page.Get(), name.c_str(), &moniker, URL_MK_UNIFORM));
        CheckReachable(*moniker.Get(), context.Get(), page.Get());
        return moniker->BindToStorage(context.Get(), nullptr, IID_IStream, &stream);
    }

    void ReadAvailable(IStream& stream) {
        std::array<char, 32768> piece;
        for (HRESULT result = S_OK; result == S_OK;) {
            ULONG count = 0;
            result = stream.Read(piece.data(), CountOf(piece), &count);
            m_content.append(piece.data(), count);
            if (result == E_PENDING || (result == S_OK && count == 0))
                return;
            ThrowIfFailed(result);
        }
    }

    void Finish(bool succeeded) {
        if (const auto end = std::exchange(m_end, nullptr))
            end({std::move(m_content), m_announcedSize, !succeeded || m_failed});
    }

    CDownload::TransferEnd m_end;
    ComPtr<IBinding> m_binding;
    std::string m_content;
    std::size_t m_announcedSize = 0;
    bool m_failed = false;
};

CDownload::CDownload(const std::string& url, IUnknown* site, Completion completion)
    : CDownload(url, site, [completion = std::move(completion)](Transfer transfer) {
          // A connection that the server closes early can pass for a success.
          const bool whole = !transfer.failed && transfer.content.size() >= transfer.announcedSize;
          completion(whole ? std::optional(std::move(transfer.content)) : std::nullopt);
      }) {}

CDownload::CDownload(const std::string& url, IUnknown* site, TransferEnd end)
    : m_callback(MakeCom<CBindCallback>(std::move(end))) {
    m_callback->Start(url, site);
}

CDownload::~CDownload() {
    m_callback->Abort();
}
