#include "hosts/npapi/VeldaPlugIn.h"

#include <utility>

#include "hosts/npapi/PlugInResources.h"
#include "platform/base/Text.h"

namespace {

constexpr std::size_t kEndingLength = 4;

/// The notify data of the request for the data file of a configuration that is held.
char g_dataRequest;

std::string WithoutEnding(const std::string& url) {
    return ToLower(url.substr(0, url.size() - std::min(url.size(), kEndingLength)));
}

/// The view is the viewer's frame, and the browser's window becomes its window.
class CVeldaPlugInView : public CPluginView, public CMainFrame {
public:
    ~CVeldaPlugInView() override { UnsubclassWindow(); }

    NPError SetWindow(const NPWindow* window) override {
        if (!m_tookWindow && window && window->window && SubclassWindow(static_cast<HWND>(window->window))) {
            m_tookWindow = true;
            const CWndWatch watch(*this);
            InitializeView();
            if (watch.IsAlive())
                Refresh();
        }
        return NPERR_NO_ERROR;
    }

    void Refresh() override { Invalidate(false); }

private:
    bool m_tookWindow = false;
};

}  // namespace

CVeldaPlugIn::CVeldaPlugIn(NPP instance, std::unique_ptr<CPluginArguments> arguments)
    : CNetscapePlugin(instance, std::move(arguments)),
      m_settings{.wrapAfter = Arguments().GetLong("WrapAfter", PageSettings::kDefaultWrapAfter),
                 .language = Arguments().GetString("language"),
                 .applicationTitle = Arguments().GetString("applicationtitle"),
                 .iniFile = Arguments().GetString("UseIniFile")},
      m_receiver(std::make_shared<CDCFStream::Receiver>([this](ReceivedFile file) { OnStreamDone(std::move(file)); })) {
    InitVeldaBaseDll();
}

NPError CVeldaPlugIn::OfferUpdate() const {
    static bool offered = false;
    const std::string own = Printf("%d.%02d.%03d", PLUGIN_VERSION);
    const std::string wanted = Arguments().GetString("version");
    if (wanted <= own || std::exchange(offered, true))
        return NPERR_NO_ERROR;

    const std::string message = "Please install the updated plugin version.\r\n" + wanted + "->" + own;
    const std::string page = Arguments().GetString("updatepage");
    const std::weak_ptr<void> lifetime = Lifetime();
    const int answer = MessageBoxA(GetActiveWindow(), message.c_str(), PLUGIN_NAME, MB_YESNO | MB_TASKMODAL);
    if (answer != IDYES || page.empty() || lifetime.expired())
        return NPERR_NO_ERROR;
    return Navigator().GetURL(page.c_str(), Arguments().GetString("updateframe").c_str());
}

std::unique_ptr<CPluginView> CVeldaPlugIn::CreateView() {
    return std::make_unique<CVeldaPlugInView>();
}

NPError CVeldaPlugIn::SetWindow(const NPWindow* window) {
    const std::weak_ptr<void> lifetime = Lifetime();
    const NPError result = CNetscapePlugin::SetWindow(window);
    while (!lifetime.expired() && !m_early.empty()) {
        ReceivedFile file = std::move(m_early.front());
        m_early.pop_front();
        OnStreamDone(std::move(file));
    }
    return result;
}

std::unique_ptr<CNetscapeStream> CVeldaPlugIn::NewStream(NPStream& stream) {
    return std::make_unique<CDCFStream>(stream, m_receiver);
}

void CVeldaPlugIn::OnStreamDone(ReceivedFile file) {
    auto* frame = static_cast<CVeldaPlugInView*>(View());
    if (!frame) {
        m_early.push_back(std::move(file));
        return;
    }
    const std::weak_ptr<void> lifetime = Lifetime();
    HandOver(std::move(file), *frame);
    if (!lifetime.expired())
        m_settings.PassTo(*frame);
}

/// A browser may deliver the files of several sets in any order: each half of a COMTRADE pair waits for the other
/// half of its own set. A file of a record that did not arrive is told, and what waits of its set dropped; a header
/// text is no record, and a set may have none. What comes later for a set that was told of is dropped, until the page
/// asks for its configuration again.
void CVeldaPlugIn::HandOver(ReceivedFile file, CMainFrame& frame) {
    const std::string url = file.url;
    const std::string ending = ToLower(url.substr(url.size() - std::min(url.size(), kEndingLength)));
    const std::string set = WithoutEnding(url);
    const bool ofRecord = ending == ".dcf" || ending == ".ztf" || ending == ".cfg" || ending == ".dat";
    if (file.outOfMemory || (file.broken && ofRecord))
        return TellNotLoaded(url, frame);
    if (file.broken || ((ending == ".dat" || ending == ".hdr") && m_told.contains(set)))
        return;
    const std::weak_ptr<void> lifetime = Lifetime();
    if (ending == ".dcf") {
        const bool loaded = frame.ParseStream(file.Bytes(), url);
        if (!lifetime.expired())
            Handed(loaded, std::nullopt);
    } else if (ending == ".ztf") {
        const bool loaded = frame.SetZTFFile(file.Bytes(), url);
        if (!lifetime.expired())
            Handed(loaded, std::nullopt);
    } else if (ending == ".hdr") {
        HandOverHeader(std::move(file), set, frame);
    } else if (ending == ".cfg") {
        m_told.erase(set);
        m_waiting[set].cfg = std::move(file);
        RequestSibling(url, ".dat", &g_dataRequest);
        ShowIfWhole(set, url, frame);
    } else if (ending == ".dat") {
        m_waiting[set].dat = std::move(file);
        RequestSibling(url, ".hdr");
        ShowIfWhole(set, url, frame);
    }
}

/// A header text belongs to the set whose data file asked for it: it is shown when that set's record is, and waits
/// with its pair while that is not whole. No other record takes it.
void CVeldaPlugIn::HandOverHeader(ReceivedFile file, const std::string& set, CMainFrame& frame) {
    if (set == m_shown)
        return frame.SetHDRFile(file.Bytes());
    if (const auto waiting = m_waiting.find(set); waiting != m_waiting.end() && waiting->second.dat)
        waiting->second.hdr = std::move(file);
}

/// A pair is shown with its own header text, or with none, never with that of the record shown before.
void CVeldaPlugIn::ShowIfWhole(const std::string& set, const std::string& url, CMainFrame& frame) {
    const auto waiting = m_waiting.find(set);
    if (waiting == m_waiting.end() || !waiting->second.cfg || !waiting->second.dat)
        return;
    const WaitingSet whole = std::move(waiting->second);
    m_waiting.erase(waiting);
    const std::weak_ptr<void> lifetime = Lifetime();
    const std::string_view header = whole.hdr ? whole.hdr->Bytes() : std::string_view();
    const bool loaded = frame.ParseStream(whole.cfg->Bytes(), whole.dat->Bytes(), header, url);
    if (!lifetime.expired())
        Handed(loaded, set);
}

void CVeldaPlugIn::Handed(bool loaded, std::optional<std::string> set) {
    if (loaded)
        m_shown = std::move(set);
    else if (set)
        m_told.insert(*set);  // The user was told, and the record shown before stays.
}

/// The user is told once of a set: it is dropped, whatever comes for it afterwards.
void CVeldaPlugIn::TellNotLoaded(const std::string& url, CMainFrame& frame) {
    const std::string set = WithoutEnding(url);
    m_waiting.erase(set);
    m_told.insert(set);
    frame.TellRecordNotLoaded();
}

void CVeldaPlugIn::RequestSibling(std::string url, std::string_view ending, void* notifyData) const {
    Navigator().GetURL(url.replace(url.size() - kEndingLength, kEndingLength, ending).c_str(), nullptr, notifyData);
}

/// A browser hands over nothing of a data file that it could not fetch, such as one that the server does not have:
/// the configuration that waits for it is dropped and told. One whose stream broke off was told as it ended.
void CVeldaPlugIn::URLNotify(const char* url, NPReason reason, void* notifyData) {
    auto* frame = static_cast<CVeldaPlugInView*>(View());
    if (notifyData != &g_dataRequest || reason == NPRES_DONE || reason == NPRES_USER_BREAK || !frame || !url)
        return;
    if (const auto waiting = m_waiting.find(WithoutEnding(url)); waiting != m_waiting.end() && waiting->second.cfg)
        TellNotLoaded(url, *frame);
}
