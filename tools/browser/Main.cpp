// Stands in for a browser that loads plug-ins and controls: one window with one embedding.

#include <cstdio>
#include <set>
#include <stdexcept>

#include "platform/win/Resources.h"
#include "tools/browser/Pages.h"
#include "tools/common/Picture.h"
#include "tools/common/WindowTools.h"

namespace {

constexpr char kUsage[] =
    "usage: browser [--activex | --recorder] [--snapshot FILE.png] [RECORD [--then RECORD]] [name=value ...]";
constexpr CSize kPageSize{1100, 900};
constexpr DWORD kLoadingTime = 300'000;
constexpr DWORD kSettlingTime = 250;  // The recorder's toolbar updates its buttons by timer.
constexpr UINT kBoxInterval = 100;

struct Options {
    enum class Page { Plugin, ViewerControl, Recorder } page = Page::Plugin;
    std::string snapshot;
    std::string record;
    std::string next;  ///< Named by the page once the first record has loaded.
    PageParameters parameters;
};

bool IsParameter(std::string_view argument) {
    const auto end = argument.find_first_of("=:/\\.");
    return end != argument.npos && argument[end] == '=';
}

Options ParseOptions(std::span<char*> arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string argument = arguments[i];
        const auto equals = argument.find('=');
        if (argument == "--activex")
            options.page = Options::Page::ViewerControl;
        else if (argument == "--recorder")
            options.page = Options::Page::Recorder;
        else if (argument == "--snapshot" && i + 1 < arguments.size())
            options.snapshot = arguments[++i];
        else if (argument == "--then" && i + 1 < arguments.size())
            options.next = arguments[++i];
        else if (IsParameter(argument))
            options.parameters.emplace_back(argument.substr(0, equals), argument.substr(equals + 1));
        else if (options.record.empty() && !argument.starts_with("--"))
            options.record = argument;
        else
            throw std::runtime_error(kUsage);
    }
    if (options.record.empty() != (options.page == Options::Page::Recorder) ||
        (!options.next.empty() && options.record.empty()))
        throw std::runtime_error(kUsage);
    return options;
}

/// The boxes that told something without asking: the viewer tells in one why it does not show a record.
int g_reports = 0;
/// Nobody is there to answer while a picture is taken.
bool g_dismissBoxes = false;

/// Counts the reports; while a picture is taken, writes out what the boxes said and answers them.
void CALLBACK WatchBoxes(HWND, UINT, UINT_PTR, DWORD) {
    static std::set<HWND> s_seen;
    for (const HWND handle : WindowsOfThread()) {
        const CWindow box(handle);
        // A message box is set up before it is shown.
        if (!box.HasClass("#32770") || !IsCompleteBox(box))
            continue;
        const bool asks = box.Item(IDNO).HasWindow();
        if (s_seen.insert(handle).second) {
            g_reports += asks ? 0 : 1;
            if (g_dismissBoxes)
                std::fprintf(stderr, "browser: told \"%s\"\n", MessageText(box).c_str());
        }
        if (g_dismissBoxes)
            box.Post(WM_COMMAND, asks ? IDNO : IDCANCEL);
    }
}

class CBrowserWindow : public CWnd {
public:
    explicit CBrowserWindow(const Options& options) {
        constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE;
        RECT frame = ToWin(CRect::FromSize({}, kPageSize));
        AdjustWindowRect(&frame, kStyle, FALSE);
        Create({.title = options.record.empty() ? "Recorder" : options.record,
                .style = kStyle,
                .rect = CRect::FromSize({}, FromWin(frame).Size())});

        if (options.page == Options::Page::Recorder) {
            m_embedding = EmbedRecorder(*this);
        } else if (options.page == Options::Page::ViewerControl) {
            m_embedding = EmbedViewerControl(ToUrl(options.record), options.parameters, *this);
        } else {
            m_plugin.emplace(GetModuleFolder(), kViewerMimeType);
            m_embedding = EmbedPlugin(*m_plugin, ToUrl(options.record), options.parameters, *this);
        }
    }

    IEmbedding& Embedding() const { return *m_embedding; }
    /// Whether the page knows that the record that it asked for last will not be shown: the viewer told why in a box,
    /// or nothing of the record arrived.
    bool WasRefused() const {
        return g_reports > m_reports ||
               (m_plugin && dynamic_cast<CPluginInstance&>(*m_embedding).LostRequests() > m_lost);
    }
    /// From now on, WasRefused judges only what comes next.
    void ForgetRefusals() {
        m_reports = g_reports;
        if (m_plugin)
            m_lost = dynamic_cast<CPluginInstance&>(*m_embedding).LostRequests();
    }
    bool IsClosed() const { return m_closed; }

private:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_CLOSE)
            return CWnd::WindowProc(message, wParam, lParam);
        m_closed = true;
        return 0;
    }

    void OnSize(CSize client) override {
        if (m_embedding)
            m_embedding->Move(CRect::FromSize({}, client));
    }

    std::optional<CPluginModule> m_plugin;
    std::unique_ptr<IEmbedding> m_embedding;
    bool m_closed = false;
    int m_reports = 0;
    int m_lost = 0;
};

void Run(const Options& options) {
    const COleSession ole;
    g_dismissBoxes = !options.snapshot.empty();
    SetTimer(nullptr, 0, kBoxInterval, WatchBoxes);
    CBrowserWindow window(options);
    IEmbedding& embedding = window.Embedding();
    // A record is shown once a user would see it so; the toolbar updates its buttons by timer, after the load.
    const auto load = [&] {
        const ULONGLONG end = GetTickCount64() + kLoadingTime;
        std::ignore = PumpUntil([&] { return window.IsClosed() || !embedding.IsLoading(); }, kLoadingTime);
        const ULONGLONG now = GetTickCount64();
        const DWORD left = now < end ? static_cast<DWORD>(end - now) : 0;
        if (options.record.empty())
            PumpFor(kSettlingTime);
        else
            std::ignore = PumpUntil(
                [&] { return window.IsClosed() || window.WasRefused() || ShowsRecord(embedding.Window()); }, left);
    };
    load();
    if (!options.next.empty() && !window.IsClosed()) {
        window.ForgetRefusals();
        ShowNext(embedding, ToUrl(options.next));
        load();
    }
    if (window.IsClosed())
        return;
    if (!options.record.empty() && !ShowsRecord(embedding.Window()))
        throw std::runtime_error((options.next.empty() ? options.record : options.next) +
                                 " is missing, or is no record that the viewer can read");

    if (options.snapshot.empty())
        std::ignore = PumpUntil([&] { return window.IsClosed(); }, INFINITE);
    else if (!CPicture(embedding.Window()).SavePng(options.snapshot))
        throw std::runtime_error(options.snapshot + " could not be written");
}

}  // namespace

int main(int count, char* arguments[]) {
    try {
        Run(ParseOptions(std::span(arguments, count).subspan(1)));
        return 0;
    } catch (const CComError& error) {
        std::fprintf(stderr, "browser: the control failed with 0x%08lX; is it registered?\n", error.Result());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "browser: %s\n", error.what());
    }
    return 1;
}
