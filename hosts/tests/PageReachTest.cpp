#include <stdexcept>

#include "hosts/tests/ViewerPage.h"
#include "platform/base/Files.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/ole/UrlScheme.h"
#include "platform/ole/container/ControlHost.h"
#include "platform/ole/container/PropertyBag.h"
#include "platform/ole/control/ObjectSafety.h"
#include "platform/win/Handles.h"
#include "platform/win/Registry.h"
#include "platform/win/Resources.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

void PutNumber(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i));
}

/// Seven bits a byte, the highest first; each byte but the last has its top bit set.
void PutEncodedNumber(std::string& out, std::uint64_t value) {
    std::string bytes(1, static_cast<char>(value & 0x7F));
    while (value >>= 7)
        bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    out += bytes;
}

/// A compiled help file that holds the entries uncompressed: its header, the size section, the directory header, one
/// listing chunk and the content of section 0. The names begin with "/".
std::string WriteHelpFile(const Entries& entries) {
    constexpr std::uint32_t kFileHeader = 0x60, kSizeSection = 0x18, kDirectoryHeader = 0x54, kChunkHeader = 0x14;
    constexpr std::uint32_t kChunk = 4096, kNone = 0xFFFFFFFF, kLanguage = 0x409;
    std::string listing, content;
    for (const auto& [name, bytes] : entries) {
        PutEncodedNumber(listing, name.size());
        listing += name;
        PutEncodedNumber(listing, 0);  // The section.
        PutEncodedNumber(listing, content.size());
        PutEncodedNumber(listing, bytes.size());
        content += bytes;
    }
    if (listing.size() > kChunk - kChunkHeader)
        throw std::length_error("the names do not fit into one chunk");
    const std::uint64_t directory = kFileHeader + kSizeSection, directoryLength = kDirectoryHeader + kChunk;
    const std::uint64_t data = directory + directoryLength;

    std::string file = "ITSF";
    for (const std::uint32_t field : {3u, kFileHeader, 1u, 0u, kLanguage})
        PutNumber(file, field, 4);
    file += std::string(32, '\0');  // Two class identifiers that readers do not check.
    for (const std::uint64_t field :
         {std::uint64_t{kFileHeader}, std::uint64_t{kSizeSection}, directory, directoryLength, data})
        PutNumber(file, field, 8);

    PutNumber(file, 0x1FE, 4);
    PutNumber(file, 0, 4);
    PutNumber(file, data + content.size(), 8);
    PutNumber(file, 0, 8);

    file += "ITSP";
    // Version, length, 10, chunk size, density, depth, no index chunk, the listing chunk, -1, one chunk, -1, language.
    for (const std::uint32_t field :
         {1u, kDirectoryHeader, 10u, kChunk, 2u, 1u, kNone, 0u, kNone, 1u, kNone, kLanguage})
        PutNumber(file, field, 4);
    file += std::string(32, '\0');

    file += "PMGL";
    for (const std::uint32_t field :
         {static_cast<std::uint32_t>(kChunk - kChunkHeader - listing.size()), 0u, kNone, kNone})
        PutNumber(file, field, 4);
    file += listing;
    file.resize(data, '\0');
    return file + content;
}

std::string Base64(std::string_view bytes) {
    constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        std::uint32_t group = 0;
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        for (std::size_t i = 0; i < 3; ++i)
            group = group << 8 | (i < count ? static_cast<unsigned char>(bytes[at + i]) : 0u);
        for (std::size_t i = 0; i < 4; ++i)
            text += i <= count ? kDigits[(group >> (18 - 6 * i)) & 0x3F] : '=';
        if (at % 57 == 54)
            text += "\r\n";
    }
    return text;
}

/// A web archive that holds the entries as parts named by their locations.
std::string WriteWebArchive(const Entries& entries) {
    std::string archive = "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"part\"\r\n\r\n";
    for (const auto& [name, bytes] : entries) {
        archive +=
            "--part\r\nContent-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n"
            "Content-Location: " +
            name.substr(1) + "\r\n\r\n" + Base64(bytes) + "\r\n";
    }
    return archive + "--part--\r\n";
}

/// Sees a file read. Its last access time is set back ahead of its last write, where the file system moves it at the
/// next read, also on a volume that updates access times only when they are older than the last write.
class CReadWatch {
public:
    explicit CReadWatch(std::string path) : m_path(std::move(path)) { SawRead(); }

    /// Whether the file was read since the last call.
    bool SawRead() const {
        const UniqueKernelHandle file(CreateFileA(m_path.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                  OPEN_EXISTING, 0, nullptr));
        FILETIME access{};
        if (file.get() == INVALID_HANDLE_VALUE || !GetFileTime(file.get(), nullptr, &access, nullptr))
            throw std::runtime_error("the file's times cannot be read");
        const FILETIME longAgo = {0x256D4000, 0x01BF53EB};  // 1 January 2000.
        const bool read = CompareFileTime(&access, &longAgo) != 0;
        if (!SetFileTime(file.get(), nullptr, &longAgo, nullptr))
            throw std::runtime_error("the file's times cannot be set");
        return read;
    }

private:
    std::string m_path;
};

/// Puts a host name into a zone of the system's for http, for the scope.
class CScopedZone {
public:
    CScopedZone(const std::string& host, DWORD zone)
        : m_key("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ZoneMap\\Domains\\" + host) {
        if (RegSetKeyValueA(HKEY_CURRENT_USER, m_key.c_str(), "http", REG_DWORD, &zone, sizeof zone) != ERROR_SUCCESS)
            throw std::runtime_error("the zone cannot be set");
    }
    ~CScopedZone() { DeleteRegistryKey(HKEY_CURRENT_USER, m_key); }

    CScopedZone(const CScopedZone&) = delete;
    CScopedZone& operator=(const CScopedZone&) = delete;

private:
    std::string m_key;
};

/// The site that a browser leaves with a control once its element is gone: it names no page.
class CSiteWithoutPage final : public CComObject<IOleClientSite> {
public:
    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
        if (moniker)
            *moniker = nullptr;
        return E_FAIL;
    }
    STDMETHODIMP GetContainer(IOleContainer** container) override {
        if (container)
            *container = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }
};

/// Counts what a control tells of its view, as one without a window does where it would draw anew.
class CViewChanges final : public CComObject<IAdviseSink> {
public:
    int Count() const { return m_count; }

    STDMETHODIMP_(void) OnDataChange(FORMATETC*, STGMEDIUM*) override {}
    STDMETHODIMP_(void) OnViewChange(DWORD, LONG) override { ++m_count; }
    STDMETHODIMP_(void) OnRename(IMoniker*) override {}
    STDMETHODIMP_(void) OnSave() override {}
    STDMETHODIMP_(void) OnClose() override {}

private:
    int m_count = 0;
};

/// Stands between a binding and the control's callback and passes on nothing but the callback's own calls: the binding
/// finds none of the callback's services, as behind a bind host that does not pass them on.
class CHidingCallback final : public CComObject<IBindStatusCallback> {
public:
    explicit CHidingCallback(IBindStatusCallback* client) : m_client(client) {}

    STDMETHODIMP OnStartBinding(DWORD r, IBinding* binding) override { return m_client->OnStartBinding(r, binding); }
    STDMETHODIMP GetPriority(LONG* priority) override { return m_client->GetPriority(priority); }
    STDMETHODIMP OnLowResource(DWORD reserved) override { return m_client->OnLowResource(reserved); }
    STDMETHODIMP OnProgress(ULONG done, ULONG total, ULONG status, LPCWSTR text) override {
        return m_client->OnProgress(done, total, status, text);
    }
    STDMETHODIMP OnStopBinding(HRESULT result, LPCWSTR error) override {
        return m_client->OnStopBinding(result, error);
    }
    STDMETHODIMP GetBindInfo(DWORD* flags, BINDINFO* info) override { return m_client->GetBindInfo(flags, info); }
    STDMETHODIMP OnDataAvailable(DWORD flags, DWORD size, FORMATETC* format, STGMEDIUM* medium) override {
        return m_client->OnDataAvailable(flags, size, format, medium);
    }
    STDMETHODIMP OnObjectAvailable(REFIID iid, IUnknown* o) override { return m_client->OnObjectAvailable(iid, o); }

private:
    ComPtr<IBindStatusCallback> m_client;
};

/// A page's services whose bind host wraps each binding's callback in one that hides its services.
class CHidingPage final : public CComObject<IServiceProvider, IBindHost> {
public:
    explicit CHidingPage(const std::string& url) {
        ThrowIfFailed(CreateURLMonikerEx(nullptr, Widen(url).c_str(), &m_page, URL_MK_UNIFORM));
    }

    IMoniker* Page() const { return m_page.Get(); }

    STDMETHODIMP QueryService(REFGUID service, REFIID iid, void** object) override {
        return QueryInterface(service == SID_SBindHost ? iid : IID_NULL, object);
    }
    STDMETHODIMP CreateMoniker(LPOLESTR name, IBindCtx*, IMoniker** moniker, DWORD) override {
        return CreateURLMonikerEx(m_page.Get(), name, moniker, URL_MK_UNIFORM);
    }
    STDMETHODIMP MonikerBindToStorage(IMoniker* moniker, IBindCtx*, IBindStatusCallback* callback, REFIID iid,
                                      void** object) override {
        ComPtr<IBindCtx> context;
        const HRESULT result = CreateAsyncBindCtx(0, MakeCom<CHidingCallback>(callback).Get(), nullptr, &context);
        return SUCCEEDED(result) ? moniker->BindToStorage(context.Get(), nullptr, iid, object) : result;
    }
    STDMETHODIMP MonikerBindToObject(IMoniker*, IBindCtx*, IBindStatusCallback*, REFIID, void**) override {
        return E_NOTIMPL;
    }

private:
    ComPtr<IMoniker> m_page;
};

/// A "file:" URL under the system's other name of that scheme.
std::string AsLocal(const std::string& fileUrl) {
    return "local" + fileUrl.substr(fileUrl.find(':'));
}

std::vector<std::string> RequestedUrls(const CPluginInstance& instance) {
    std::vector<std::string> urls;
    for (const auto& request : instance.Requests())
        urls.push_back(request.url);
    return urls;
}

class UrlSchemes : public ViewerPage {
protected:
    UrlSchemes() {
        m_store = m_folder / "records.chm";
        const Entries entries = {{"/x.dcf", m_dcf},
                                 {"/x.cfg", m_files.cfg},
                                 {"/x.dat", m_files.dat},
                                 {"/x.hdr", m_files.hdr},
                                 {"/x.ztf", WriteZtf(m_files)}};
        EXPECT_TRUE(WriteWholeFile(m_store, WriteHelpFile(entries)));
        m_reads = std::make_unique<CReadWatch>(m_store);
        m_archive = m_folder / "records.mht";
        EXPECT_TRUE(WriteWholeFile(m_archive, WriteWebArchive(entries)));
        m_archiveReads = std::make_unique<CReadWatch>(m_archive);
    }

    /// A page with these parameters, by default the server's.
    std::unique_ptr<CEmbeddedControl> PageWith(const PageParameters& parameters, std::string url = "") {
        return std::make_unique<CEmbeddedControl>(kViewerProgId, parameters,
                                                  url.empty() ? m_server.UrlOf("page.html") : url, m_page.Handle(),
                                                  m_page.GetClientRect());
    }

    /// Until the downloads end and the viewer has told that the record could not be loaded, which it does when it
    /// next draws: what a refused URL could still bring has come by then. A test clears m_told before the step.
    [[nodiscard]] bool Settle(const IEmbedding& viewer) {
        return WaitUntilLoaded(viewer) && PumpUntil([&] { return !m_told.empty(); });
    }

    /// Whether the help file or the web archive of records was read since the last call.
    bool StoreWasRead() const { return m_reads->SawRead() | m_archiveReads->SawRead(); }

    const TempFolder m_folder;
    std::string m_store;
    std::unique_ptr<CReadWatch> m_reads;
    std::string m_archive;
    std::unique_ptr<CReadWatch> m_archiveReads;
};

}  // namespace

TEST_F(UrlSchemes, APageOfTheNetworkReadsNoRecordNestedInALocalFile) {
    // The watch sees every read.
    for (int read = 0; read < 2; ++read) {
        ASSERT_TRUE(ReadWholeFile(m_store).has_value());
        ASSERT_TRUE(StoreWasRead());
        ASSERT_FALSE(StoreWasRead());
    }

    // A scheme that nests another location: the help file's forms and the web archive's.
    const auto nestedIn = [](const std::string& form, const std::string& where, const std::string& name) {
        return form == "mhtml:" ? form + where + "!" + name : form + where + "::/" + name;
    };
    for (const std::string form : {"mk:@MSITStore:", "ms-its:", "its:", "mhtml:"}) {
        const std::string store = form == "mhtml:" ? ToUrl(m_archive) : m_store;
        const auto nested = [&](const char* name) { return nestedIn(form, store, name); };
        // A page of the Internet, and one of the same scheme on this machine, whose zone would let it read the store.
        for (const std::string& pageUrl : {m_server.UrlOf("page.html"), nested("page.html")}) {
            for (const PageParameters& parameters :
                 {PageParameters{{"SRC", nested("x.dcf")}},
                  {{"ZTF", nested("x.ztf")}},
                  {{"CFG", nested("x.cfg")}, {"DAT", nested("x.dat")}, {"HDR", nested("x.hdr")}}}) {
                m_told.clear();
                const auto page = PageWith(parameters, pageUrl);
                ASSERT_TRUE(Settle(*page));
                EXPECT_EQ(PeakShown(page->Window()), std::nullopt) << parameters.front().second << pageUrl;
                EXPECT_EQ(page->Script().Get<int>("ReadyState"), 1);
                EXPECT_FALSE(StoreWasRead()) << parameters.front().second << pageUrl;
            }

            m_told.clear();
            const auto page = PageWith({}, pageUrl);
            for (const auto& [property, name] :
                 {std::pair{"SRC", "x.dcf"}, {"HDR", "x.hdr"}, {"CFG", "x.cfg"}, {"DAT", "x.dat"}}) {
                page->Script().Put(property, nested(name));
                EXPECT_EQ(page->Script().Get<std::string>(property), nested(name));
            }
            ASSERT_TRUE(Settle(*page));
            EXPECT_EQ(PeakShown(page->Window()), std::nullopt) << pageUrl;
            EXPECT_EQ(page->Script().Get<int>("ReadyState"), 1);
            EXPECT_FALSE(StoreWasRead()) << pageUrl;
            if (pageUrl == m_server.UrlOf("page.html")) {
                page->Script().Put("SRC", "fault.dcf");
                ASSERT_TRUE(WaitUntilShown(*page));
                EXPECT_THAT(PeakShown(page->Window()), IsTheFaultCurrent()) << form;
            }
        }

        // A help file or an archive on a server is a page of the Internet too, and fetches only the network's schemes.
        m_told.clear();
        const CEmbeddedControl help(kViewerProgId, {{"SRC", nested("x.dcf")}},
                                    nestedIn(form, m_server.UrlOf("x.chm"), "p.dcf"), m_page.Handle(),
                                    m_page.GetClientRect());
        ASSERT_TRUE(Settle(help));
        EXPECT_EQ(help.Script().Get<int>("ReadyState"), 1) << form;
        EXPECT_FALSE(StoreWasRead()) << form;
        help.Script().Put("SRC", m_server.UrlOf("fault.dcf"));
        ASSERT_TRUE(WaitUntilLoaded(help));
        // Under Wine a page in a web archive on a server reaches no http URL either; it must only read no store.
        if (form != "mhtml:") {
            ASSERT_TRUE(WaitUntilShown(help)) << form;
            EXPECT_THAT(PeakShown(help.Window()), IsTheFaultCurrent()) << form;
        }
    }

    // Nor can a script in an application's container, which names no page.
    const AtlHost application(kViewerProgId);
    std::string path = m_store;
    for (std::size_t at = 0; (at = path.find('\\', at)) != std::string::npos; at += 2)
        path.insert(at, 1, '\\');
    m_told.clear();
    ASSERT_TRUE(
        RunPageScript("JScript", "viewer.SRC = 'ms-its:" + path + "::/x.dcf'", "viewer", application.Control()));
    EXPECT_EQ(application.Control().Get<std::string>("SRC"), "ms-its:" + m_store + "::/x.dcf");
    ASSERT_TRUE(PumpUntil([&] { return !m_told.empty(); }));
    EXPECT_EQ(m_told, std::vector<std::string>{"The record could not be loaded."});
    EXPECT_FALSE(ShowsRecord(application.Window()));
    EXPECT_FALSE(StoreWasRead());
}

TEST_F(UrlSchemes, APageFetchesOnlyTheNetworksSchemesAndItsOwn) {
    ASSERT_TRUE(WriteWholeFile(m_folder / "local.dcf", m_dcf));
    const std::string local = m_folder / "local.dcf";
    const CReadWatch localReads(local);
    const auto page = PageWith({});
    for (const std::string& refused :
         {ToUrl(local), local, std::string("res://VeldaX.ocx/x.dcf"), std::string("javascript:'x.dcf'"),
          std::string("about:x.dcf"), " mk:@MSITStore:" + m_store + "::/x.dcf", "MS-ITS:" + m_store + "::/x.dcf",
          "\tits:" + m_store + "::/x.dcf", "\xA0mk:@MSITStore:" + m_store + "::/x.dcf",
          "\xE3\x80\x80ms-its:" + m_store + "::/x.dcf", "\x01its:" + m_store + "::/x.dcf", "\xA0" + ToUrl(local),
          std::string("\xA0javascript:'x.dcf'"), AsLocal(ToUrl(local)), "Local:" + local,
          "mhtml:" + ToUrl(m_archive) + "!x.dcf"}) {
        m_told.clear();
        page->Script().Put("SRC", refused);
        ASSERT_TRUE(Settle(*page));
        EXPECT_EQ(PeakShown(page->Window()), std::nullopt) << refused;
    }
    EXPECT_FALSE(StoreWasRead());
    EXPECT_FALSE(localReads.SawRead());
    EXPECT_EQ(page->Script().Get<int>("ReadyState"), 1);

    for (const std::string& fetched : {m_server.UrlOf("fault.dcf"), std::string("fault.ztf")}) {
        const auto other = PageWith({{fetched.ends_with(".ztf") ? "ZTF" : "SRC", fetched}});
        ASSERT_TRUE(WaitUntilShown(*other)) << fetched;
        EXPECT_THAT(PeakShown(other->Window()), IsTheFaultCurrent()) << fetched;
    }
}

// A script may keep the object of an element that its page has removed, which the browser has closed and let go of.
TEST_F(UrlSchemes, AControlThatItsPageLetGoOfKeepsThePagesRules) {
    const std::string local = m_folder / "local.dcf";
    ASSERT_TRUE(WriteWholeFile(local, m_dcf));
    const CReadWatch localReads(local);
    for (const bool siteWithoutPage : {false, true}) {
        const auto page = PageWith({});
        const CDispatchDriver script = page->Script();
        const auto object = QueryAs<IOleObject>(script.Dispatch());
        ASSERT_EQ(object->Close(OLECLOSE_NOSAVE), S_OK);
        ASSERT_EQ(object->SetClientSite(nullptr), S_OK);
        if (siteWithoutPage) {
            ASSERT_EQ(object->SetClientSite(MakeCom<CSiteWithoutPage>().Get()), S_OK);
        }

        // Without a window, the control tells its view anew as each download ends, refused or not.
        const auto changes = MakeCom<CViewChanges>();
        ASSERT_EQ(QueryAs<IViewObject>(object.Get())->SetAdvise(DVASPECT_CONTENT, 0, changes.Get()), S_OK);

        const int state = script.Get<int>("ReadyState");
        for (const std::string& path : {local, ToUrl(local), "ms-its:" + m_store + "::/x.dcf"}) {
            const int changed = changes->Count();
            script.Put("SRC", path);
            ASSERT_TRUE(PumpUntil([&] { return changes->Count() > changed; })) << path << siteWithoutPage;
            EXPECT_EQ(script.Get<int>("ReadyState"), state) << path << siteWithoutPage;
            EXPECT_FALSE(localReads.SawRead()) << path << siteWithoutPage;
            EXPECT_FALSE(StoreWasRead()) << path << siteWithoutPage;
        }
        if (!siteWithoutPage)
            continue;
        // Such a site still fetches what the page could, resolved against it.
        script.Put("SRC", "fault.dcf");
        EXPECT_TRUE(PumpUntil([&] { return script.Get<int>("ReadyState") == READYSTATE_COMPLETE; }));
    }
}

// A server's redirect leads only to the network, in the zone of the URL that named it or a less trusted one, whatever
// the container: also an application's, which may name a local file itself.
TEST_F(UrlSchemes, ARedirectLeadsOnlyToTheNetworkWhateverTheContainer) {
    const CScopedZone intranet("localhost", URLZONE_INTRANET);
    std::string trusted = m_server.UrlOf("fault.dcf");
    trusted.replace(trusted.find("127.0.0.1"), 9, "localhost");
    const std::string local = m_folder / "local.dcf";
    ASSERT_TRUE(WriteWholeFile(local, m_dcf));
    const CReadWatch localReads(local);
    const std::string refused[] = {trusted,
                                   "mk:@MSITStore:" + m_store + "::/x.dcf",
                                   "mhtml:" + ToUrl(m_archive) + "!x.dcf",
                                   ToUrl(local),
                                   local,
                                   AsLocal(ToUrl(local))};
    int hop = 0;
    const auto movedTo = [&](const std::string& target) {
        return m_server.Add("moved" + std::to_string(hop++) + ".dcf", target, HttpServer::Delivery::Moved);
    };
    const auto page = PageWith({});
    for (const std::string& target : refused) {
        for (const bool moved : {false, true}) {
            m_told.clear();
            page->Script().Put("SRC", moved ? movedTo(target) : target);
            ASSERT_TRUE(Settle(*page));
            EXPECT_EQ(PeakShown(page->Window()), std::nullopt) << target << moved;
            EXPECT_EQ(m_told, std::vector<std::string>{"The record could not be loaded."}) << target << moved;
        }
    }
    const AtlHost application(kViewerProgId);
    for (const std::string& target : refused) {
        m_told.clear();
        application.Control().Put("SRC", movedTo(target));
        ASSERT_TRUE(PumpUntil([&] { return !m_told.empty(); })) << target;
        EXPECT_EQ(m_told, std::vector<std::string>{"The record could not be loaded."}) << target;
        EXPECT_FALSE(ShowsRecord(application.Window())) << target;
    }
    EXPECT_EQ(page->Script().Get<int>("ReadyState"), 1);
    EXPECT_EQ(application.Control().Get<int>("ReadyState"), 1);
    EXPECT_FALSE(StoreWasRead());
    EXPECT_FALSE(localReads.SawRead());

    for (const std::string& fetched : {m_server.UrlOf("fault.dcf"), std::string("/fault.dcf")}) {
        const auto other = PageWith({{"SRC", movedTo(fetched)}});
        ASSERT_TRUE(WaitUntilShown(*other)) << fetched;
        EXPECT_THAT(PeakShown(other->Window()), IsTheFaultCurrent()) << fetched;
    }
    application.Control().Put("SRC", movedTo(m_server.UrlOf("fault.dcf")));
    EXPECT_TRUE(PumpUntil([&] { return ShowsRecord(application.Window()); }));
}

// Such a bind host leaves redirects to the system, which tells of each after the fact: nothing is taken from a target
// that may not be reached. It may keep the server's answers from the control too, which still sees an error page and a
// redirect to a local file for what they are.
TEST_F(UrlSchemes, ADownloadWorksBehindABindHostThatHidesTheCallbacksServices) {
    const std::string local = m_folder / "local.dcf";
    ASSERT_TRUE(WriteWholeFile(local, m_dcf));
    const CReadWatch localReads(local);
    m_server.Add("moved.dcf", m_server.UrlOf("fault.dcf"), HttpServer::Delivery::Moved);
    const auto services = MakeCom<CHidingPage>(m_server.UrlOf("page.html"));
    CLSID viewer{};
    ASSERT_EQ(CLSIDFromProgID(Widen(kViewerProgId).c_str(), &viewer), S_OK);
    const CControlHost host(viewer, m_page.Handle(), m_page.GetClientRect(),
                            MakeCom<CPropertyBag>(std::map<std::string, std::string>{{"SRC", "missing.dcf"}}).Get(),
                            services.Get(), services->Page());
    const CDispatchDriver script(host.Dispatch());
    ASSERT_TRUE(PumpUntil([&] { return !m_told.empty(); }));
    for (const std::string& target : {ToUrl(local), local}) {
        m_told.clear();
        script.Put("SRC", m_server.Add("away.dcf", target, HttpServer::Delivery::Moved));
        ASSERT_TRUE(PumpUntil([&] { return !m_told.empty(); })) << target;
        EXPECT_EQ(m_told, std::vector<std::string>{"The record could not be loaded."}) << target;
    }
    EXPECT_FALSE(localReads.SawRead());
    EXPECT_EQ(script.Get<int>("ReadyState"), 1);

    script.Put("SRC", "moved.dcf");
    ASSERT_TRUE(PumpUntil([&] { return ShowsRecord(host.Window()); }));
    EXPECT_THAT(PeakShown(host.Window()), IsTheFaultCurrent());
    EXPECT_EQ(m_server.TimesAskedFor("moved.dcf"), 1);
    EXPECT_EQ(m_server.TimesAskedFor("fault.dcf"), 1);
    EXPECT_EQ(script.Get<int>("ReadyState"), READYSTATE_COMPLETE);
}

// Each hop of a chain of redirects is judged before it is asked for, and a chain ends after five.
TEST_F(UrlSchemes, ARedirectChainEndsBeforeARefusedHopAndAfterTheFifth) {
    const CScopedZone intranet("localhost", URLZONE_INTRANET);
    const auto onLocalhost = [&](const std::string& name) {
        std::string url = m_server.UrlOf(name);
        return url.replace(url.find("127.0.0.1"), 9, "localhost");
    };
    /// The URL of the first of `hops` redirects, named after `stem`, of which the one at `refused` leads to the
    /// Intranet host; the last leads to the record.
    const auto chain = [&](const std::string& stem, int hops, int refused = -1) {
        std::string next = m_server.UrlOf("fault.dcf");
        for (int hop = hops; hop-- > 0;) {
            const std::string name = stem + std::to_string(hop);
            next = m_server.Add(name, next, HttpServer::Delivery::Moved);
            if (refused >= 0 && hop == refused + 1)
                next = onLocalhost(name);
        }
        return next;
    };
    struct Case {
        const char* stem;
        int hops;
        int refused;
        int asked;  // So many hops of the chain are asked for.
    };
    for (const auto& [stem, hops, refused, asked] : {Case{"near", 4, 1, 2}, {"long", 8, -1, 6}, {"five", 5, -1, 5}}) {
        m_told.clear();
        const auto page = PageWith({{"SRC", chain(stem, hops, refused)}});
        ASSERT_TRUE(asked == hops ? WaitUntilShown(*page) : Settle(*page)) << stem;
        for (int hop = 0; hop < hops; ++hop)
            EXPECT_EQ(m_server.WasAskedFor(stem + std::to_string(hop)), hop < asked) << stem << hop;
        if (asked == hops)
            EXPECT_THAT(PeakShown(page->Window()), IsTheFaultCurrent()) << stem;
        else
            EXPECT_EQ(m_told, std::vector<std::string>{"The record could not be loaded."}) << stem;
    }

    // A server that names no target at first, whose content the system drops, and one when it is asked again.
    m_server.Add("hidden.dcf", m_dcf);
    for (const std::string& target : {onLocalhost("hidden.dcf"), m_server.UrlOf("fault.dcf")}) {
        m_told.clear();
        const HttpServer::Reply first{302, "no record", ""}, then{302, "", target};
        const auto page = PageWith({{"SRC", m_server.AddAnswers("turning.dcf", {first, then})}});
        ASSERT_TRUE(PumpUntil([&] { return !m_told.empty() || ShowsRecord(page->Window()); })) << target;
        EXPECT_EQ(m_server.TimesAskedFor("turning.dcf"), 2) << target;
        EXPECT_FALSE(m_server.WasAskedFor("hidden.dcf"));
        if (target.find("localhost") != std::string::npos)
            EXPECT_EQ(m_told, std::vector<std::string>{"The record could not be loaded."});
        else
            EXPECT_THAT(PeakShown(page->Window()), IsTheFaultCurrent());
    }
}

TEST_F(UrlSchemes, ThePlugInAsksItsBrowserForNoOtherScheme) {
    const CPluginModule module(GetModuleFolder(), kViewerMimeType);
    {
        CPluginInstance instance(module, {});
        instance.CreatePluginWindow(m_page.Handle(), m_page.GetClientRect());
        const auto deliver = [&](const std::string& url, std::string_view bytes) {
            CPluginStream stream(instance, url, bytes.size());
            EXPECT_TRUE(stream.Write(bytes));
            stream.End(NPRES_DONE);
        };
        // Some parsers drop a blank ahead of a scheme, in the ANSI code page or in UTF-8.
        for (const std::string& stem :
             {"mk:@MSITStore:" + m_store + "::/x", "ms-its:" + m_store + "::/x", "its:" + m_store + "::/x",
              std::string("res://NPVelda.dll/x"), "\xE3\x80\x80mk:@MSITStore:" + m_store + "::/x",
              "\xC2\xA0ms-its:" + m_store + "::/x", "\xA0its:" + m_store + "::/x",
              " \x01mk:@MSITStore:" + m_store + "::/x", "\xE2\x80\x83" + ToUrl(m_folder / "x")}) {
            deliver(stem + ".cfg", m_files.cfg);
            deliver(stem + ".dat", m_files.dat);
        }
        EXPECT_THAT(RequestedUrls(instance), testing::IsEmpty());

        const std::string stem = m_server.UrlOf("fault");
        deliver(stem + ".cfg", m_files.cfg);
        EXPECT_THAT(RequestedUrls(instance), testing::ElementsAre(stem + ".dat"));
    }
    EXPECT_FALSE(StoreWasRead());
    EXPECT_EQ(CPluginModule::BrowserMemory().blocks, 0);
}

// A module offers its update once in a process, so the test of its update page runs in a process of its own.
TEST(PlugInUpdate, RunsInAProcessOfItsOwn) {
    EXPECT_TRUE(PassesInAProcessOfItsOwn("PlugInUpdate.DISABLED_OpensNoPageBehindABlank"));
}

TEST(PlugInUpdate, DISABLED_OpensNoPageBehindABlank) {
    // Each page takes a copy of the module of its own. A copy stays loaded until the process ends, so it is kept
    // beside the module rather than in a folder that is removed.
    int copy = 0;
    for (const char* updatePage : {"\xE3\x80\x80javascript:alert(1)", "\xC2\xA0javascript:alert(1)",
                                   "\xA0javascript:alert(1)", "\x01javascript:alert(1)"}) {
        const std::string folder = GetModuleFolder() + "plugins\\reach" + std::to_string(copy++) + "\\";
        for (const std::string& level : {GetModuleFolder() + "plugins", folder})
            CreateDirectoryA(level.c_str(), nullptr);
        ASSERT_TRUE(CopyFileA((GetModuleFolder() + "NPVelda.dll").c_str(), (folder + "NPVelda.dll").c_str(), FALSE));
        const CPluginModule copied(folder, kViewerMimeType);
        const PopupWatcher user([](CWindow box) { PostCommand(box, IDYES); });
        const CPluginInstance instance(copied,
                                       {{"version", "9"}, {"updatepage", updatePage}, {"updateframe", "_self"}});
        EXPECT_EQ(user.Count(), 1) << updatePage;
        EXPECT_THAT(RequestedUrls(instance), testing::IsEmpty()) << updatePage;
    }
}

TEST(UrlScheme, IsAllAheadOfAColonBeforeAnyPath) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"http://127.0.0.1/x.dcf", "http"},
        {"HTTPS://host/x", "https"},
        {"mk:@MSITStore:C:\\x.chm::/x.dcf", "mk"},
        {" \x01ms-its:C:\\x.chm::/x.dcf", " \x01ms-its"},
        {"i\tt\ns:C:\\x.chm::/x.dcf", "i\tt\ns"},
        {"\xE3\x80\x80javascript:alert(1)", "\x80\x80\x80javascript"},
        {"\xA0Mk:@MSITStore:C:\\x.chm::/x.cfg", "\x80mk"},
        {"C:\\folder\\x.dcf", "file"},
        {"z:/folder/x.dcf", "file"},
        {"c:x.dcf", "c"},
        {":x", ""},
        {"1a:x", "1a"},
        {"x.dcf", std::nullopt},
        {"folder/a:b", std::nullopt},
        {"x.dcf?a:b", std::nullopt},
        {"#a:b", std::nullopt},
        {"\\\\server\\share\\x.dcf", std::nullopt},
    };
    for (const auto& [url, scheme] : cases)
        EXPECT_EQ(UrlScheme(std::string_view(url)), scheme) << url;
    EXPECT_EQ(UrlScheme(std::wstring_view(L"\u3000mk:x")), "\x80mk");

    EXPECT_TRUE(IsFetchedScheme("https", "http"));
    EXPECT_TRUE(IsFetchedScheme("file", "file"));
    EXPECT_FALSE(IsFetchedScheme("file", "http"));
    EXPECT_FALSE(IsFetchedScheme("mk", std::nullopt));
    EXPECT_TRUE(IsFetchedScheme("file", std::nullopt));
    EXPECT_FALSE(IsFetchedScheme("file", ""));
    EXPECT_FALSE(IsFetchedScheme("", ""));
    for (const char* nesting : {"mk", "ms-its", "its", "mhtml", "res", "cdl"}) {
        EXPECT_FALSE(IsFetchedScheme(nesting, nesting));
        EXPECT_TRUE(IsFetchedScheme("http", nesting));
        EXPECT_FALSE(IsFetchedScheme(nesting, std::nullopt));
    }
    // "local:" is the system's other name of "file:".
    EXPECT_TRUE(IsFetchedScheme("local", "file"));
    EXPECT_TRUE(IsFetchedScheme("file", "local"));
    EXPECT_TRUE(IsFetchedScheme("local", std::nullopt));
    EXPECT_FALSE(IsFetchedScheme("local", "http"));
    EXPECT_FALSE(IsFetchedScheme("local", "mhtml"));
}

TEST(ObjectSafety, ReportsTheOptionsAsTheContainerSetThem) {
    constexpr DWORD kCaller = INTERFACESAFE_FOR_UNTRUSTED_CALLER, kData = INTERFACESAFE_FOR_UNTRUSTED_DATA;
    for (const char* progId : {kViewerProgId, kRecorderProgId}) {
        const AtlHost host(progId);
        const auto safety = host.As<IObjectSafety>();
        const auto enabled = [&](REFIID iid) {
            DWORD supported = 0, options = 0;
            EXPECT_EQ(safety->GetInterfaceSafetyOptions(iid, &supported, &options), S_OK);
            EXPECT_EQ(supported, kCaller | kData);
            return options;
        };
        EXPECT_EQ(enabled(IID_IDispatch), kCaller | kData) << progId;
        EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, kCaller | kData, 0), S_OK);
        EXPECT_EQ(enabled(IID_IDispatch), 0u) << progId;
        EXPECT_EQ(enabled(IID_IPersistPropertyBag), kCaller | kData) << "each interface has its own";

        // Only the options of the mask change, and a request that fails changes none.
        EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, kCaller, kCaller | kData), S_OK);
        EXPECT_EQ(enabled(IID_IDispatch), kCaller);
        EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IPersistPropertyBag, kData, 0), S_OK);
        EXPECT_EQ(enabled(IID_IPersistPropertyBag), kCaller);
        EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, kData | INTERFACE_USES_DISPEX, kData), E_FAIL);
        EXPECT_EQ(enabled(IID_IDispatch), kCaller);
    }
}
