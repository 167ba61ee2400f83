/*
 * Serves files from memory over loopback HTTP, one request per connection. The constructor starts
 * a thread that accepts clients, and each accepted client is answered on a thread of its own. The
 * file table, the client set and the stop flag are shared with the test's threads and used only
 * under m_mutex, which is not held while bytes travel. A held answer sleeps on m_released until
 * Release or the destructor wakes it.
 */
#include "tools/testing/HttpServer.h"

#include <winsock2.h>

#include <algorithm>
#include <stdexcept>

#include "platform/base/Numeric.h"
#include "platform/base/ScopedValue.h"
#include "platform/base/Text.h"

namespace {

/// How long a client may keep the server waiting before it is given up.
constexpr ULONGLONG kPatience = 20000;

/// `fields` are further header lines, each with its line end.
std::string Head(const char* status, std::size_t length = 0, const std::string& fields = "") {
    // A length of 0 leaves Content-Length out; the closing connection then marks the end of the
    // body, unless `fields` announces a length.
    return Printf("HTTP/1.1 %s\r\nConnection: close\r\nCache-Control: no-store\r\n", status) +
           (length > 0 ? "Content-Length: " + std::to_string(length) + "\r\n" : "") + fields + "\r\n";
}

}  // namespace

HttpServer::HttpServer() {
    WSADATA version;
    WSAStartup(MAKEWORD(2, 2), &version);
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto* name = reinterpret_cast<sockaddr*>(&address);
    int size = sizeof address;
    // The address still has port 0, so bind takes a free port, and getsockname writes that port
    // back into `address`.
    if (bind(m_listener, name, size) || listen(m_listener, SOMAXCONN) || getsockname(m_listener, name, &size))
        throw std::runtime_error("no port for the web server");
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { Accept(); });
}

HttpServer::~HttpServer() {
    {
        // Flag and shutdowns share one lock with Accept: a client is either in the set by now, or
        // Accept sees the flag and closes it.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        for (const Socket client : m_clients)
            shutdown(client, SD_BOTH);
    }
    m_released.notify_all();
    // Makes accept fail, which ends its loop. The join then waits for the answering threads too,
    // and they need the mutex to hang up, so it must be free by now.
    closesocket(m_listener);
    m_acceptor.join();
    WSACleanup();
}

std::string HttpServer::Add(const std::string& name, std::string content, Delivery delivery) {
    const std::lock_guard lock(m_mutex);
    m_files[name] = {std::move(content), delivery, 0, {}};
    return UrlOf(name);
}

std::string HttpServer::AddAnswer(const std::string& name, int status, std::string content,
                                  const std::string& location) {
    return AddAnswers(name, {{status, std::move(content), location}});
}

std::string HttpServer::AddAnswers(const std::string& name, std::vector<Reply> answers, Delivery delivery) {
    const std::lock_guard lock(m_mutex);
    m_files[name] = {"", delivery, 0, std::move(answers)};
    return UrlOf(name);
}

std::string HttpServer::UrlOf(const std::string& name) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + '/' + name;
}

void HttpServer::Release(const std::string& name) {
    const std::lock_guard lock(m_mutex);
    // The file stays Whole, so later requests are not held either. A name that was never added
    // makes at() throw.
    m_files.at(name).delivery = Delivery::Whole;
    m_released.notify_all();
}

bool HttpServer::WasAskedFor(const std::string& name) const {
    const std::lock_guard lock(m_mutex);
    return m_files.at(name).asked > 0;
}

int HttpServer::TimesAskedFor(const std::string& name) const {
    const std::lock_guard lock(m_mutex);
    return m_files.at(name).asked;
}

bool HttpServer::IsHolding(const std::string& name) const {
    const std::lock_guard lock(m_mutex);
    return m_files.at(name).holding > 0;
}

void HttpServer::Accept() {
    // Destroying this vector joins the threads, so Accept returns only after the last answer has
    // ended.
    std::vector<std::jthread> answers;
    for (SOCKET client; (client = accept(m_listener, nullptr, nullptr)) != INVALID_SOCKET;) {
        // A silent client then gives WSAEWOULDBLOCK instead of blocking, and the thread waits in
        // WaitFor, where it notices the stop.
        u_long nonBlocking = 1;
        ioctlsocket(client, FIONBIO, &nonBlocking);
        const std::lock_guard lock(m_mutex);
        if (m_stopping) {
            closesocket(client);
            continue;
        }
        m_clients.insert(client);
        answers.emplace_back([this, client] { Answer(client); });
    }
}

bool HttpServer::WaitFor(Socket client, bool writing) const {
    constexpr long kGlance = 50'000;  // microseconds between looks at whether the server is stopping
    // Counted anew in each call, so a slow client that keeps moving is not given up.
    const ULONGLONG end = GetTickCount64() + kPatience;
    for (;;) {
        {
            const std::lock_guard lock(m_mutex);
            if (m_stopping)
                return false;
        }
        fd_set sockets;
        FD_ZERO(&sockets);
        FD_SET(client, &sockets);
        fd_set failed = sockets;
        timeval glance{0, kGlance};
        const int ready = select(0, writing ? nullptr : &sockets, writing ? &sockets : nullptr, &failed, &glance);
        if (ready != 0)
            return ready > 0;
        if (GetTickCount64() > end)
            return false;
    }
}

bool HttpServer::Send(Socket client, std::string_view bytes) const {
    while (!bytes.empty()) {
        const int sent = send(client, bytes.data(), CountOf(bytes), 0);
        if (sent > 0)
            bytes.remove_prefix(sent);
        else if (sent == 0 || WSAGetLastError() != WSAEWOULDBLOCK || !WaitFor(client, true))
            return false;
    }
    return true;
}

std::string HttpServer::ReceiveName(Socket client) const {
    std::string request;
    // Reads up to the blank line that ends the headers. Of "GET /large HTTP/1.1" the second word
    // gives "large"; without such a word the name is empty.
    for (char c = 0; !request.ends_with("\r\n\r\n");) {
        const int received = recv(client, &c, 1, 0);
        if (received == 1)
            request += c;
        else if (received == 0 || WSAGetLastError() != WSAEWOULDBLOCK || !WaitFor(client, false))
            break;
    }
    const auto words = Split(request, ' ');
    return words.size() > 1 && words[1].starts_with('/') ? std::string(words[1].substr(1)) : "";
}

void HttpServer::Answer(Socket client) {
    // Declared before `lock` and so destroyed after it: a return that still holds the lock frees
    // it first. In the other order this would deadlock.
    const ScopeExit hangUp([this, client] {
        const std::lock_guard lock(m_mutex);
        m_clients.erase(client);
        closesocket(client);
    });
    const std::string name = ReceiveName(client);
    std::unique_lock lock(m_mutex);
    if (!m_files.contains(name)) {
        lock.unlock();
        const std::string page = "<html><body>No such file</body></html>";
        Send(client, Head("404 Not Found", page.size()) + page);
        return;
    }
    ++m_files[name].asked;
    // A copy, because the sending runs without the lock while the table may change. Its count is
    // already at least 1.
    const File file = m_files[name];
    lock.unlock();

    std::string status = "200 OK", fields;
    std::string content = file.content;
    if (!file.answers.empty()) {
        // With two answers, request 1 takes index 0, and request 5 takes min(5, 2) - 1 = 1, the
        // last one again.
        const Reply& answer = file.answers[std::min<std::size_t>(file.asked, file.answers.size()) - 1];
        status = std::to_string(answer.status) + " Answer";
        fields = answer.location.empty() ? "" : "Location: " + answer.location + "\r\n";
        content = answer.content;
    } else if (file.delivery == Delivery::Moved) {
        Send(client, Head("302 Found", 0, "Location: " + file.content + "\r\nContent-Length: 0\r\n"));
        return;
    } else if (file.delivery == Delivery::Slow) {
        constexpr std::size_t kPieces = 20;
        // The + 1 keeps the step above 0 for short contents, where the loop would never end. 100
        // bytes make steps of 6, so 17 pieces.
        const std::size_t piece = file.content.size() / kPieces + 1;
        bool going = Send(client, Head("200 OK"));
        for (std::size_t at = 0; going && at < file.content.size(); at += piece, Sleep(10))
            going = Send(client, file.content.substr(at, piece));
        return;
    }

    const std::size_t half = content.size() / 2;
    // The full length is announced even when half is sent, so a client can tell that a broken-off
    // body is incomplete.
    if (!Send(client, Head(status.c_str(), content.size(), fields) + content.substr(0, half)) ||
        file.delivery == Delivery::BrokenOff)
        return;
    lock.lock();
    ++m_files[name].holding;
    // Asks the table, not the copy, since Release changes the table. For a file that is not held,
    // wait returns without freeing the lock, so the raised count is never seen outside.
    m_released.wait(lock, [&] { return m_stopping || m_files[name].delivery != Delivery::Held; });
    --m_files[name].holding;
    if (m_stopping)
        return;
    lock.unlock();
    Send(client, content.substr(half));
}
