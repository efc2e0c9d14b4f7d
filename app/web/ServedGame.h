#pragma once
// A game served over HTTP: the frame loop runs on one thread, in real time, and is the only
// thread that touches the world. The server's threads hand it their requests (a command line,
// a look at the state) and wait for its answer. A command is carried out by the terminal's own
// interpreter; one that lets time pass (`wait 2`, `until ...`) is answered once its frames
// have passed on the clock, and the commands behind it wait their turn, while looks at the
// state are answered between frames all the same.

#include "terminal/CommandInterpreter.h"
#include "terminal/CommandOutcome.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>

namespace overmatch {

class HostAnalyticsSink;
class World;

class ServedGame {
public:
    struct Reply {
        int status = 200;
        nlohmann::json body;
    };

    // The longest a command may let pass, in seconds: an HTTP request waits for its answer.
    static constexpr double kMaxWaitSeconds = 60.0;
    // How many of the log's last lines a state carries.
    static constexpr std::size_t kLogLines = 100;

    // `events` may be null (no analytics are recorded then).
    ServedGame(World& world, const HostAnalyticsSink* events);
    ~ServedGame();
    ServedGame(const ServedGame&) = delete;
    ServedGame& operator=(const ServedGame&) = delete;

    // ---- from any thread ----
    // Carries out one script line and waits for its answer.
    Reply Command(const std::string& line);
    // The state as the page shows it, with the log lines after `since` (else the last ones).
    Reply State(std::optional<std::uint64_t> since);
    // Waits up to `timeout` for a state that differs from the one numbered `seen` (0: none seen
    // yet) and returns it, serialised, with its number; nullopt when none came or the game
    // stops. While no one waits for one, the frame loop makes none.
    std::optional<std::pair<std::uint64_t, std::string>> NextState(std::uint64_t seen,
                                                                   std::chrono::milliseconds timeout);
    bool stopped() const;
    // The number of the latest state made for NextState.
    std::uint64_t stateNumber() const;

    // ---- the frame loop's thread ----
    // Runs frames in real time until `stop` says so (asked between frames), then answers what
    // is still waiting and refuses what comes later. Game code that throws ends it: the
    // exception goes to the caller, and the waiting requests are answered first.
    void Run(const std::function<bool()>& stop);

private:
    struct Job {
        bool command = false;
        std::string line;
        std::optional<std::uint64_t> since;
        std::promise<Reply> reply;
    };
    struct Pending {
        std::string word;
        CommandOutcome outcome;
        std::promise<Reply> reply;
    };

    Reply Submit(Job job);
    void Stop();
    void Start(Job& job);
    void Finish(const std::string& word, CommandOutcome& outcome, std::promise<Reply>& reply);
    void AfterFrame();
    void PublishState();
    nlohmann::json StateJson(std::optional<std::uint64_t> since);

    World& world_;
    CommandInterpreter interpreter_;

    mutable std::mutex mutex_;
    std::condition_variable jobsArrived_;
    std::condition_variable statePublished_;
    std::deque<Job> jobs_;
    bool stopped_ = false;
    int watchers_ = 0;
    std::uint64_t stateNumber_ = 0;
    std::string published_;

    // The frame thread's own.
    std::deque<Job> commands_;
    std::optional<Pending> pending_;
    std::string publishedKey_;
};

}  // namespace overmatch
