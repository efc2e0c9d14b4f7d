/*
 * Runs the game on one thread and answers other threads through a queue of promises. Submit adds a
 * job to jobs_ and blocks on its future; Run collects jobs between frames, answers looks at the
 * state directly and passes commands in order to Start. A command that needs frames sits in
 * pending_, holding back later ones, until AfterFrame finds it done and Finish answers.
 * PublishState offers changed states to threads in NextState. Run must have returned before
 * destruction, because commands_ and pending_ are used without the lock.
 */
#include "web/ServedGame.h"

#include "platform/ads/SimulatedAds.h"
#include "platform/engine/core/World.h"
#include "profile/ProfileServices.h"
#include "terminal/CommandError.h"
#include "terminal/NumberText.h"
#include "terminal/ScriptLine.h"
#include "terminal/TerminalText.h"
#include "web/MapView.h"

#include <fmt/format.h>

#include <exception>
#include <utility>

namespace overmatch {
namespace {

using Clock = std::chrono::steady_clock;

ServedGame::Reply Refused(int status, std::string message) {
    return {status, {{"ok", false}, {"error", std::move(message)}}};
}

std::string_view LevelWord(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        default:
            return "info";
    }
}

// A command that would keep its request waiting longer than the limit, said before it acts, so
// that a refused wait changes nothing.
std::optional<std::string> TooLongAWait(const ScriptLine& line, double frameDuration) {
    // Stays empty when the command is no timed wait or its number cannot be read; such a line goes
    // on to the interpreter. With frames of 0.02 s, `frames 4000` comes to 80 s and is refused,
    // while `wait 60` just passes.
    std::optional<double> seconds;
    const std::string& word = line.command();
    if (word == "wait" && line.argumentCount() == 1) {
        seconds = ParseFiniteDouble(line.argument(0));
    } else if (word == "frames" && line.argumentCount() == 1) {
        if (auto frames = ParseInt(line.argument(0))) seconds = *frames * frameDuration;
    } else if (word == "until" && line.argumentCount() == 4 && line.argument(2) == "within") {
        seconds = ParseFiniteDouble(line.argument(3));
    }
    if (!seconds || *seconds <= ServedGame::kMaxWaitSeconds) return std::nullopt;
    return fmt::format("{} would wait {} s; a served game waits {} s at most", word, *seconds,
                       ServedGame::kMaxWaitSeconds);
}

}  // namespace

ServedGame::ServedGame(World& world, const HostAnalyticsSink* events)
    : world_(world), interpreter_(world, events) {}

ServedGame::~ServedGame() { Stop(); }

bool ServedGame::stopped() const {
    std::lock_guard lock(mutex_);
    return stopped_;
}

std::uint64_t ServedGame::stateNumber() const {
    std::lock_guard lock(mutex_);
    return stateNumber_;
}

ServedGame::Reply ServedGame::Submit(Job job) {
    // The future is taken before the promise moves into the queue. stopped_ is tested under the
    // lock that Stop holds while it sets the flag and empties jobs_, so a job is either refused
    // here or found by Stop. The frame loop's thread must not call this: it would wait for itself.
    std::future<Reply> answer = job.reply.get_future();
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return Refused(503, "the game has stopped");
        jobs_.push_back(std::move(job));
    }
    jobsArrived_.notify_one();
    return answer.get();
}

ServedGame::Reply ServedGame::Command(const std::string& line) {
    Job job;
    job.command = true;
    job.line = line;
    return Submit(std::move(job));
}

ServedGame::Reply ServedGame::State(std::optional<std::uint64_t> since) {
    Job job;
    job.since = since;
    return Submit(std::move(job));
}

std::optional<std::pair<std::uint64_t, std::string>> ServedGame::NextState(
    std::uint64_t seen, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // Counted under the lock, so that PublishState knows somebody wants a state. The wait tests
    // its condition first: a caller whose `seen` is already behind gets the latest state at once,
    // without those in between.
    ++watchers_;
    const bool fresh =
        statePublished_.wait_for(lock, timeout, [&] { return stopped_ || stateNumber_ != seen; });
    --watchers_;
    if (!fresh || stopped_ || published_.empty()) return std::nullopt;
    return std::make_pair(stateNumber_, published_);
}

void ServedGame::Run(const std::function<bool()>& stop) {
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(world_.frameDuration()));
    Clock::time_point next = Clock::now() + frame;
    try {
        while (!stop()) {
            std::deque<Job> arrived;
            {
                std::lock_guard lock(mutex_);
                arrived.swap(jobs_);
            }
            for (Job& job : arrived) {
                if (job.command) {
                    commands_.push_back(std::move(job));
                } else {
                    job.reply.set_value({200, StateJson(job.since)});
                }
            }
            // Commands that finish at once are answered one after another in this pass; the first
            // that must wait fills pending_ and leaves the rest queued in order.
            while (!pending_ && !commands_.empty()) {
                Job job = std::move(commands_.front());
                commands_.pop_front();
                Start(job);
            }
            const Clock::time_point now = Clock::now();
            if (now >= next) {
                // A game that quit runs no more frames: the session is over, as it is at the terminal.
                if (!interpreter_.quitRequested()) world_.Step(1);
                AfterFrame();
                // With 20 ms frames and `next` at 1000 ms, a pass at 1200 ms moves `next` to 1020,
                // and the following passes catch up without sleeping. A pass at 1300 ms would be
                // 280 ms behind, so `next` becomes 1320.
                next += frame;
                // Behind by more than a moment (a stopped process, a slow frame): keep the pace
                // from now on rather than run the missed frames at once.
                if (now - next > std::chrono::milliseconds(250)) next = now + frame;
            }
            std::unique_lock lock(mutex_);
            // A new job ends the sleep early, so looks at the state need not wait for the frame.
            // The queue is tested before sleeping, in case a job came after the swap.
            jobsArrived_.wait_until(lock, next, [&] { return !jobs_.empty(); });
        }
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // Answered and cleared before Stop, which would otherwise give the 503 of an ordinary
        // stop.
        if (pending_) {
            pending_->reply.set_value(Refused(500, "the game failed while the command's frames ran"));
            pending_.reset();
        }
        Stop();
        std::rethrow_exception(failure);
    }
    Stop();
}

// A second call, such as the destructor's after Run, finds the queues and pending_ empty and
// answers nothing twice.
void ServedGame::Stop() {
    std::deque<Job> left;
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        left.swap(jobs_);
    }
    statePublished_.notify_all();
    for (Job& job : commands_) left.push_back(std::move(job));
    commands_.clear();
    for (Job& job : left) job.reply.set_value(Refused(503, "the game has stopped"));
    if (pending_) {
        pending_->reply.set_value(
            Refused(503, "the game stopped before the command's frames had passed; what they did stays"));
        pending_.reset();
    }
}

void ServedGame::Start(Job& job) {
    if (interpreter_.quitRequested()) {
        job.reply.set_value(Refused(409, "the game quit; the session has ended"));
        return;
    }
    try {
        const ScriptLine line = ScriptLine::Parse(job.line);
        if (line.empty()) {
            job.reply.set_value(Refused(400, "the line holds no command"));
            return;
        }
        if (auto refusal = TooLongAWait(line, world_.frameDuration())) {
            job.reply.set_value(Refused(400, *refusal));
            return;
        }
        CommandOutcome outcome = interpreter_.Act(line);
        // An empty `done` means there is nothing to wait for, and one that already holds needs no
        // frame either: both go straight to Finish. Otherwise the promise moves into pending_, and
        // `job` can no longer be answered here.
        if (outcome.done && !outcome.done()) {
            pending_.emplace(Pending{line.command(), std::move(outcome), std::move(job.reply)});
            return;
        }
        Finish(line.command(), outcome, job.reply);
    } catch (const CommandError& e) {
        // Committed on failure too, since the command may have changed the profile before it
        // threw.
        CommitProfile(world_);
        job.reply.set_value(Refused(400, e.what()));
    } catch (...) {
        // Answered before the rethrow: the job has left commands_ and is not in pending_, so
        // neither Run nor Stop could still reach its promise.
        job.reply.set_value(Refused(500, "the game failed while carrying out the command"));
        throw;
    }
}

void ServedGame::Finish(const std::string& word, CommandOutcome& outcome, std::promise<Reply>& reply) {
    // What the answer shows has reached the profile's file before the player reads it.
    CommitProfile(world_);
    std::optional<Answer> answer = outcome.answer;
    // Asked only now, after the command's frames, so that the report describes the game as the
    // wait left it.
    if (!answer && outcome.report) answer = outcome.report();
    nlohmann::json body{{"ok", true},
                        {"command", word},
                        {"text", answer ? answer->text : std::string()},
                        {"json", answer ? answer->json : nlohmann::json()}};
    if (interpreter_.quitRequested()) body["quit"] = true;
    reply.set_value({200, std::move(body)});
}

void ServedGame::AfterFrame() {
    if (pending_) {
        bool finished = false;
        try {
            // No frame is stepped after a quit, so a condition still unmet might never come true;
            // quitting therefore ends the wait.
            finished = interpreter_.quitRequested() || pending_->outcome.done();
        } catch (const CommandError& e) {
            CommitProfile(world_);
            pending_->reply.set_value(Refused(400, e.what()));
            pending_.reset();
        }
        if (finished) {
            Pending done = std::move(*pending_);
            pending_.reset();
            try {
                Finish(done.word, done.outcome, done.reply);
            } catch (const CommandError& e) {
                done.reply.set_value(Refused(400, e.what()));
            }
        }
    }
    PublishState();
}

void ServedGame::PublishState() {
    {
        std::lock_guard lock(mutex_);
        if (watchers_ == 0) return;
    }
    nlohmann::json state = StateJson(std::nullopt);
    // The clock moves every frame; only what it moved on the screen makes a new state.
    nlohmann::json still = state;
    still.erase("frame");
    still.erase("time");
    std::string key = still.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (key == publishedKey_) return;
    publishedKey_ = std::move(key);
    {
        std::lock_guard lock(mutex_);
        ++stateNumber_;
        published_ = state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    statePublished_.notify_all();
}

nlohmann::json ServedGame::StateJson(std::optional<std::uint64_t> since) {
    Answer shown = interpreter_.Show();
    nlohmann::json screen = std::move(shown.json);
    screen["command"] = shown.command;
    const SimulatedAds& ads = world_.State<SimulatedAds>();
    nlohmann::json advert{{"showing", ads.onScreen().has_value()}, {"banner", ads.bannerShown()}};
    if (const auto& on = ads.onScreen()) {
        advert["network"] = on->network;
        advert["kind"] = on->kind;
        advert["placement"] = on->placement;
        advert["secondsLeft"] = on->secondsLeft;
    }
    const std::vector<LogLine>& lines = world_.log().Lines();
    // `seq` counts from 1, so `since` is also the index of the first unseen line. With 250 lines
    // `first` is 150 and the log starts at 151; since 200 starts it at 201, since 120 still at
    // 151, and since 999 is cut to 250 and gives an empty log.
    std::size_t first = lines.size() > kLogLines ? lines.size() - kLogLines : 0;
    if (since && *since > first)
        first = static_cast<std::size_t>(std::min<std::uint64_t>(*since, lines.size()));
    nlohmann::json log = nlohmann::json::array();
    for (std::size_t i = first; i < lines.size(); ++i)
        log.push_back({{"seq", i + 1}, {"level", LevelWord(lines[i].level)}, {"text", lines[i].text}});
    return {{"frame", world_.frameCount()},
            {"time", world_.time()},
            {"scene", world_.scenes().activeSceneName()},
            {"screen", std::move(screen)},
            {"map", MapView::Capture(world_)},
            {"ads", std::move(advert)},
            {"log", std::move(log)},
            {"quit", interpreter_.quitRequested()}};
}

}  // namespace overmatch
