/*
 * Puts HTTP in front of ServedGame and the page's files on the loopback address. Bind comes before
 * Start: it opens the port and stores the number that Refuse compares Host and Origin with. Refuse
 * runs ahead of the routes and answers unfit requests itself; the rest go to the state, events or
 * command handler, or to File. State and Command block their thread until the game replies, and an
 * event stream occupies one while it is open, so Slot caps streams and waiting commands.
 */
#include "web/WebServer.h"

#include "web/LoopbackOrigin.h"
#include "web/ServedGame.h"

#include <httplib.h>
#include <sys/socket.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>

namespace overmatch {
namespace {

using httplib::Request;
using httplib::Response;
using Handled = httplib::Server::HandlerResponse;

constexpr std::string_view kJson = "application/json";

void SendJson(Response& response, int status, const nlohmann::json& body) {
    response.status = status;
    response.set_header("Cache-Control", "no-store");
    // Bytes that are not valid UTF-8 are replaced; by default dump would throw on them, and the
    // request would lose its answer.
    response.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                         "application/json; charset=utf-8");
}

void SendError(Response& response, int status, const std::string& message) {
    SendJson(response, status, {{"ok", false}, {"error", message}});
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// application/json, with parameters (a charset) or without.
bool IsJsonType(const std::string& type) {
    const std::string lower = Lower(type);
    if (!lower.starts_with(kJson)) return false;
    const std::string_view rest = std::string_view(lower).substr(kJson.size());
    // The character after the type decides: `application/jsonp` leaves `p` and is refused.
    return rest.empty() || rest.front() == ';' || rest.front() == ' ';
}

// The methods each path of the API answers; every other path is a file of the page.
struct Route {
    std::string_view path;
    // Names are parted by a comma and one space. Allows steps over exactly these two characters,
    // and the same text is sent as the Allow header.
    std::string_view methods;
};
constexpr Route kRoutes[] = {
    {"/api/state", "GET, HEAD"},
    {"/api/events", "GET"},
    {"/api/command", "POST"},
};
constexpr std::string_view kFileMethods = "GET, HEAD";

bool Allows(std::string_view methods, const std::string& method) {
    for (std::size_t at = 0; at < methods.size();) {
        const std::size_t comma = methods.find(',', at);
        // For `GET, HEAD` the first name ends at 3 and the next starts at 5. Whole names are
        // compared, so `HE` does not match.
        const std::string_view one = methods.substr(at, comma == std::string_view::npos ? comma : comma - at);
        if (one == method) return true;
        if (comma == std::string_view::npos) break;
        at = comma + 2;
    }
    return false;
}

std::string StatusMessage(int status) {
    switch (status) {
        case 404:
            return "not found";
        case 413:
            return "the body is larger than " + std::to_string(WebServer::kMaxBodyBytes) + " bytes";
        case 414:
            return "the address is too long";
        default:
            return "the request cannot be read";
    }
}

// The ending of the events stream between states: a comment line, which also finds out
// whether the page is still there.
constexpr std::chrono::seconds kKeepAlive{2};

// Counts a holder of one of the capped slots for as long as it lives; none when the cap is
// reached.
class Slot {
public:
    static std::shared_ptr<Slot> Take(std::atomic<int>& count, int cap) {
        // Counts first and checks after, in one atomic step, so two threads cannot both take the
        // last slot. With a cap of 4 and 4 held, fetch_add returns 4 and the count is put back.
        if (count.fetch_add(1) >= cap) {
            --count;
            return nullptr;
        }
        return std::shared_ptr<Slot>(new Slot(count));
    }
    ~Slot() { --count_; }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

private:
    explicit Slot(std::atomic<int>& count) : count_(count) {}
    // A reference, so the counter must outlive each Slot that was taken from it.
    std::atomic<int>& count_;
};

}  // namespace

WebServer::WebServer(ServedGame& game, std::optional<WebRoot> root)
    : game_(game), root_(std::move(root)), server_(std::make_unique<httplib::Server>()) {
    Route();
}

WebServer::~WebServer() { Stop(); }

std::optional<int> WebServer::Bind(int port) {
    if (port == 0) {
        port = server_->bind_to_any_port("127.0.0.1");
        if (port < 0) return std::nullopt;
    } else if (!server_->bind_to_port("127.0.0.1", port)) {
        return std::nullopt;
    }
    // Stored for Refuse, which needs the real number: for port 0 that is the one the system chose.
    port_ = port;
    return port;
}

void WebServer::Start() {
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

void WebServer::Stop() {
    // Makes a repeated call harmless, such as the destructor's after an explicit Stop, and covers
    // a server that was never started.
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}

void WebServer::Route() {
    // A port that another server listens on must be refused: the library's default would share
    // it (SO_REUSEPORT), and the kernel would hand each request to either game. Reusing an
    // address that only lingers from a closed server is fine.
    server_->set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    server_->set_payload_max_length(kMaxBodyBytes);
    server_->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    server_->set_pre_routing_handler([this](const Request& request, Response& response) {
        return Refuse(request, response) ? Handled::Handled : Handled::Unhandled;
    });
    // The server's own refusals (a body too large, a request it cannot read) come without a
    // body: they get the API's JSON like every other answer.
    server_->set_error_handler(httplib::Server::HandlerWithResponse([](const Request&, Response& response) {
        // An error that a handler or Refuse has already explained keeps its own body.
        if (!response.body.empty()) return Handled::Unhandled;
        SendError(response, response.status, StatusMessage(response.status));
        return Handled::Handled;
    }));
    server_->Get("/api/state", [this](const Request& request, Response& response) {
        std::optional<std::uint64_t> since;
        if (request.has_param("since")) {
            const std::string text = request.get_param_value("since");
            std::uint64_t value = 0;
            // The first character must be a digit, because extraction into an unsigned type would
            // accept `-1` and wrap it to a huge number. `12x` fails the end test, and a number
            // beyond 64 bits fails the extraction.
            std::istringstream in(text);
            if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front())) || !(in >> value) ||
                !in.eof()) {
                SendError(response, 400, "since must be a log line's number (0 or more)");
                return;
            }
            since = value;
        }
        const ServedGame::Reply reply = game_.State(since);
        SendJson(response, reply.status, reply.body);
    });
    server_->Get("/api/events", [this](const Request&, Response& response) { Events(response); });
    server_->Post("/api/command",
                  [this](const Request& request, Response& response) { Command(request, response); });
    // Registered last because the library tries patterns in order and this one matches the API's
    // paths too. HEAD requests also go through the Get handlers.
    server_->Get(R"(/.*)", [this](const Request& request, Response& response) { File(request, response); });
}

bool WebServer::Refuse(const Request& request, Response& response) const {
    const LoopbackOrigin origin(port_);
    if (!origin.AcceptsHost(request.get_header_value("Host"))) {
        SendError(response, 403, "refused: the request is not addressed to this server's own address");
        return true;
    }
    // `struct` is needed in the lambda's parameter: inside this class plain `Route` means the
    // member function.
    const auto route = std::find_if(std::begin(kRoutes), std::end(kRoutes),
                                    [&](const struct Route& r) { return r.path == request.path; });
    // A listed path brings its own methods. An unknown one under `/api/` gets an empty list and so
    // a 404, while `/apiary` is treated as a file name.
    const std::string_view methods = route != std::end(kRoutes) ? route->methods
                                     : request.path.starts_with("/api/") || request.path == "/api"
                                         ? std::string_view()
                                         : kFileMethods;
    if (methods.empty()) {
        SendError(response, 404, "not found: the API has no " + request.path);
        return true;
    }
    if (!Allows(methods, request.method)) {
        response.set_header("Allow", std::string(methods));
        SendError(response, 405, request.method + " is not allowed here; allowed: " + std::string(methods));
        return true;
    }
    if (request.method == "POST") {
        // A client that is not a browser may send no Origin and is let through; one that is sent
        // has to match.
        if (request.has_header("Origin") && !origin.AcceptsOrigin(request.get_header_value("Origin"))) {
            SendError(response, 403, "refused: the command was not sent from this server's page");
            return true;
        }
        // The library holds a body of chunks to no limit while it reads it; a command's body is
        // small and its length known up front.
        if (request.has_header("Transfer-Encoding")) {
            SendError(response, 411, "a command's body must come with its Content-Length, not in chunks");
            return true;
        }
        // An HTML form cannot send this type. A script from another origin must first ask with an
        // OPTIONS request, which the method check above answers with 405.
        if (!IsJsonType(request.get_header_value("Content-Type"))) {
            SendError(response, 415, "a command's body must be JSON (Content-Type: application/json)");
            return true;
        }
    }
    return false;
}

void WebServer::Command(const Request& request, Response& response) {
    if (request.body.size() > kMaxBodyBytes) {
        SendError(response, 413, StatusMessage(413));
        return;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value.
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_discarded()) {
        SendError(response, 400, "the body is not JSON");
        return;
    }
    const auto line = body.is_object() ? body.find("line") : body.end();
    if (!body.is_object() || line == body.end() || !line->is_string()) {
        SendError(response, 400, R"(the body must be {"line": "one script line"})");
        return;
    }
    const std::string& text = line->get_ref<const std::string&>();
    if (text.find_first_of("\r\n") != std::string::npos) {
        SendError(response, 400, "a command is one line: send each line by itself");
        return;
    }
    // Held until this function returns, so it covers the whole wait for the game's reply.
    const auto slot = Slot::Take(waitingCommands_, kMaxWaitingCommands);
    if (!slot) {
        SendError(response, 503, "too many commands are waiting for their frames; send this one again later");
        return;
    }
    const ServedGame::Reply reply = game_.Command(text);
    SendJson(response, reply.status, reply.body);
}

void WebServer::Events(Response& response) {
    auto slot = Slot::Take(eventStreams_, kMaxEventStreams);
    if (!slot) {
        SendError(response, 503, "too many event streams are open; poll /api/state instead");
        return;
    }
    response.set_header("Cache-Control", "no-store");
    // Shared because the library may copy the provider, and the copies must agree on what was
    // sent. The captured slot is likewise freed when the last copy goes, at the end of the stream.
    auto seen = std::make_shared<std::optional<std::uint64_t>>();
    response.set_chunked_content_provider(
        "text/event-stream", [this, seen, slot](std::size_t, httplib::DataSink& sink) {
            const auto send = [&](const std::string& state) {
                // The dump has no line breaks, so one `data:` line carries the whole state.
                const std::string event = "event: state\ndata: " + state + "\n\n";
                return sink.write(event.data(), event.size());
            };
            if (!*seen) {
                // The first event is the state as it is now; the next ones come as it changes.
                *seen = game_.stateNumber();
                // Asked for after the number is read. If state 5 is published in between, the page
                // gets it here and once more from NextState(4): a repeat, where the other order
                // could skip a change.
                const ServedGame::Reply now = game_.State(std::nullopt);
                if (now.status != 200) {
                    sink.done();
                    return true;
                }
                return send(now.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            }
            auto next = game_.NextState(**seen, kKeepAlive);
            if (next) {
                **seen = next->first;
                return send(next->second);
            }
            // NextState returns nothing both on a timeout and on a stop; only a stop ends the
            // stream.
            if (game_.stopped()) {
                sink.done();
                return true;
            }
            // A browser's event reader ignores lines that start with a colon. A failed write ends
            // the stream and so frees its slot.
            constexpr std::string_view kComment = ": still here\n\n";
            return sink.write(kComment.data(), kComment.size());
        });
}

void WebServer::File(const Request& request, Response& response) const {
    const std::optional<std::filesystem::path> file = root_ ? root_->Resolve(request.path) : std::nullopt;
    std::ifstream in;
    if (file) in.open(*file, std::ios::binary);
    if (!in.is_open()) {
        SendError(response, 404, "not found: " + request.path);
        return;
    }
    std::ostringstream content;
    // An empty file sets the fail bit on `content`, which does not matter as only its text is
    // read.
    content << in.rdbuf();
    // The browser may keep a copy but must ask again before using it, so an edited file shows on
    // reload.
    response.set_header("Cache-Control", "no-cache");
    response.set_header("X-Content-Type-Options", "nosniff");
    response.set_content(content.str(), WebRoot::ContentType(*file));
}

}  // namespace overmatch
