#pragma once

#include <deque>

#include "hosts/PageSettings.h"
#include "hosts/npapi/DCFStream.h"

/// The record viewer as a plug-in. It hands each file to its frame by the ending of the URL, and asks for the rest of
/// a COMTRADE set itself.
class CVeldaPlugIn : public CNetscapePlugin {
public:
    CVeldaPlugIn(NPP instance, std::unique_ptr<CPluginArguments> arguments);

    /// Asks the user, once in a process, when the page wants a later version.
    NPError OfferUpdate() const;

    NPError SetWindow(const NPWindow* window) override;
    std::unique_ptr<CNetscapeStream> NewStream(NPStream& stream) override;
    void URLNotify(const char* url, NPReason reason, void* notifyData) override;

private:
    std::unique_ptr<CPluginView> CreateView() override;

    void OnStreamDone(ReceivedFile file);
    void HandOver(ReceivedFile file, CMainFrame& frame);
    void TellNotLoaded(const std::string& url, CMainFrame& frame);
    void RequestSibling(std::string url, std::string_view ending, void* notifyData = nullptr) const;

    PageSettings m_settings;
    std::shared_ptr<CDCFStream::Receiver> m_receiver;
    std::deque<ReceivedFile> m_early;  // Those that ended before there was a view.
    std::optional<ReceivedFile> m_cfg;
    std::optional<ReceivedFile> m_dat;
    std::string m_toldSet;  // The URL without its ending of the set that the user was told of last.
};
