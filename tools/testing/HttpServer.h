#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

/// A web server on 127.0.0.1. What it does not have, it answers with 404 and an error page. A client that stops reading
/// or writing is given up after a while, and the destructor hangs up on every client that is still connected.
class HttpServer {
public:
    enum class Delivery {
        Whole,
        Held,       ///< The second half waits for Release.
        Slow,       ///< In small pieces with pauses, and without an announced length.
        BrokenOff,  ///< The connection closes after the first half.
        Moved,      ///< The content is the URL that the file has moved to, and is sent as a redirect.
    };

    HttpServer();
    ~HttpServer();

    /// Returns the file's URL.
    std::string Add(const std::string& name, std::string content, Delivery delivery = Delivery::Whole);
    /// A status, the content as its body and, where `location` is not empty, that Location.
    struct Reply {
        int status = 0;
        std::string content;
        std::string location;
    };

    /// Answers with the answer. Returns the file's URL.
    std::string AddAnswer(const std::string& name, int status, std::string content, const std::string& location = "");
    /// Answers with each answer in turn, and then with the last one, whole or held. Returns the file's URL.
    std::string AddAnswers(const std::string& name, std::vector<Reply> answers, Delivery delivery = Delivery::Whole);
    std::string UrlOf(const std::string& name) const;
    void Release(const std::string& name);
    bool WasAskedFor(const std::string& name) const;
    int TimesAskedFor(const std::string& name) const;
    /// Whether a held file's first half has been sent to a client, which waits for the rest.
    bool IsHolding(const std::string& name) const;

private:
    using Socket = std::uintptr_t;

    struct File {
        std::string content;
        Delivery delivery = Delivery::Whole;
        int asked = 0;
        std::vector<Reply> answers;  ///< In place of the content, each whole.
        int holding = 0;             ///< Clients that have the first half of a held file.
    };

    void Accept();
    void Answer(Socket client);
    /// Waits until the socket may be read or written, for at most the server's patience. False once it is stopping.
    bool WaitFor(Socket client, bool writing) const;
    /// False when the client went away or stopped reading.
    bool Send(Socket client, std::string_view bytes) const;
    /// The path of a request, without its first slash.
    std::string ReceiveName(Socket client) const;

    Socket m_listener;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    std::map<std::string, File> m_files;
    bool m_stopping = false;
    std::set<Socket> m_clients;  ///< Connected, and not yet closed.
    std::thread m_acceptor;
};
