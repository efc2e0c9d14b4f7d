/*
 * Listens on a loopback port picked by the system and serves connections one at a time on its own
 * thread. The constructor binds, reads the port back and listens before the thread starts, so
 * base() is usable once construction ends. The destructor raises closing_ and shuts the listener
 * down to wake the thread, then joins it.
 */
#pragma once
// A server that takes each connection, reads what the client sends and resets the connection
// without answering, as a broken endpoint or a proxy that drops the line does.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace overmatch::test {

class ResettingServer {
public:
    ResettingServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(listener_, 8);
        thread_ = std::thread([this] {
            while (true) {
                const int connection = ::accept(listener_, nullptr, nullptr);
                // accept fails once the listener is shut down; a connection that slips in while
                // closing is just closed.
                if (connection < 0 || closing_) {
                    if (connection >= 0) ::close(connection);
                    return;
                }
                char buffer[4096];
                [[maybe_unused]] const auto n = ::recv(connection, buffer, sizeof buffer, 0);
                // Lingering for zero seconds makes close send a reset instead of an orderly end of
                // stream.
                const linger reset{1, 0};
                ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
                ::close(connection);
            }
        });
    }
    ~ResettingServer() {
        closing_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        // The thread uses listener_ until it returns, so the descriptor is closed only after the
        // join.
        thread_.join();
        ::close(listener_);
    }
    ResettingServer(const ResettingServer&) = delete;
    ResettingServer& operator=(const ResettingServer&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> closing_ = false;
    std::thread thread_;
};

}  // namespace overmatch::test
