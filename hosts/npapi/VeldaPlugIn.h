#pragma once

#include <deque>
#include <map>
#include <set>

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

    /// The files of one COMTRADE set that have come while its pair is not whole.
    struct WaitingSet {
        std::optional<ReceivedFile> cfg;
        std::optional<ReceivedFile> dat;
        std::optional<ReceivedFile> hdr;  ///< Only once its data file has asked for it.
    };

    void OnStreamDone(ReceivedFile file);
    void HandOver(ReceivedFile file, CMainFrame& frame);
    void HandOverHeader(ReceivedFile file, const std::string& set, CMainFrame& frame);
    void ShowIfWhole(const std::string& set, const std::string& url, CMainFrame& frame);
    /// After a record was handed over: `set` is the one shown now, or none for a record of another kind.
    void Handed(bool loaded, std::optional<std::string> set);
    void TellNotLoaded(const std::string& url, CMainFrame& frame);
    void RequestSibling(std::string url, std::string_view ending, void* notifyData = nullptr) const;

    PageSettings m_settings;
    std::shared_ptr<CDCFStream::Receiver> m_receiver;
    std::deque<ReceivedFile> m_early;  // Those that ended before there was a view.
    // Sets are named by their URL without its ending, in lower case.
    std::map<std::string, WaitingSet> m_waiting;
    std::set<std::string> m_told;  // Sets whose later files are dropped, until the page names their configuration.
    std::optional<std::string> m_shown;  // The set of the record shown, whose header text may still come.
};
