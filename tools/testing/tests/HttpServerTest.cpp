/*
 * Checks that the server's destructor returns while clients are still connected, and that it hangs
 * up on them. One client asks for a large file and does not read it, which leaves the server stuck
 * in sending; another connects and asks for nothing, which leaves it waiting for a request. The
 * server is then destroyed on a second thread under a time limit, and the clients read what is
 * left.
 */
#include "tools/testing/HttpServer.h"

#include <winsock2.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

#include "tools/common/WindowTools.h"

namespace {

/// A client of the server that asks for a file, or only connects, and then reads nothing until told.
class Client {
public:
    explicit Client(const std::string& url) : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
        const auto port = url.find(':', url.find("//"));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<u_short>(std::stoi(url.substr(port + 1))));
        EXPECT_EQ(connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << url;
    }
    ~Client() { closesocket(m_socket); }

    void Ask(const std::string& path) {
        const std::string request = "GET /" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        EXPECT_EQ(send(m_socket, request.data(), static_cast<int>(request.size()), 0),
                  static_cast<int>(request.size()));
    }

    /// What arrives until the server hangs up; -1 when it has not after a while.
    long long ReadToEnd() {
        constexpr DWORD kPatience = 10000;
        // The limit holds for each recv, not for the whole read. A timeout and a reset connection
        // both end in -1.
        setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&kPatience), sizeof kPatience);
        long long total = 0;
        std::string buffer(1 << 16, '\0');
        for (int received; (received = recv(m_socket, buffer.data(), static_cast<int>(buffer.size()), 0)) != 0;) {
            if (received < 0)
                return -1;
            total += received;
        }
        return total;
    }

private:
    SOCKET m_socket;
};

}  // namespace

TEST(HttpServer, HangsUpOnClientsThatStopReadingWhenItEnds) {
    WSADATA version;
    // Winsock counts its startups: this one keeps it running for the client sockets after the
    // server's destructor has called WSACleanup.
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &version), 0);
    constexpr std::size_t kLarge = 32 << 20;  // far more than the connection buffers
    auto server = std::make_unique<HttpServer>();
    const std::string url = server->Add("large", std::string(kLarge, 'x'));
    Client reader(url), idle(url);
    reader.Ask("large");
    // The request is counted before the first byte goes out, so from here on the server is busy
    // with the answer.
    ASSERT_TRUE(PumpUntil([&] { return server->WasAskedFor("large"); }));

    std::promise<void> ended;
    // On a thread of its own, so that a destructor that hangs fails the test instead of stopping
    // it.
    std::thread ending([&] {
        server.reset();
        ended.set_value();
    });
    const bool returned = ended.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!returned)
        ending.detach();  // it may never return; the program ends without it
    else
        ending.join();
    ASSERT_TRUE(returned) << "the server's destructor waits for its clients";

    const long long read = reader.ReadToEnd();
    EXPECT_GE(read, 0) << "the server did not hang up";
    // Only what was already under way may arrive; the full size would mean that the server had
    // finished its answer instead of hanging up.
    EXPECT_LT(read, static_cast<long long>(kLarge));
    // The idle client gets a plain end without a byte: once its socket is shut down, not even the
    // 404 page can be sent.
    EXPECT_EQ(idle.ReadToEnd(), 0);
    WSACleanup();
}
