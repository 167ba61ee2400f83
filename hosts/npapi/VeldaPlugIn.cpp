#include "hosts/npapi/VeldaPlugIn.h"

#include <utility>

#include "hosts/npapi/PlugInResources.h"
#include "platform/base/Text.h"

namespace {

constexpr std::size_t kEndingLength = 4;

/// The view is the viewer's frame, and the browser's window becomes its window.
class CVeldaPlugInView : public CPluginView, public CMainFrame {
public:
    ~CVeldaPlugInView() override { UnsubclassWindow(); }

    NPError SetWindow(const NPWindow* window) override {
        if (!m_tookWindow && window && window->window && SubclassWindow(static_cast<HWND>(window->window))) {
            m_tookWindow = true;
            InitializeView();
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

void CVeldaPlugIn::OfferUpdate() const {
    static bool offered = false;
    const std::string own = Printf("%d.%02d.%03d", PLUGIN_VERSION);
    const std::string wanted = Arguments().GetString("version");
    if (wanted <= own || std::exchange(offered, true))
        return;

    const std::string message = "Please install the updated plugin version.\r\n" + wanted + "->" + own;
    const std::string page = Arguments().GetString("updatepage");
    if (MessageBoxA(GetActiveWindow(), message.c_str(), PLUGIN_NAME, MB_YESNO | MB_TASKMODAL) == IDYES && !page.empty())
        Navigator().GetURL(page.c_str(), Arguments().GetString("updateframe").c_str());
}

std::unique_ptr<CPluginView> CVeldaPlugIn::CreateView() {
    return std::make_unique<CVeldaPlugInView>();
}

NPError CVeldaPlugIn::SetWindow(const NPWindow* window) {
    const NPError result = CNetscapePlugin::SetWindow(window);
    for (ReceivedFile& file : std::exchange(m_early, {}))
        OnStreamDone(std::move(file));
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
    HandOver(std::move(file), *frame);
    m_settings.PassTo(*frame);
}

void CVeldaPlugIn::HandOver(ReceivedFile file, CMainFrame& frame) {
    const std::string url = file.url;
    const std::string ending = ToLower(url.substr(url.size() - std::min(url.size(), kEndingLength)));
    if (ending == ".dcf") {
        frame.ParseStream(file.Bytes(), url);
    } else if (ending == ".ztf") {
        frame.SetZTFFile(file.Bytes(), url);
    } else if (ending == ".hdr") {
        frame.SetHDRFile(file.Bytes());
    } else if (ending == ".cfg") {
        m_cfg = std::move(file);
        RequestSibling(url, ".dat");
    } else if (ending == ".dat") {
        m_dat = std::move(file);
        RequestSibling(url, ".hdr");
    }

    if (m_cfg && m_dat)
        frame.ParseStream(std::exchange(m_cfg, {})->Bytes(), std::exchange(m_dat, {})->Bytes(), url);
}

void CVeldaPlugIn::RequestSibling(std::string url, std::string_view ending) const {
    Navigator().GetURL(url.replace(url.size() - kEndingLength, kEndingLength, ending).c_str());
}
