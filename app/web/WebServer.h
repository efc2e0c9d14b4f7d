#pragma once
// The HTTP side of a served game, on 127.0.0.1 only: the page's static files, the JSON API
// (the state, its stream of server-sent events, and commands) and the checks every request
// passes first. See docs/serve.md.

#include "web/WebRoot.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace overmatch {

class ServedGame;

class WebServer {
public:
    // The largest body a command may have.
    static constexpr std::size_t kMaxBodyBytes = 4 * 1024;
    // Each open event stream and each command waiting for its frames holds one of the server's
    // threads until it ends; these caps leave the rest free for the state and the page's files.
    static constexpr int kThreads = 16;
    static constexpr int kMaxEventStreams = 4;
    static constexpr int kMaxWaitingCommands = 4;

    // Without `root` the API is served and the page is not found.
    WebServer(ServedGame& game, std::optional<WebRoot> root);
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // Listens on 127.0.0.1:`port` (0: a free port); the port, or nullopt when it cannot.
    std::optional<int> Bind(int port);
    // Serves on the server's own threads until Stop.
    void Start();
    void Stop();

private:
    void Route();
    bool Refuse(const httplib::Request& request, httplib::Response& response) const;
    void Command(const httplib::Request& request, httplib::Response& response);
    void Events(httplib::Response& response);
    void File(const httplib::Request& request, httplib::Response& response) const;

    ServedGame& game_;
    std::optional<WebRoot> root_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> eventStreams_ = 0;
    std::atomic<int> waitingCommands_ = 0;
};

}  // namespace overmatch
