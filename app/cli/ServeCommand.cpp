/*
 * Serves one game over HTTP on the local machine until a stop signal arrives. RunServe opens a
 * session, starts its scene, binds the port, starts the server and then runs the frame loop on the
 * calling thread. Once the session is open, each return passes through Leave, so the profile is
 * flushed on failure as well.
 */
#include "cli/ServeCommand.h"

#include "cli/HostPaths.h"
#include "cli/HostSession.h"
#include "cli/StartupReport.h"
#include "platform/engine/core/World.h"
#include "terminal/TerminalText.h"
#include "web/ServedGame.h"
#include "web/WebServer.h"

#include <fmt/format.h>

#include <csignal>
#include <exception>

namespace overmatch {
namespace {

// Zero means no signal yet. A volatile sig_atomic_t is what a signal handler may portably write,
// so the handler does nothing else and the frame loop polls the value.
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) { stopSignal = signal; }

// SIGINT and SIGTERM end the frame loop between frames for as long as it lives.
class StopSignals {
public:
    StopSignals() {
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        // System calls that a signal interrupts are resumed where the system allows it, instead of
        // failing with EINTR.
        action.sa_flags = SA_RESTART;
        // Cleared before the handlers go in: a stop left from an earlier run is forgotten, and one
        // that arrives afterwards is kept.
        stopSignal = 0;
        sigaction(SIGINT, &action, &previousInterrupt_);
        sigaction(SIGTERM, &action, &previousTerminate_);
    }
    ~StopSignals() {
        sigaction(SIGINT, &previousInterrupt_, nullptr);
        sigaction(SIGTERM, &previousTerminate_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction previousInterrupt_ {};
    struct sigaction previousTerminate_ {};
};

}  // namespace

int RunServe(const HostOptions& host, const ServeOptions& serve, std::ostream& out, std::ostream& err) {
    std::string error;
    // Each lookup runs only if the one before succeeded, so `error` holds the first failure. A
    // missing web directory with `error` empty is no failure.
    const auto profile = ProfilePath(host.profile, error);
    const auto content = profile ? ContentPath(host.content, error) : std::nullopt;
    const auto web = content ? WebPath(serve.web, error) : std::nullopt;
    if (!profile || !content || !error.empty()) {
        err << "overmatch: " << error << '\n';
        return kExitUsage;
    }
    if (!web)
        err << "overmatch: warning: no web directory with an index.html found; only the API is served\n";

    int status = kExitOk;
    HostSession::Request request;
    request.profile = *profile;
    request.content = *content;
    const auto opened = HostSession::Open(host, request, err, status);
    if (!opened) return status;
    World& world = opened->world();
    const std::size_t beforeLoad = world.log().Lines().size();
    if (!opened->session().Start(opened->scene())) {
        ReportLoggedProblems(world.log(), beforeLoad, err);
        err << fmt::format("overmatch: scene {} could not be loaded\n", QuoteForTerminal(opened->scene()));
        return opened->Leave(kExitFailure, err);
    }

    ServedGame game(world, opened->session().events());
    WebServer server(game, web ? std::optional<WebRoot>(WebRoot(*web)) : std::nullopt);
    const std::optional<int> port = server.Bind(serve.port);
    if (!port) {
        err << fmt::format("overmatch: cannot listen on 127.0.0.1:{}: the port is taken or not allowed\n",
                           serve.port);
        return opened->Leave(kExitFailure, err);
    }
    // Before the first request can be answered: whoever started the server waits for this line.
    out << fmt::format("Overmatch is at http://127.0.0.1:{}/\n", *port) << std::flush;
    // Lives until the function returns, after Leave, so a second Ctrl+C during the final flush
    // only sets the flag again instead of killing the process.
    StopSignals signals;
    server.Start();
    int code = kExitOk;
    // An exception from the game is caught here so that the server is still stopped and the
    // profile still flushed.
    try {
        game.Run([] { return stopSignal != 0; });
    } catch (const std::exception& e) {
        err << "overmatch: the game failed: " << EscapeForTerminal(e.what()) << '\n';
        code = kExitFailure;
    }
    server.Stop();
    const int left = opened->Leave(code, err);
    if (left == kExitOk) out << "Overmatch stopped; the profile is kept\n" << std::flush;
    return left;
}

}  // namespace overmatch
