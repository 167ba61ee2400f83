/*
 * Plays the browser's side of the plug-in interface for one instance: creation, window, streams
 * and end. Request puts URLs in a queue, which a message to the scheduler's window works off one
 * at a time. ServeNextRequest runs twice for each: first it starts the download, then it passes
 * the result on through a CPluginStream. The plug-in can make requests, or be destroyed, while it
 * is being called, so the queue is looked at anew after such calls.
 */
#include "tools/browser/PluginInstance.h"

#include <stdexcept>

CPluginInstance::CScheduler::CScheduler(CPluginInstance& instance) : m_instance(instance) {
    // A message-only window: it is never seen and serves only to receive the posted commands.
    Create({.style = 0, .parent = HWND_MESSAGE});
}

bool CPluginInstance::CScheduler::OnCommand(int, int, HWND) {
    m_instance.ServeNextRequest();
    return true;
}

CPluginInstance::CPluginInstance(const CPluginModule& module, const PageParameters& attributes) : m_module(module) {
    // The interface takes writable strings, hence a copy. It and the two pointer lists end with
    // this constructor, so the pointers hold only during the call of newp.
    PageParameters texts = attributes;
    std::vector<char*> names, values;
    for (auto& [name, value] : texts) {
        names.push_back(name.data());
        values.push_back(value.data());
    }
    if (module.Functions().newp(std::string(module.MimeType()).data(), &m_instance, NP_EMBED,
                                Saturate<std::int16_t>(names.size()), names.data(), values.data(),
                                nullptr) != NPERR_NO_ERROR)
        throw std::runtime_error("the plug-in could not create an instance");
}

void CPluginInstance::CreatePluginWindow(HWND parent, const CRect& rect) {
    // A plain window, so that the plug-in finds no object of ours attached to it.
    m_window = CWindow(CreateWindowA(RegisterWindowClass("BrowserPlugin", CS_DBLCLKS), "",
                                     WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, parent, nullptr, ThisModule(),
                                     nullptr));
    // The window was created without a size; this gives it one and tells the plug-in of it for the
    // first time.
    Move(rect);
}

void CPluginInstance::Move(const CRect& rect) {
    m_window.Move(rect);
    const auto width = Saturate<std::uint16_t>(rect.Width());
    const auto height = Saturate<std::uint16_t>(rect.Height());
    // The clip rectangle runs top, left, bottom, right, so the height precedes the width: 800 by
    // 600 gives {0, 0, 600, 800}. The structure is a member, so that its address stays valid after
    // the call.
    m_pluginWindow = {m_window.Handle(), rect.left, rect.top, width, height, {0, 0, height, width}, NPWindowTypeWindow};
    m_module.Functions().setwindow(&m_instance, &m_pluginWindow);
}

void CPluginInstance::Destroy() {
    m_download = nullptr;
    // The empty queue also tells a ServeNextRequest that is still running further up the stack
    // that the instance is gone.
    m_queue.clear();
    NPSavedData* saved = nullptr;
    // The plug-in's own data, null if it has set none; destroy is then not called.
    if (m_instance.pdata)
        m_module.Functions().destroy(&m_instance, &saved);
}

void CPluginInstance::Request(const std::string& url, const char* target, void* notifyData) {
    // Noted even when a target is named, although such a request is not served.
    m_requests.push_back({url, target ? std::optional<std::string>(target) : std::nullopt});
    if (target)
        return;  // This browser has one window only.
    m_queue.push_back({url, notifyData});
    // Only the first entry needs a message, as ServeNextRequest posts one for each that follows. A
    // second message during a download would start that download again.
    if (m_queue.size() == 1)
        m_scheduler.Post(WM_COMMAND);
}

void CPluginInstance::ServeNextRequest() {
    // A command posted before Destroy can still arrive after it.
    if (m_queue.empty())
        return;
    if (!m_fetched) {
        m_download =
            std::make_unique<CDownload>(m_queue.front().url, nullptr, CDownload::TransferEnd([this](Transfer got) {
                                            // Delivery waits for another message, so that a
                                            // Destroy during it does not drop the download from
                                            // within its own callback.
                                            m_fetched = std::move(got);
                                            m_scheduler.Post(WM_COMMAND);
                                        }));
        return;
    }

    // A copy, since Destroy may clear the queue during the calls below.
    const Queued request = m_queue.front();
    NPReason reason = NPRES_NETWORK_ERR;
    // Taking the result out makes the next command start a download again. A failed transfer with
    // some content is still streamed and ends with a network error; a failed one without content
    // counts as lost and opens no stream; an empty file that arrived is streamed as done.
    if (Transfer got = *std::exchange(m_fetched, std::nullopt); !got.failed || !got.content.empty()) {
        CPluginStream stream(*this, request.url, got.announcedSize);
        const bool written = stream.Write(got.content);
        // A browser passes a file on as it comes, and holds no copy of it while the plug-in reads it.
        std::string().swap(got.content);
        reason = written && !got.failed ? NPRES_DONE : NPRES_NETWORK_ERR;
        stream.End(reason);
    } else {
        ++m_lost;
    }
    if (!m_queue.empty() && request.notifyData && m_module.Functions().urlnotify)
        m_module.Functions().urlnotify(&m_instance, request.url.c_str(), reason, request.notifyData);
    if (m_queue.empty())
        return;  // The instance was destroyed under a message box.
    // The entry stays in front until now, so that a request made by the plug-in during delivery
    // finds the queue occupied and posts nothing itself.
    m_queue.pop_front();
    if (!m_queue.empty())
        m_scheduler.Post(WM_COMMAND);
}

CPluginStream::CPluginStream(CPluginInstance& instance, std::string url, std::size_t announcedLength)
    : m_plugin(instance.m_module.Functions()), m_instance(&instance.m_instance), m_url(std::move(url)) {
    // Points into this object's own string, which must therefore outlive the stream and stay in
    // place.
    m_stream.url = m_url.c_str();
    m_stream.end = Saturate<std::uint32_t>(announcedLength);
    std::uint16_t type = NP_NORMAL;
    char mimeType[] = "application/octet-stream";
    // If the plug-in refuses the stream, it stays closed: Write then returns false and End calls
    // nothing.
    m_open = m_plugin.newstream(m_instance, mimeType, &m_stream, false, &type) == NPERR_NO_ERROR;
}

bool CPluginStream::Write(std::string_view bytes) {
    constexpr std::int32_t kPiece = 8192;
    while (m_open && !bytes.empty()) {
        // The plug-in sets the pace: 20000 bytes go as 8192, 8192 and 3616 if it takes all it is
        // offered. If it takes less, the rest is offered again from the new offset. If it takes
        // nothing, the transfer ends instead of waiting.
        const std::int32_t offered = std::min({kPiece, CountOf(bytes), m_plugin.writeready(m_instance, &m_stream)});
        const std::int32_t taken =
            m_plugin.write(m_instance, &m_stream, m_offset, offered, const_cast<char*>(bytes.data()));
        if (taken <= 0)
            return false;
        m_offset += taken;
        bytes.remove_prefix(taken);
    }
    return m_open;
}

NPError CPluginStream::End(NPReason reason) {
    // Clearing m_open first ensures that destroystream is called at most once, even if the plug-in
    // comes back here during the call.
    return std::exchange(m_open, false) ? m_plugin.destroystream(m_instance, &m_stream, reason) : NPERR_GENERIC_ERROR;
}
