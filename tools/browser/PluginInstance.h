#pragma once

#include <deque>
#include <optional>

#include "platform/ole/Download.h"
#include "tools/browser/Embedding.h"
#include "tools/browser/PluginModule.h"

/// A plug-in on a page. Its requests are served from the message loop, one after the other.
class CPluginInstance : public IEmbedding {
public:
    struct UrlRequest {
        std::string url;
        std::optional<std::string> target;

        bool operator==(const UrlRequest&) const = default;
    };

    /// Creates the instance, which has no window yet. Throws std::runtime_error when the plug-in refuses.
    CPluginInstance(const CPluginModule& module, const PageParameters& attributes);
    ~CPluginInstance() override { Destroy(); }

    void CreatePluginWindow(HWND parent, const CRect& rect);
    /// Ends the instance and leaves its window.
    void Destroy();

    /// Without a target, the content is fetched and streamed to the plug-in as it came: with the length that the
    /// server announced, and ended as complete unless the download failed, as some browsers do with a connection that
    /// the server closed early. A failure that brought nothing never arrives. With notify data, the plug-in is told how
    /// the request ended, after its stream.
    void Request(const std::string& url, const char* target = nullptr, void* notifyData = nullptr);
    const std::vector<UrlRequest>& Requests() const { return m_requests; }
    /// How many requests failed so that nothing of them arrived.
    int LostRequests() const { return m_lost; }

    CWindow Window() const override { return m_window; }
    void Move(const CRect& rect) override;
    bool IsLoading() const override { return !m_queue.empty(); }

private:
    friend class CPluginStream;

    /// Brings the requests back to the message loop.
    class CScheduler : public CWnd {
    public:
        explicit CScheduler(CPluginInstance& instance);

    private:
        bool OnCommand(int, int, HWND) override;

        CPluginInstance& m_instance;
    };

    struct Queued {
        std::string url;
        void* notifyData = nullptr;
    };

    void ServeNextRequest();

    const CPluginModule& m_module;
    NPP_t m_instance{nullptr, this};
    CWindow m_window;
    NPWindow m_pluginWindow{};
    std::vector<UrlRequest> m_requests;
    int m_lost = 0;
    std::deque<Queued> m_queue;
    std::unique_ptr<CDownload> m_download;
    std::optional<Transfer> m_fetched;  // The outcome for the first of the queue.
    CScheduler m_scheduler{*this};
};

/// One file on its way to a plug-in. Unless it is ended before, it ends with this object, as broken off by the user.
class CPluginStream {
public:
    /// `announcedLength` is 0 when the length is not known.
    CPluginStream(CPluginInstance& instance, std::string url, std::size_t announcedLength);
    ~CPluginStream() { End(NPRES_USER_BREAK); }

    /// In pieces, as they come from a network. False when the plug-in refuses one.
    bool Write(std::string_view bytes);
    NPError End(NPReason reason);

private:
    const NPPluginFuncs& m_plugin;
    NPP m_instance;
    std::string m_url;
    NPStream m_stream{};
    std::int32_t m_offset = 0;
    bool m_open = false;
};
