/*
 * Runs the built program's `serve` command as a child process and checks its HTTP behaviour from
 * outside: page files, the state and command API, the event stream, refused requests, port errors
 * and ending on a signal. A test builds a ServedProgram on the fixture's directory, asserts that
 * it is running, and only then sends requests, because the client exists only after a good start.
 * Changes are made through Command and observed through State, which returns a snapshot, so a test
 * fetches the state again after each step whose effect it checks. The last suite also runs the
 * program a second time on the same profile, to see what the ended server left there.
 */
#include "ProgramRun.h"
#include "ServedProgram.h"
#include "web/WebServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <csignal>
#include <string>
#include <thread>

namespace overmatch {
namespace {

using test::RunOvermatch;
using test::ServedProgram;
using test::TempDirectory;
using test::WriteFile;
using ::testing::HasSubstr;

// The path of the screen's usable control whose label is `label`, and its number.
std::pair<std::string, int> ControlLabelled(const nlohmann::json& screen, const std::string& label) {
    for (const auto& panel : screen.at("panels")) {
        for (const auto& item : panel.at("items")) {
            // An item without a "labels" or "usable" key is passed over rather than raising an
            // error; "path" and "number" are required only of the item that matches.
            const auto labels = item.value("labels", nlohmann::json::array());
            if (item.value("usable", false) && std::find(labels.begin(), labels.end(), label) != labels.end())
                return {item.at("path").get<std::string>(), item.at("number").get<int>()};
        }
    }
    // An empty path with number 0 means no match, so callers check the path before they use the
    // number.
    return {};
}

// Compares whole paths: a screen listing only "Canvas/Levels/TopBar" does not show "Canvas/Levels"
// by this test.
bool ShowsPanel(const nlohmann::json& screen, const std::string& path) {
    for (const auto& panel : screen.at("panels")) {
        if (panel.at("path") == path) return true;
    }
    return false;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own directory, page
// files and profile.
class Serve : public ::testing::Test {
protected:
    Serve() {
        WriteFile(dir / "web" / "index.html", "<!doctype html><title>Overmatch</title>\n");
        WriteFile(dir / "web" / "app.js", "console.log('page');\n");
        // Lies beside `web`, not in it, so the climbing and absolute paths tried below point at a
        // file that really exists; a 404 for them is then not just the answer for a missing file.
        WriteFile(dir / "secret.txt", "not the page's\n");
    }

    // Outlives the ServedProgram, which is a local of the test body, so the child is gone before
    // this directory object is destroyed.
    TempDirectory dir;
};

// Walks from the splash scene to the level list over HTTP, comparing a snapshot from before each
// step with one from after it.
TEST_F(Serve, TheStartUpScreenIsServedAndATapByItsNumberChangesIt) {
    ServedProgram served(dir, dir / "web");
    // State() and Command() dereference the client, which stays null when the start failed, so the
    // test must stop here.
    ASSERT_TRUE(served.running());

    const nlohmann::json first = served.State();
    EXPECT_EQ(first.at("scene"), "Splash");
    EXPECT_EQ(first.at("screen").at("command"), "show");
    EXPECT_EQ(first.at("quit"), false);
    EXPECT_EQ(first.at("ads").at("showing"), false);
    EXPECT_EQ(first.at("map"),
              nlohmann::json::parse(R"({"bounds": [0, 0, 0, 0], "characters": [], "actors": []})"));

    // A wait is answered once its frames have passed.
    const auto [waited, waitAnswer] = served.Command("wait 0.5");
    EXPECT_EQ(waited, 200) << waitAnswer;
    // Half a second must advance the counter by at least 30 frames, which is 60 a second. It is a
    // lower bound because frames may also pass between the requests.
    EXPECT_GE(served.State().at("frame").get<int>(), first.at("frame").get<int>() + 30);

    // The answer comes only once the condition holds or the time is up; the 20 seconds stay well
    // under the client's read timeout of 90.
    const auto [status, home] = served.Command("until Canvas/Home active within 20");
    ASSERT_EQ(status, 200) << home;
    EXPECT_EQ(home.at("ok"), true);

    const nlohmann::json menus = served.State();
    EXPECT_EQ(menus.at("scene"), "Menus");
    // Path and number come from the same snapshot: the number is used for the tap, the path later
    // to ask about the same control again.
    const auto [playPath, playNumber] = ControlLabelled(menus.at("screen"), "Play");
    ASSERT_FALSE(playPath.empty()) << menus.at("screen").dump();
    EXPECT_FALSE(ShowsPanel(menus.at("screen"), "Canvas/Levels"));

    const auto [tapped, tapAnswer] = served.Command("tap " + std::to_string(playNumber));
    ASSERT_EQ(tapped, 200) << tapAnswer;
    EXPECT_EQ(tapAnswer,
              nlohmann::json::parse(R"({"ok": true, "command": "tap", "text": "", "json": null})"));
    const nlohmann::json levels = served.State();
    EXPECT_TRUE(ShowsPanel(levels.at("screen"), "Canvas/Levels/TopBar")) << levels.at("screen").dump();

    // A query answers with its text and its JSON; the log's lines come after a given number.
    const auto [shown, showAnswer] = served.Command("active " + playPath);
    ASSERT_EQ(shown, 200) << showAnswer;
    // The Play control that was just tapped is no longer active, which confirms from a second side
    // that the home panel has given way to the levels.
    EXPECT_EQ(showAnswer.at("json").at("active"), false);
    const auto lines = levels.at("log");
    // Two lines are needed so that one is left after the first line's number is used as the
    // starting point.
    ASSERT_GE(lines.size(), 2u);
    // With a first line numbered 7, `since=7` must answer from 8 on: the given number itself is
    // excluded.
    const int seq = lines.at(0).at("seq");
    auto since = served.client().Get("/api/state?since=" + std::to_string(seq));
    ASSERT_TRUE(since);
    EXPECT_EQ(nlohmann::json::parse(since->body).at("log").at(0).at("seq"), seq + 1);
}

// Sends a table of requests, each of which must get its own status and a JSON body with a false
// "ok" and a non-empty "error".
TEST_F(Serve, EveryRefusedRequestIsAnsweredWithItsStatusAndAMessage) {
    ServedProgram served(dir, dir / "web");
    ASSERT_TRUE(served.running());
    const std::string own = "127.0.0.1:" + std::to_string(served.port());
    const std::string json = "application/json";
    // An empty `type` sends no Content-Type header; `headers` holds whatever else the case needs,
    // such as a foreign Origin or Host.
    struct Case {
        std::string name;
        std::string method;
        std::string path;
        httplib::Headers headers;
        std::string body;
        std::string type;
        int status;
    };
    // Well-formed JSON of 5016 bytes (a 5005-character line and 11 characters around it), so that
    // its size, not its syntax, earns the 413.
    const std::string big = nlohmann::json{{"line", "show " + std::string(5000, 'x')}}.dump();
    const std::vector<Case> cases{
        {"unknown command", "POST", "/api/command", {}, R"({"line": "jump"})", json, 400},
        {"bad argument", "POST", "/api/command", {}, R"({"line": "wait soon"})", json, 400},
        {"wrong argument count", "POST", "/api/command", {}, R"({"line": "tap"})", json, 400},
        {"wait over the limit", "POST", "/api/command", {}, R"({"line": "wait 61"})", json, 400},
        {"until over the limit",
         "POST",
         "/api/command",
         {},
         R"({"line": "until Canvas active within 99"})",
         json,
         400},
        {"quit is the server's", "POST", "/api/command", {}, R"({"line": "quit"})", json, 400},
        {"two lines", "POST", "/api/command", {}, R"({"line": "show\ntap 1"})", json, 400},
        {"bad JSON", "POST", "/api/command", {}, R"({"line": )", json, 400},
        {"no line", "POST", "/api/command", {}, R"({"command": "show"})", json, 400},
        {"body too large", "POST", "/api/command", {}, big, json, 413},
        {"a body in chunks",
         "POST",
         "/api/command",
         {{"Transfer-Encoding", "chunked"}},
         "f\r\n{\"line\": \"show\"}\r\n0\r\n\r\n",
         json,
         411},
        {"wrong content type", "POST", "/api/command", {}, R"({"line": "show"})", "text/plain", 415},
        {"a form's content type",
         "POST",
         "/api/command",
         {},
         "line=show",
         "application/x-www-form-urlencoded",
         415},
        {"another site's origin",
         "POST",
         "/api/command",
         {{"Origin", "http://evil.example"}},
         R"({"line": "show"})",
         json,
         403},
        {"another port's origin",
         "POST",
         "/api/command",
         {{"Origin", "http://127.0.0.1:1"}},
         R"({"line": "show"})",
         json,
         403},
        {"a null origin", "POST", "/api/command", {{"Origin", "null"}}, R"({"line": "show"})", json, 403},
        {"another host", "GET", "/api/state", {{"Host", "evil.example"}}, "", "", 403},
        {"a rebound name",
         "GET",
         "/",
         {{"Host", "evil.example:" + std::to_string(served.port())}},
         "",
         "",
         403},
        {"another port's host", "GET", "/api/state", {{"Host", "localhost:1"}}, "", "", 403},
        {"GET a command", "GET", "/api/command", {}, "", "", 405},
        {"POST the state", "POST", "/api/state", {}, R"({"line": "show"})", json, 405},
        {"DELETE a file", "DELETE", "/index.html", {}, "", "", 405},
        {"a preflight", "OPTIONS", "/api/command", {}, "", "", 405},
        {"an unknown API path", "GET", "/api/cheats", {}, "", "", 404},
        {"since is no number", "GET", "/api/state?since=-1", {}, "", "", 400},
        {"a missing file", "GET", "/missing.js", {}, "", "", 404},
        {"climbing out", "GET", "/../secret.txt", {}, "", "", 404},
        {"climbing out encoded", "GET", "/%2e%2e/secret.txt", {}, "", "", 404},
        {"climbing out with an encoded slash", "GET", "/..%2fsecret.txt", {}, "", "", 404},
        {"an absolute path", "GET", "//" + (dir / "secret.txt").string(), {}, "", "", 404},
        {"an encoded absolute path",
         "GET",
         "/%2f" + (dir / "secret.txt").string().substr(1),
         {},
         "",
         "",
         404},
        {"a back-slash", "GET", "/..%5csecret.txt", {}, "", "", 404},
    };
    httplib::Client& client = served.client();
    // The paths are sent as written, so that the server sees each encoding.
    client.set_url_encode(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        httplib::Request request;
        request.method = c.method;
        request.path = c.path;
        request.headers = c.headers;
        if (!c.type.empty()) request.set_header("Content-Type", c.type);
        request.body = c.body;
        httplib::Response response;
        httplib::Error error = httplib::Error::Success;
        // False here means that no answer came at all; a 4xx answer still counts as sent, and its
        // status is compared next.
        ASSERT_TRUE(client.send(request, response, error)) << httplib::to_string(error);
        EXPECT_EQ(response.status, c.status) << response.body;
        const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
        // The defaults are the failing values: a body without "ok" reads as true and one without
        // "error" as empty, so leaving either out fails the case.
        EXPECT_EQ(body.value("ok", true), false) << response.body;
        EXPECT_FALSE(body.value("error", "").empty()) << response.body;
    }

    // The page itself is served, from its own directory only, to this server's own names.
    for (const std::string& host : {own, "localhost:" + std::to_string(served.port())}) {
        SCOPED_TRACE(host);
        auto page = client.Get("/", {{"Host", host}});
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200);
        EXPECT_THAT(page->body, HasSubstr("<title>Overmatch</title>"));
        EXPECT_THAT(page->get_header_value("Content-Type"), HasSubstr("text/html"));
    }
    auto script = client.Get("/app.js");
    ASSERT_TRUE(script);
    EXPECT_EQ(script->status, 200);
    EXPECT_THAT(script->get_header_value("Content-Type"), HasSubstr("javascript"));
    // The command of the page's own origin goes through.
    auto accepted =
        client.Post("/api/command", {{"Origin", "http://localhost:" + std::to_string(served.port())}},
                    R"({"line": "scene"})", "application/json; charset=utf-8");
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->status, 200) << accepted->body;
}

// Reads the stream until the first whole event, then hangs up from inside the callback.
TEST_F(Serve, TheEventsStreamDeliversAState) {
    ServedProgram served(dir, dir / "web");
    ASSERT_TRUE(served.running());
    std::string received;
    nlohmann::json state;
    // The result is not checked, because a callback that returns false makes the client report the
    // request as cancelled.
    served.client().Get("/api/events", [&](const char* data, std::size_t length) {
        // Pieces may break anywhere in an event, so they are gathered until the blank line that
        // ends it.
        received.append(data, length);
        const std::size_t end = received.find("\n\n");
        if (end == std::string::npos) return true;
        const std::string prefix = "event: state\ndata: ";
        EXPECT_TRUE(received.starts_with(prefix)) << received.substr(0, 200);
        // The prefix is 19 characters long, so the JSON runs from index 19 up to the blank line.
        // Parsing does not throw; a bad body gives a value that is no object, which the assertion
        // after the call catches.
        state = nlohmann::json::parse(received.substr(prefix.size(), end - prefix.size()), nullptr, false);
        return false;
    });
    // Also fails when no whole event arrived, since `state` is then still null.
    ASSERT_TRUE(state.is_object()) << received.substr(0, 200);
    EXPECT_EQ(state.at("screen").at("command"), "show");
    EXPECT_TRUE(state.contains("map"));
}

// Fills every stream place with a thread of its own, then checks that one more stream gets 503
// while an ordinary request still gets 200.
TEST_F(Serve, EventStreamsBeyondTheirCapAreRefusedAndTheStateIsStillAnswered) {
    ServedProgram served(dir, dir / "web");
    ASSERT_TRUE(served.running());
    std::atomic<bool> done = false;
    // The threads use these locals by reference, so they must be joined before the test body
    // returns.
    std::atomic<int> open = 0;
    std::vector<std::thread> streams;
    for (int i = 0; i < WebServer::kMaxEventStreams; ++i) {
        streams.emplace_back([&] {
            httplib::Client client("127.0.0.1", served.port());
            bool counted = false;
            client.Get("/api/events", [&](const char*, std::size_t) {
                // Counts a stream once, at its first data, however many pieces follow.
                if (!counted) ++open;
                counted = true;
                // `done` is looked at only when data arrives, so a stream closes at the first
                // delivery after it is set.
                return !done;
            });
        });
    }
    while (open < WebServer::kMaxEventStreams) std::this_thread::yield();
    // Sent only after every thread has received data, so all the places are known to be taken.
    auto refused = served.client().Get("/api/events");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503) << refused->body;
    auto state = served.client().Get("/api/state");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->status, 200);
    // Must come before the joins, as the streams go on for as long as it is false.
    done = true;
    for (std::thread& t : streams) t.join();
}

// Runs a second program against the port the first one holds, and with values that are no port.
TEST_F(Serve, APortThatIsTakenOrNoPortIsRefusedBeforeServing) {
    ServedProgram served(dir, dir / "web");
    ASSERT_TRUE(served.running());
    // Status 1 goes with a valid port that cannot be listened on, status 2 with an argument that
    // is refused; 65536 is the first number past the range.
    const struct {
        std::string port;
        int status;
        std::string message;
    } cases[] = {
        {std::to_string(served.port()), 1, "cannot listen on 127.0.0.1:" + std::to_string(served.port())},
        {"65536", 2, "--port \"65536\" is not a port from 0 to 65535"},
        {"eighty", 2, "--port \"eighty\" is not a port"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        // A profile of its own: the served one is held by its server.
        const test::ProgramRun run = RunOvermatch(dir, {"--profile", (dir / "other.db").string(), "--content",
                                                        test::ShippedContent(), "serve", "--port", c.port});
        EXPECT_EQ(run.status, c.status);
        EXPECT_THAT(run.err, HasSubstr(c.message));
        // The address line is printed to standard output, so empty output shows that no address
        // was announced.
        EXPECT_EQ(run.out, "");
    }
}

// Adds the signal number as a parameter to the same fixture.
class ServeEnds : public Serve, public ::testing::WithParamInterface<int> {};

TEST_P(ServeEnds, OnASignalWithTheProfileKept) {
    {
        // The inner block destroys this object before the profile is opened by the runs below.
        ServedProgram served(dir, dir / "web");
        ASSERT_TRUE(served.running());
        // The start-up screen writes the first run; a player's choice is stored on top of it.
        ASSERT_EQ(served.Command("until Canvas/Home active within 20").first, 200);
        ASSERT_EQ(served.Command("tap Canvas/Home/Play").first, 200);
        // EndWith gives 0 only for a normal exit with status 0; a program killed outright by
        // SIGTERM would give -15.
        EXPECT_EQ(served.EndWith(GetParam()), 0) << served.Errors();
        // Reads to the end of the pipe, so it comes after the program has ended; the address line
        // was already taken by the constructor.
        EXPECT_EQ(served.RestOfOutput(), "Overmatch stopped; the profile is kept\n");
        EXPECT_EQ(served.Errors(), "");
    }
    // Opens the same `profile.db` that ServedProgram gave the server, so it reads what the server
    // stored.
    const test::ProgramRun shown =
        RunOvermatch(dir, {"--profile", (dir / "profile.db").string(), "profile", "show"});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_THAT(shown.out, HasSubstr("Cash"));
    // The profile is free again: another program may open it.
    const test::ProgramRun again =
        RunOvermatch(dir, {"--profile", (dir / "profile.db").string(), "profile", "set", "Cash", "int", "5"});
    EXPECT_EQ(again.status, 0) << again.err;
}

// The last argument names each case after its signal instead of its index, so a failure shows
// which signal it was.
INSTANTIATE_TEST_SUITE_P(Signals, ServeEnds, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& signal) { return signal.param == SIGTERM ? "SIGTERM" : "SIGINT"; });

}  // namespace
}  // namespace overmatch
