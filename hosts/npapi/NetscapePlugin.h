#pragma once

#include "hosts/npapi/PluginArguments.h"

/// Receives one file from the browser; this base drops it.
class CNetscapeStream : public CNetscapeMemObject {
public:
    explicit CNetscapeStream(NPStream& stream) : m_stream(stream) {}
    virtual ~CNetscapeStream() = default;

    CNetscapeStream(const CNetscapeStream&) = delete;
    CNetscapeStream& operator=(const CNetscapeStream&) = delete;

    /// How many bytes one Write may bring.
    virtual std::int32_t WriteReady() { return 0x0FFFFFFF; }
    /// How many bytes were taken; a negative number makes the browser end the stream.
    virtual std::int32_t Write(std::int32_t /*offset*/, std::int32_t length, const char* /*bytes*/) { return length; }
    virtual NPError DestroyStream(NPReason /*reason*/) { return NPERR_NO_ERROR; }
    virtual void StreamAsFile(const char* /*fileName*/) {}

protected:
    NPStream& Stream() const { return m_stream; }

private:
    NPStream& m_stream;
};

/// What an instance shows in the browser's window.
class CPluginView {
public:
    virtual ~CPluginView() = default;

    virtual NPError SetWindow(const NPWindow* /*window*/) { return NPERR_NO_ERROR; }
    virtual void Refresh() {}
};

/// One embedded plug-in; this base shows and prints nothing.
class CNetscapePlugin : public CNetscapeMemObject {
public:
    CNetscapePlugin(NPP instance, std::unique_ptr<CPluginArguments> arguments)
        : m_navigator(instance), m_arguments(std::move(arguments)) {}
    virtual ~CNetscapePlugin() = default;

    virtual NPError Destroy(NPSavedData** /*save*/) { return NPERR_NO_ERROR; }

    /// The first call creates the view.
    virtual NPError SetWindow(const NPWindow* window) {
        if (!m_view)
            m_view = CreateView();
        return m_view->SetWindow(window);
    }

    virtual std::unique_ptr<CNetscapeStream> NewStream(NPStream& stream) {
        return std::make_unique<CNetscapeStream>(stream);
    }

    /// How a request with notify data ended; after its stream, if one came.
    virtual void URLNotify(const char* /*url*/, NPReason /*reason*/, void* /*notifyData*/) {}

    void Print(NPPrint& job) {
        if (job.mode == NP_FULL)
            job.print.fullPrint.pluginPrinted = PrintFullPage(job.print.fullPrint);
        else
            PrintEmbedded(job.print.embedPrint);
    }

protected:
    virtual std::unique_ptr<CPluginView> CreateView() { return std::make_unique<CPluginView>(); }
    /// Whether the plug-in has printed the page itself.
    virtual bool PrintFullPage(NPFullPrint& /*job*/) { return false; }
    virtual void PrintEmbedded(NPEmbedPrint& /*job*/) {}

    const CNavigator& Navigator() const { return m_navigator; }
    const CPluginArguments& Arguments() const { return *m_arguments; }
    /// Null until the first SetWindow.
    CPluginView* View() const { return m_view.get(); }
    /// Expires with this object, which the browser may destroy while a message box is open.
    std::weak_ptr<void> Lifetime() const { return m_lifetime; }

private:
    CNavigator m_navigator;
    std::unique_ptr<CPluginArguments> m_arguments;
    std::unique_ptr<CPluginView> m_view;
    std::shared_ptr<void> m_lifetime = std::make_shared<char>();
};
