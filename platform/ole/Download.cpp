#include "platform/ole/Download.h"

#include <urlmon.h>
#include <wininet.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <new>

#include "platform/base/ScopedValue.h"
#include "platform/ole/UrlLimit.h"
#include "platform/ole/UrlScheme.h"
#include "platform/win/Wnd.h"

static_assert(kLongestUrl == INTERNET_MAX_URL_LENGTH - 1);

namespace {

/// The most room that an announced length takes before any of it has come: the address space that a 32-bit process
/// may have, so that a false announcement cannot claim more than that.
constexpr std::size_t kLargestReservation = INT32_MAX;

struct TaskMemoryFreer {
    void operator()(void* block) const { CoTaskMemFree(block); }
};

std::wstring DisplayNameOf(IMoniker& moniker, IBindCtx* context) {
    wchar_t* name = nullptr;
    ThrowIfFailed(moniker.GetDisplayName(context, nullptr, &name));
    const std::unique_ptr<wchar_t, TaskMemoryFreer> owner(name);
    return name ? name : L"";
}

/// The most redirects that a download follows, as a browser stops a loop.
constexpr int kMostRedirects = 5;

/// The value of a header field among a response's header lines; none without the field.
std::optional<std::wstring> HeaderValue(std::wstring_view headers, std::wstring_view field) {
    for (std::size_t at = 0; at < headers.size();) {
        const std::size_t end = std::min(headers.find(L'\n', at), headers.size());
        std::wstring_view line = headers.substr(at, end - at);
        at = end + 1;
        if (line.size() <= field.size() || line[field.size()] != L':' ||
            CompareStringOrdinal(line.data(), static_cast<int>(field.size()), field.data(),
                                 static_cast<int>(field.size()), TRUE) != CSTR_EQUAL)
            continue;
        line.remove_prefix(field.size() + 1);
        const std::size_t first = line.find_first_not_of(L" \t");
        const std::size_t last = line.find_last_not_of(L" \t\r");
        return first == std::wstring_view::npos ? std::wstring() : std::wstring(line.substr(first, last - first + 1));
    }
    return std::nullopt;
}

/// Where a download may lead: the page that holds the control, which an application's container does not name.
struct Reach {
    std::optional<std::wstring> page;
    std::optional<std::string> pageScheme;
};

/// The URL of the page that holds the control; none in an application.
ComPtr<IMoniker> PageOf(IUnknown* site) {
    ComPtr<IMoniker> page;
    if (const auto client = QueryAs<IOleClientSite>(site)) {
        if (FAILED(client->GetMoniker(OLEGETMONIKER_ONLYIFTHERE, OLEWHICHMK_CONTAINER, &page)))
            page = nullptr;
    }
    return page;
}

/// The URL as its zone is judged: one of "local:", the system's other name of "file:", as that.
std::wstring ZoneUrl(std::wstring url) {
    if (const std::optional<std::string> scheme = UrlScheme(url); scheme && JudgedScheme(*scheme) != *scheme)
        url.replace(0, scheme->size(), Widen(std::string(JudgedScheme(*scheme))));
    return url;
}

/// Whether a page, or a URL that a redirect leads on from, may fetch the URL: one of a more trusted zone is refused.
/// When the system cannot tell a zone, the page's counts as the least trusted one and the URL's as the most trusted
/// one.
bool MayReach(const std::wstring& page, const std::wstring& url) {
    ComPtr<IInternetSecurityManager> zones;
    ThrowIfFailed(CoInternetCreateSecurityManager(nullptr, &zones, 0));
    DWORD pageZone = URLZONE_UNTRUSTED;
    DWORD urlZone = URLZONE_LOCAL_MACHINE;
    if (FAILED(zones->MapUrlToZone(ZoneUrl(page).c_str(), &pageZone, 0)))
        pageZone = URLZONE_UNTRUSTED;
    if (FAILED(zones->MapUrlToZone(ZoneUrl(url).c_str(), &urlZone, 0)))
        urlZone = URLZONE_LOCAL_MACHINE;
    return urlZone >= pageZone;
}

/// The page's URL, and its scheme ("" when it has none); nothing of either in an application.
Reach ReachOf(IMoniker* page) {
    if (!page)
        return {};
    ComPtr<IBindCtx> context;
    ThrowIfFailed(CreateBindCtx(0, &context));
    std::wstring url = DisplayNameOf(*page, context.Get());
    std::optional<std::string> scheme = UrlScheme(url).value_or("");
    return {std::move(url), std::move(scheme)};
}

/// A URL of a scheme that the page does not fetch is refused before anything binds it. A relative one is judged once
/// it is resolved.
void CheckScheme(std::wstring_view url, const std::optional<std::string>& pageScheme, bool resolved) {
    const std::optional<std::string> scheme = UrlScheme(url);
    if (scheme ? !IsFetchedScheme(*scheme, pageScheme) : resolved)
        throw CComError(E_ACCESSDENIED);
}

/// A URL, resolved, that is longer than the parsers take or that the page may not reach, is not bound.
void CheckReachable(const std::wstring& url, const Reach& reach) {
    if (url.size() > kLongestUrl)
        throw CComError(INET_E_INVALID_URL);
    CheckScheme(url, reach.pageScheme, true);
    if (reach.page && !MayReach(*reach.page, url))
        throw CComError(E_ACCESSDENIED);
}

/// The room that an announced length takes, as far as the memory has it: room that cannot be had is no failure yet, as
/// the announcement may be false, and the content grows then.
void ReserveAnnounced(std::string& content, std::size_t announced) {
    if (announced > std::min(kLargestReservation, content.max_size()))
        return;
    try {
        content.reserve(announced);
    } catch (const std::bad_alloc&) {
        // The content stays as it was.
    }
}

/// By halves rather than the string's own doubling, so that growing needs less beside what has come.
void AppendContent(std::string& content, std::string_view bytes) {
    const std::size_t size = content.size() + bytes.size();
    if (size > content.capacity()) {
        if (size > content.max_size())
            throw std::bad_alloc();
        const std::size_t ahead = content.capacity() + content.capacity() / 2;
        // A string that grows doubles at least; a fresh one takes what it is given.
        std::string grown;
        grown.reserve(std::clamp(ahead, size, content.max_size()));
        content = std::move(grown.append(content));
    }
    content.append(bytes);
}

constexpr DWORD kFirstRedirectStatus = 300;
constexpr DWORD kFirstErrorStatus = 400;

/// A server's answer as it stands, without a redirect followed.
struct PlainAnswer {
    DWORD status = 0;       // 0 where no answer came.
    std::wstring location;  // The target that it names; empty for none.
    Transfer transfer;
};

struct InternetCloser {
    void operator()(HINTERNET handle) const { InternetCloseHandle(handle); }
};
using InternetHandle = std::unique_ptr<void, InternetCloser>;

std::optional<DWORD> NumberField(HINTERNET request, DWORD field) {
    DWORD value = 0, size = sizeof value;
    if (!HttpQueryInfoW(request, field | HTTP_QUERY_FLAG_NUMBER, &value, &size, nullptr))
        return std::nullopt;
    return value;
}

std::wstring TextField(HINTERNET request, DWORD field) {
    DWORD size = 0;
    if (HttpQueryInfoW(request, field, nullptr, &size, nullptr) || GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return {};
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (!HttpQueryInfoW(request, field, text.data(), &size, nullptr))
        return {};
    text.resize(size / sizeof(wchar_t));
    return text;
}

/// Asks once for the URL, which was judged, and reads the answer whole, whatever its status; a redirect is not
/// followed. Stops early, as failed, once `abandoned` is set.
PlainAnswer AskPlainly(const std::wstring& url, const std::atomic<bool>& abandoned) {
    PlainAnswer answer;
    Transfer& transfer = answer.transfer;
    transfer.failed = true;
    std::array<char, 512> agent{};  // The system's, which its bindings send.
    DWORD agentSize = static_cast<DWORD>(agent.size());
    if (FAILED(ObtainUserAgentString(0, agent.data(), &agentSize)))
        agent[0] = '\0';
    const InternetHandle session(InternetOpenA(agent.data(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    constexpr DWORD kFlags =
        INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_NO_UI | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE;
    const InternetHandle request(session ? InternetOpenUrlW(session.get(), url.c_str(), nullptr, 0, kFlags, 0)
                                         : nullptr);
    if (!request)
        return answer;
    answer.status = NumberField(request.get(), HTTP_QUERY_STATUS_CODE).value_or(0);
    answer.location = TextField(request.get(), HTTP_QUERY_LOCATION);
    transfer.announcedSize = NumberField(request.get(), HTTP_QUERY_CONTENT_LENGTH).value_or(0);
    try {
        ReserveAnnounced(transfer.content, transfer.announcedSize);
        std::array<char, 32768> piece;
        DWORD count = 0;
        while (!abandoned && InternetReadFile(request.get(), piece.data(), CountOf(piece), &count)) {
            if (count == 0) {
                transfer.failed = false;
                break;
            }
            AppendContent(transfer.content, {piece.data(), count});
        }
    } catch (const std::bad_alloc&) {
        transfer.outOfMemory = true;
    }
    return answer;
}

/// Asks for a URL once more, on a thread of its own, and takes the answer as it stands. The system's bindings cannot
/// do that: one that stops at redirects drops the content of one without a target, and one that does not follows a
/// target before it can be judged. The answer comes back to the thread that asked, through a window of its own that
/// that thread's messages reach; ending this first drops it.
class CPlainRequest final : public CWnd {
public:
    using Answered = std::function<void(PlainAnswer)>;

    CPlainRequest(std::wstring url, Answered answered) : m_answered(std::move(answered)) {
        if (!Create({.style = 0, .parent = HWND_MESSAGE}))
            throw CComError(HRESULT_FROM_WIN32(GetLastError()));
        // The thread runs code of this module to its very end, so it holds the module loaded itself, beside the
        // count that keeps DllCanUnloadNow from letting it go.
        auto job = std::make_unique<Job>(m_shared, std::move(url), Handle(), nullptr);
        if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&Run), &job->module))
            throw CComError(HRESULT_FROM_WIN32(GetLastError()));
        CModuleReference::Add(1);
        const HANDLE thread = CreateThread(nullptr, 0, Run, job.get(), 0, nullptr);
        if (!thread) {
            const DWORD error = GetLastError();
            CModuleReference::Add(-1);
            FreeLibrary(job->module);
            throw CComError(HRESULT_FROM_WIN32(error));
        }
        job.release();  // The thread's now.
        CloseHandle(thread);
    }

    ~CPlainRequest() override { m_shared->abandoned = true; }

    CPlainRequest(const CPlainRequest&) = delete;
    CPlainRequest& operator=(const CPlainRequest&) = delete;

private:
    struct Shared {
        std::atomic<bool> abandoned = false;
        std::mutex mutex;
        std::optional<PlainAnswer> answer;
    };

    static UINT AnsweredMessage() {
        static const UINT message = RegisterWindowMessageA("VeldaPlainAnswer");
        return message;
    }

    struct Job {
        std::shared_ptr<Shared> shared;
        std::wstring url;
        HWND window;
        HMODULE module;  // The thread's own reference.
    };

    /// Leaves the module through the system, which lets go of the thread's reference only once no code of the module
    /// runs on it any more.
    static DWORD WINAPI Run(void* parameter) {
        HMODULE module = nullptr;
        {
            const std::unique_ptr<Job> job(static_cast<Job*>(parameter));
            module = job->module;
            Ask(*job);
        }
        CModuleReference::Add(-1);
        FreeLibraryAndExitThread(module, 0);
    }

    static void Ask(const Job& job) noexcept {
        Shared& shared = *job.shared;
        try {
            PlainAnswer answer = AskPlainly(job.url, shared.abandoned);
            const std::lock_guard lock(shared.mutex);
            shared.answer = std::move(answer);
        } catch (...) {
            // No answer is a failure.
        }
        if (!shared.abandoned)
            PostMessageA(job.window, AnsweredMessage(), 0, 0);
    }

    /// The handler may end this object.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != AnsweredMessage())
            return CWnd::WindowProc(message, wParam, lParam);
        std::optional<PlainAnswer> answer;
        {
            const std::lock_guard lock(m_shared->mutex);
            answer = std::exchange(m_shared->answer, std::nullopt);
        }
        if (!answer) {
            answer.emplace();
            answer->transfer.failed = true;
        }
        if (const Answered answered = std::exchange(m_answered, nullptr))
            answered(std::move(*answer));
        return 0;
    }

    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    Answered m_answered;
};

}  // namespace

/// Collects the data of one binding. URL monikers hold it until the binding has stopped.
///
/// A redirect is not left to the binding, which would send the request on before anything could judge its target:
/// the binding is asked to stop at it, and the target is judged, then bound in turn. The system drops the content of
/// a redirect without a target, so that URL is asked for once more without a binding, and the answer taken as it
/// stands. A binding that cannot stop at redirects, as where a bind host stands between it and this callback and hides
/// its services, fails at once; the name is then bound again with redirects left to the system, and each target is
/// judged as the binding tells of it.
class CBindCallback final
    : public CComObject<IBindStatusCallback, IHttpNegotiate, IServiceProvider, IBindCallbackRedirect> {
public:
    explicit CBindCallback(CDownload::TransferEnd end) : m_end(std::move(end)) {}

    void Start(const std::string& url, IUnknown* site, CPageReach* reach) {
        const auto alive = KeepAlive();
        if (FAILED(ComBoundary([&] { return Bind(url, site, reach); }))) {
            // A binding that fails at once need not stop through OnStopBinding; held here, it would hold this callback.
            m_binding = nullptr;
            Finish(false);
        }
    }

    void Abort() {
        m_end = nullptr;
        m_plainRequest = nullptr;
        if (const ComPtr<IBinding> binding = m_binding)
            binding->Abort();
    }

    // IBindStatusCallback
    STDMETHODIMP GetBindInfo(DWORD* flags, BINDINFO* info) override {
        return ComBoundary([&] {
            Required(flags) = BINDF_ASYNCHRONOUS | BINDF_ASYNCSTORAGE | BINDF_PULLDATA;
            Required(info).dwBindVerb = BINDVERB_GET;
            if (!m_systemRedirects)
                info->dwOptions |= BINDINFO_OPTIONS_DISABLEAUTOREDIRECTS;
        });
    }

    STDMETHODIMP OnStartBinding(DWORD, IBinding* binding) override {
        m_binding = binding;
        return S_OK;
    }

    /// A binding that follows a redirect itself tells of it here, after the fact: a target that may not be reached
    /// ends the download, and nothing that arrives from there is taken.
    STDMETHODIMP OnProgress(ULONG, ULONG announced, ULONG status, LPCWSTR text) override {
        m_answered = m_answered || status == BINDSTATUS_BEGINDOWNLOADDATA || status == BINDSTATUS_REDIRECTING;
        if (status == BINDSTATUS_BEGINDOWNLOADDATA)
            m_announcedSize = announced;
        if (status == BINDSTATUS_REDIRECTING && !m_redirect && !m_refused &&
            FAILED(ComBoundary([&] { CheckRedirect(std::exchange(m_current, text ? text : L"")); }))) {
            m_refused = true;
            if (const ComPtr<IBinding> binding = m_binding)
                binding->Abort();
            return E_ABORT;
        }
        return S_OK;
    }

    STDMETHODIMP OnDataAvailable(DWORD, DWORD, FORMATETC*, STGMEDIUM* medium) override {
        const auto alive = KeepAlive();
        m_answered = true;
        if (!m_responded)
            ComBoundary([&] { TakeAnswerOfBinding(); });
        if (m_refused || m_redirect)
            return E_ABORT;
        if (m_end && medium && medium->tymed == TYMED_ISTREAM && !m_failed) {
            const HRESULT result = ComBoundary([&] { ReadAvailable(Required(medium->pstm)); });
            m_failed = FAILED(result);
            m_outOfMemory = result == E_OUTOFMEMORY;
            // The rest of the data is never pulled, and the binding would wait for that.
            if (const ComPtr<IBinding> binding = m_failed ? m_binding : nullptr)
                binding->Abort();
        }
        return m_failed ? E_ABORT : S_OK;
    }

    /// The binding of a redirect's target follows the one that stopped at the redirect; one that stopped at a redirect
    /// without a target is followed by a plain request, and one that could not stop at redirects by a binding that
    /// leaves them to the system.
    STDMETHODIMP OnStopBinding(HRESULT result, LPCWSTR) override {
        const auto alive = KeepAlive();
        m_binding = nullptr;
        const Retry retry = std::exchange(m_targetless, false) ? Retry::Plainly
                            : CannotStopAtRedirects(result)    ? Retry::WithSystemRedirects
                                                               : Retry::None;
        if (retry != Retry::None && m_bindingNow) {
            m_retry = retry;  // The call that binds does so once this returns.
            return S_OK;
        }
        if (retry != Retry::None && m_end) {
            if (SUCCEEDED(ComBoundary([&] { return Retried(retry); })))
                return S_OK;
        } else if (const std::optional<std::wstring> target = std::exchange(m_redirect, std::nullopt);
                   target && m_end) {
            if (SUCCEEDED(ComBoundary([&] { return Follow(*target); })))
                return S_OK;
            m_refused = true;
        }
        return ComBoundary([&] { Finish(SUCCEEDED(result)); });
    }

    STDMETHODIMP GetPriority(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP OnLowResource(DWORD) override { return S_OK; }
    STDMETHODIMP OnObjectAvailable(REFIID, IUnknown*) override { return S_OK; }

    // IHttpNegotiate
    STDMETHODIMP BeginningTransaction(LPCWSTR, LPCWSTR, DWORD, LPWSTR* addedHeaders) override {
        return ComBoundary([&] { Required(addedHeaders) = nullptr; });
    }

    /// A binding that does not follow a redirect itself ends with the server's answer, which names the target. An
    /// answer without one is the content.
    STDMETHODIMP OnResponse(DWORD status, LPCWSTR headers, LPCWSTR, LPWSTR* addedHeaders) override {
        if (addedHeaders)
            *addedHeaders = nullptr;
        m_answered = true;
        m_responded = true;
        return ComBoundary([&] { TakeAnswer(status, headers ? HeaderValue(headers, L"Location") : std::nullopt); });
    }

    // IServiceProvider: the binding finds the redirect callback through this.
    STDMETHODIMP QueryService(REFGUID service, REFIID iid, void** object) override {
        if (service != __uuidof(IBindCallbackRedirect)) {
            if (object)
                *object = nullptr;
            return E_NOINTERFACE;
        }
        return QueryInterface(iid, object);
    }

    // IBindCallbackRedirect
    /// Each redirect stops the binding; its target is bound anew once the binding has stopped. The system drops the
    /// content of a redirect without a target, so that URL is asked for once more, plainly.
    STDMETHODIMP Redirect(LPCWSTR url, VARIANT_BOOL* cancel) override {
        return ComBoundary([&] {
            Required(cancel) = VARIANT_TRUE;
            if (m_redirect)
                return;
            if (url && *url)
                m_redirect = url;
            else
                m_targetless = true;
        });
    }

private:
    /// An error page is no content; a redirect that the binding did not follow names the target to judge.
    void TakeAnswer(DWORD status, std::optional<std::wstring> location) {
        m_failed = status >= kFirstErrorStatus;
        if (status >= kFirstRedirectStatus && !m_failed && !m_redirect && location && !location->empty())
            m_redirect = std::move(location);
    }

    /// A bind host that stands between the binding and this callback may keep the server's answer from it; the
    /// binding of an http URL tells it all the same.
    void TakeAnswerOfBinding() {
        m_responded = true;
        const auto info = QueryAs<IWinInetHttpInfo>(m_binding.Get());
        DWORD status = 0, size = sizeof status;
        if (!info ||
            info->QueryInfo(HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr, nullptr) != S_OK)
            return;
        std::string location(kLongestUrl + 1, '\0');
        size = static_cast<DWORD>(location.size());
        const bool named = info->QueryInfo(HTTP_QUERY_LOCATION, location.data(), &size, nullptr, nullptr) == S_OK;
        location.resize(named ? std::min<std::size_t>(size, location.size()) : 0);
        TakeAnswer(status, Widen(location.c_str()));
    }

    /// How a URL is asked for again: where the binding stopped at a redirect without a target, or could not stop at
    /// redirects.
    enum class Retry { None, Plainly, WithSystemRedirects };

    /// With a control's reach, the page that it noted last holds when the site names none.
    HRESULT Bind(const std::string& url, IUnknown* site, CPageReach* reach) {
        std::wstring name = Widen(url);
        if (name.size() > kLongestUrl)
            return INET_E_INVALID_URL;
        if (reach && !site)
            return E_ACCESSDENIED;
        if (const auto services = QueryAs<IServiceProvider>(site))
            services->QueryService(SID_SBindHost, IID_IBindHost, &m_host);
        if (reach)
            reach->Note(site);
        const ComPtr<IMoniker> page = reach ? reach->Page() : PageOf(site);
        m_reach = ReachOf(page.Get());
        CheckScheme(name, m_reach.pageScheme, false);
        return BindName(page.Get(), std::move(name));
    }

    /// Whether a binding that asked to stop at redirects failed before anything came, as one does that finds no
    /// redirect callback.
    bool CannotStopAtRedirects(HRESULT result) const {
        return result == E_NOINTERFACE && !m_systemRedirects && !m_answered;
    }

    /// Binds a name, relative to `base`, and asks for it again where the binding could not stop at redirects or
    /// stopped at one without a target.
    HRESULT BindName(IMoniker* base, std::wstring name) {
        m_base = base;
        m_name = std::move(name);
        const HRESULT result = BindOnce();
        Retry retry = std::exchange(m_retry, Retry::None);
        if (retry == Retry::None && CannotStopAtRedirects(result))
            retry = Retry::WithSystemRedirects;
        if (retry == Retry::None)
            return result;
        m_binding = nullptr;
        return Retried(retry);
    }

    HRESULT Retried(Retry retry) { return retry == Retry::Plainly ? AskAgainPlainly() : BindAgain(); }

    /// The URL that the binding reached, which was judged, asked for without a binding.
    HRESULT AskAgainPlainly() {
        m_plainRequest = std::make_unique<CPlainRequest>(
            m_current, [this, alive = KeepAlive()](PlainAnswer answer) { OnPlainAnswer(std::move(answer)); });
        return S_OK;
    }

    /// A plain answer that names a target is a redirect like any other; any other is the content.
    void OnPlainAnswer(PlainAnswer answer) {
        if (!m_end)
            return;
        if (answer.status >= kFirstRedirectStatus && answer.status < kFirstErrorStatus && !answer.location.empty()) {
            if (SUCCEEDED(ComBoundary([&] { return Follow(answer.location); })))
                return;
            m_refused = true;
        } else {
            m_content = std::move(answer.transfer.content);
            m_announcedSize = answer.transfer.announcedSize;
            m_failed = answer.transfer.failed || answer.status == 0 || answer.status >= kFirstErrorStatus;
            m_outOfMemory = answer.transfer.outOfMemory;
        }
        ComBoundary([&] { Finish(true); });
    }

    /// The name bound last, with redirects left to the system.
    HRESULT BindAgain() {
        m_systemRedirects = true;
        m_redirect = std::nullopt;
        ForgetTransfer();
        const auto alive = KeepAlive();
        const HRESULT result = BindOnce();
        if (FAILED(result))
            m_binding = nullptr;
        return result;
    }

    /// Binds the name, through the bind host where there is one, which resolves it, and else relative to the base.
    HRESULT BindOnce() {
        const ScopedValue binding(m_bindingNow, true);
        m_responded = false;
        std::wstring name = m_name;
        ComPtr<IBindCtx> context;
        ComPtr<IMoniker> moniker;
        ComPtr<IStream> stream;
        if (m_host) {
            ThrowIfFailed(CreateBindCtx(0, &context));
            ThrowIfFailed(m_host->CreateMoniker(name.data(), context.Get(), &moniker, 0));
            m_current = DisplayNameOf(*moniker.Get(), context.Get());
            CheckReachable(m_current, m_reach);
            m_bound = moniker;
            return m_host->MonikerBindToStorage(moniker.Get(), context.Get(), this, IID_IStream, &stream);
        }
        ThrowIfFailed(CreateAsyncBindCtx(0, this, nullptr, &context));
        ThrowIfFailed(CreateURLMonikerEx(m_base.Get(), name.c_str(), &moniker, URL_MK_UNIFORM));
        m_current = DisplayNameOf(*moniker.Get(), context.Get());
        CheckReachable(m_current, m_reach);
        m_bound = moniker;
        return moniker->BindToStorage(context.Get(), nullptr, IID_IStream, &stream);
    }

    /// Counts a redirect, and refuses one too many, or a target that is not of the network, or of a more trusted zone
    /// than the URL that named it or than the page, whatever the scheme of the page.
    void CheckRedirect(const std::wstring& from) {
        if (++m_redirects > kMostRedirects)
            throw CComError(INET_E_REDIRECT_FAILED);
        if (m_current.size() > kLongestUrl)
            throw CComError(INET_E_INVALID_URL);
        const std::optional<std::string> scheme = UrlScheme(m_current);
        if (!scheme || !IsNetworkScheme(*scheme) || !MayReach(from, m_current))
            throw CComError(E_ACCESSDENIED);
        CheckReachable(m_current, m_reach);
    }

    /// Binds a redirect's target, which is resolved against the URL that was redirected, as the named URL was.
    HRESULT Follow(const std::wstring& target) {
        if (target.size() > kLongestUrl)
            return INET_E_REDIRECT_FAILED;
        ComPtr<IMoniker> resolved;
        ThrowIfFailed(CreateURLMonikerEx(m_bound.Get(), target.c_str(), &resolved, URL_MK_UNIFORM));
        ComPtr<IBindCtx> context;
        ThrowIfFailed(CreateBindCtx(0, &context));
        std::wstring url = DisplayNameOf(*resolved.Get(), context.Get());
        CheckRedirect(std::exchange(m_current, url));
        ForgetTransfer();
        const auto alive = KeepAlive();
        const HRESULT result = BindName(m_bound.Get(), std::move(url));
        if (FAILED(result))
            m_binding = nullptr;
        return result;
    }

    /// What came of the binding before, where the URL is asked for anew.
    void ForgetTransfer() {
        m_content.clear();
        m_announcedSize = 0;
        m_failed = false;
        m_answered = false;
    }

    void ReadAvailable(IStream& stream) {
        if (m_content.empty())
            ReserveAnnounced(m_content, m_announcedSize);
        std::array<char, 32768> piece;
        for (HRESULT result = S_OK; result == S_OK;) {
            ULONG count = 0;
            result = stream.Read(piece.data(), CountOf(piece), &count);
            AppendContent(m_content, {piece.data(), count});
            if (result == E_PENDING || (result == S_OK && count == 0))
                return;
            ThrowIfFailed(result);
        }
    }

    void Finish(bool succeeded) {
        if (const auto end = std::exchange(m_end, nullptr))
            end({std::move(m_content), m_announcedSize, !succeeded || m_failed || m_refused, m_outOfMemory});
    }

    CDownload::TransferEnd m_end;
    Reach m_reach;
    ComPtr<IBindHost> m_host;  // The browser's, which resolves and binds for the page.
    ComPtr<IMoniker> m_base;   // What the name bound last is relative to where there is no bind host.
    std::wstring m_name;       // The name bound last.
    ComPtr<IMoniker> m_bound;  // What the binding under way was given.
    std::wstring m_current;    // The URL that the binding under way has reached.
    ComPtr<IBinding> m_binding;
    std::optional<std::wstring> m_redirect;  // Where the binding under way was sent on to.
    int m_redirects = 0;
    bool m_systemRedirects = false;  // The bindings follow redirects themselves, as they cannot stop at them.
    bool m_bindingNow = false;       // A call that binds has not returned yet.
    Retry m_retry = Retry::None;     // How the binding that stopped is followed once its call returns.
    std::unique_ptr<CPlainRequest> m_plainRequest;
    bool m_targetless = false;  // The binding under way stopped at a redirect that named no target.
    bool m_answered = false;    // Something of the binding under way has come from where it leads.
    bool m_responded = false;   // The binding under way told of the server's answer.
    std::string m_content;
    std::size_t m_announcedSize = 0;
    bool m_failed = false;
    bool m_refused = false;  // A redirect led to a URL that the page may not reach, or too far.
    bool m_outOfMemory = false;
};

void CPageReach::Note(IUnknown* site) noexcept {
    if (ComPtr<IMoniker> page = PageOf(site))
        m_page = std::move(page);
}

std::optional<std::string> WholeContent(Transfer transfer) {
    // A connection that the server closes early can pass for a success.
    const bool whole = !transfer.failed && transfer.content.size() >= transfer.announcedSize;
    return whole ? std::optional(std::move(transfer.content)) : std::nullopt;
}

CDownload::CDownload(const std::string& url, IUnknown* site, Completion completion)
    : CDownload(url, site, [completion = std::move(completion)](Transfer transfer) {
          completion(WholeContent(std::move(transfer)));
      }) {}

CDownload::CDownload(const std::string& url, IUnknown* site, TransferEnd end)
    : m_callback(MakeCom<CBindCallback>(std::move(end))) {
    m_callback->Start(url, site, nullptr);
}

CDownload::CDownload(const std::string& url, IUnknown* site, CPageReach& reach, TransferEnd end)
    : m_callback(MakeCom<CBindCallback>(std::move(end))) {
    m_callback->Start(url, site, &reach);
}

CDownload::~CDownload() {
    m_callback->Abort();
}
