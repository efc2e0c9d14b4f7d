/*
 * Plays many sessions at once, each in a child process that is killed and started again at points
 * drawn from its seed. Worker threads take session numbers from a shared counter, and Supervise
 * drives one session by reading a JSON line per step and answering `next`. After each start it
 * compares the profile the child opened with the last one acknowledged. The workers share one
 * Progress, locked by its mutex, and store each result under its own number. Once they are joined,
 * the results become the report and the exit status.
 */
#include "autoplay/AutoplayRunner.h"

#include "autoplay/AutoplayReport.h"
#include "autoplay/ChildProcess.h"
#include "autoplay/InvariantChecker.h"
#include "autoplay/SessionPlan.h"
#include "platform/engine/math/Random.h"
#include "terminal/TerminalStream.h"

#include <signal.h>
#include <stdlib.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace overmatch {
namespace {

// One restart in this many acknowledged steps, at most this many per session.
constexpr int kKillOneIn = 8;
constexpr int kMostRestarts = 6;

// A session's own directory under the system's temporary one, removed when the session passed;
// one that broke a rule is kept, with its profile and the game's events, for a look.
class SessionDirectory {
public:
    SessionDirectory() {
        // mkdtemp creates the directory and writes its final name over the six X's, so it needs a
        // string it may change; afterwards `pattern` holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "overmatch-autoplay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory can be made");
        path_ = pattern;
    }
    // Removes the directory on every way out unless Keep was called, an exception included. The
    // error_code form is used so that a failed removal does not throw from a destructor.
    ~SessionDirectory() {
        std::error_code ec;
        if (!keep_) std::filesystem::remove_all(path_, ec);
    }
    // Two copies would both remove the same directory, the first while the other still used it.
    SessionDirectory(const SessionDirectory&) = delete;
    SessionDirectory& operator=(const SessionDirectory&) = delete;
    const std::filesystem::path& path() const { return path_; }
    void Keep() { keep_ = true; }

private:
    std::filesystem::path path_;
    bool keep_ = false;
};

// Takes the session's own seed, not the run's, and asks for one session. The step limit and the
// content are added only if the user gave them.
std::string Reproduce(const AutoplayRunOptions& options, std::uint64_t seed) {
    std::string line = fmt::format("overmatch autoplay --sessions 1 --seed {}", seed);
    if (options.steps) line += fmt::format(" --steps {}", *options.steps);
    if (options.contentFlag) line += fmt::format(" --content {}", options.contentFlag->string());
    return line;
}

// The progress of every session, shown as a bar on a terminal.
class Progress {
public:
    // `terminal` is the output when it is a terminal and the bar is wanted, else null.
    Progress(std::ostream& out, TerminalStream* terminal, int sessions, int steps)
        : out_(out),
          terminal_(terminal),
          sessions_(sessions),
          steps_(steps),
          start_(std::chrono::steady_clock::now()) {}

    void Step(const nlohmann::json& record) {
        std::lock_guard lock(mutex_);
        ++stepsDone_;
        // The conditional picks the counter itself, which is then raised. Whatever has a result
        // and is not a battle counts as a level, survival runs included.
        if (record.contains("won")) ++(record["kind"] == "battle" ? matches_ : levels_);
        Draw();
    }
    // Each session's line comes out in the sessions' order, whichever finishes first, so that
    // a run's output is the same every time.
    void SessionDone(int index, bool passed, std::string line) {
        // A line waits in `pending_` until `printed_` reaches its number: if 2 and 1 end before 0,
        // nothing is printed until 0 arrives, and then all three are. Each number from 0 must
        // therefore be reported exactly once, even with an empty line or after a failure, or the
        // later ones stay held back.
        std::lock_guard lock(mutex_);
        ++done_;
        if (!passed) ++violations_;
        pending_[index] = std::move(line);
        if (terminal_) terminal_->ClearLine();
        for (auto next = pending_.find(printed_); next != pending_.end(); next = pending_.find(printed_)) {
            out_ << next->second;
            pending_.erase(next);
            ++printed_;
        }
        out_ << std::flush;
        Draw();
    }
    void Finish() {
        std::lock_guard lock(mutex_);
        if (terminal_) terminal_->ClearLine();
        out_ << std::flush;
    }

private:
    // The caller must hold `mutex_`; locking it here again would hang, as a std::mutex cannot be
    // taken twice by one thread.
    void Draw() {
        if (!terminal_) return;
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        // The time left assumes that steps go on at the average pace so far. With 25 of 100 steps
        // done in 60 s the share is 0.25, 5 of 20 cells are filled, and 60 / 0.25 - 60 = 180 s
        // remain. Before the first step there is no pace, and a question mark is shown.
        const double share = steps_ ? std::min(1.0, static_cast<double>(stepsDone_) / steps_) : 0;
        const int filled = static_cast<int>(share * 20);
        const long left = share > 0 ? std::lround(elapsed / share - elapsed) : 0;
        terminal_->ClearLine();
        out_ << fmt::format("[{}{}] {}/{} sessions, {} levels, {} matches, {} violations, {} left",
                            std::string(static_cast<std::size_t>(filled), '#'),
                            std::string(static_cast<std::size_t>(20 - filled), '-'), done_, sessions_,
                            levels_, matches_, violations_,
                            share > 0 ? fmt::format("{} min {} s", left / 60, left % 60) : std::string("?"))
             << std::flush;
    }

    std::mutex mutex_;
    std::ostream& out_;
    TerminalStream* terminal_;
    int sessions_;
    int steps_;
    int done_ = 0, stepsDone_ = 0, levels_ = 0, matches_ = 0, violations_ = 0;
    std::map<int, std::string> pending_;
    int printed_ = 0;
    std::chrono::steady_clock::time_point start_;
};

// Used for the bar's total and for the end of each session alike, so both agree on the length. A
// limit longer than the plan has no effect.
int PlannedSteps(const AutoplayRunOptions& options, std::uint64_t seed) {
    const int all = static_cast<int>(SessionPlan::For(seed).size());
    return options.steps ? std::min(all, *options.steps) : all;
}

// Each pass of the outer loop is one child process, and each pass of the inner loop is one step of
// it. `from` is the next step to play and `acknowledged` the profile after the last one reported;
// these two carry the session across a restart.
SessionResult Supervise(const AutoplayRunOptions& options, int index, Progress& progress) {
    SessionResult result;
    result.index = index;
    result.seed = SessionPlan::SessionSeed(options.seed, index);
    result.plannedSteps = PlannedSteps(options, result.seed);
    const auto started = std::chrono::steady_clock::now();
    SessionDirectory directory;
    // The kill points come from the session's seed, so a session's restarts replay with it.
    Random kills(result.seed ^ 0x6b696c6cULL);
    ProfileSnapshot acknowledged;
    int from = 0;
    bool finished = false;
    while (!finished) {
        std::unique_ptr<ChildProcess> child;
        try {
            // Each start gets the same directory, so a new child opens the profile its killed
            // predecessor left, and `--from` tells it where to go on.
            child = std::make_unique<ChildProcess>(
                std::vector<std::string>{options.program.string(), "autoplay", "--session-dir",
                                         directory.path().string(), "--from", std::to_string(from), "--seed",
                                         std::to_string(result.seed), "--content", options.content.string()});
        } catch (const std::runtime_error& e) {
            // The program itself may be gone or replaced while the run goes on.
            result.error =
                fmt::format("the session's process cannot be started at step {}: {}", from, e.what());
            break;
        }
        const auto first = child->ReadLine();
        // Parsing without exceptions gives a value that is not an object for broken JSON, and a
        // missing line gives null. The one is_object test thus covers both here and in the step
        // loop.
        const auto opened = first ? nlohmann::json::parse(*first, nullptr, false) : nlohmann::json();
        if (!opened.is_object() || !opened.contains("reopened")) {
            result.error = fmt::format("the session's process did not start (status {})", child->Wait());
            break;
        }
        // A restart happens only after an acknowledged step, so `from` is 0 just at the first
        // start, where the profile is compared with an empty snapshot under a rule name of its
        // own.
        if (auto lost =
                InvariantChecker::CheckReopened(acknowledged, ProfileSnapshot::FromJson(opened["reopened"]),
                                                from == 0 ? "profile-reopens" : "restart-keeps")) {
            result.violation = {{"step", from},
                                {"what", "the start after a kill -9"},
                                {"invariant", lost->invariant},
                                {"message", lost->message}};
            break;
        }
        bool restart = false;
        while (!restart && !finished) {
            const auto line = child->ReadLine();
            const auto record = line ? nlohmann::json::parse(*line, nullptr, false) : nlohmann::json();
            if (!record.is_object()) {
                result.error =
                    fmt::format("the session's process ended at step {} (status {})", from, child->Wait());
                finished = true;
            } else if (record.contains("error")) {
                result.error = fmt::format("step {} ({}): {}", record.value("step", from),
                                           record.value("what", ""), record["error"].get<std::string>());
                finished = true;
            } else if (record.contains("violation")) {
                result.violation = {{"step", record["step"]},
                                    {"what", record["what"]},
                                    {"invariant", record["violation"]["invariant"]},
                                    {"message", record["violation"]["message"]}};
                finished = true;
            } else {
                // Taken over before a kill can be drawn, so what the child has just reported is
                // what the next start must show again. The profile is then dropped from the stored
                // copy, since only the latest one is needed.
                acknowledged = ProfileSnapshot::FromJson(record["profile"]);
                nlohmann::json kept = record;
                kept.erase("profile");
                progress.Step(kept);
                result.steps.push_back(std::move(kept));
                // After a record for step 4 the next is 5, and a child started now is given
                // `--from 5`, so no acknowledged step is played twice.
                from = record["step"].get<int>() + 1;
                // Checked ahead of the kill, so the last step is not followed by a restart. The
                // input is closed before the wait, as a child still waiting for `next` would not
                // end, and neither would the wait.
                if (from >= result.plannedSteps) {
                    child->CloseInput();
                    if (child->Wait() != 0) result.error = "the session's process failed at its end";
                    finished = true;
                } else if (result.restarts < kMostRestarts && kills.Range(0, kKillOneIn) == 0) {
                    // Waiting for the killed child makes sure that it is gone before the next one
                    // opens the same directory.
                    child->Kill();
                    child->Wait();
                    ++result.restarts;
                    // `next` is the go-ahead for one further step. A freshly started child gets
                    // none for its first step, which it plays on its own after reporting the
                    // reopened profile.
                    restart = true;
                } else if (!child->WriteLine("next")) {
                    result.error = fmt::format("the session's process stopped reading at step {}", from);
                    finished = true;
                }
            }
        }
    }
    // Has to come before the return, where the directory's destructor would otherwise remove it.
    if (!result.passed()) {
        directory.Keep();
        result.directory = directory.path();
    }
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result;
}

std::string SessionLine(const AutoplayRunOptions& options, const SessionResult& s) {
    int levels = 0, levelsWon = 0, matches = 0, matchesWon = 0;
    std::string difficulties;
    for (const auto& step : s.steps) {
        // Lists the difficulties in the order they were chosen, as in ` on easy then hard`. These
        // steps have no result, so they are read before the test that skips such steps.
        if (step["kind"] == "difficulty")
            difficulties +=
                (difficulties.empty() ? " on " : " then ") + step["difficulty"].get<std::string>();
        if (!step.contains("won")) continue;
        const bool won = step["won"].get<bool>();
        // Survival runs have a result but belong to neither count, as they cannot be won.
        if (step["kind"] == "battle") {
            ++matches;
            matchesWon += won ? 1 : 0;
        } else if (step["kind"] == "level") {
            ++levels;
            levelsWon += won ? 1 : 0;
        }
    }
    std::string line = fmt::format(
        "session {} (seed {}): {} of {} steps, {} of {} levels won{}, {} of {} matches won, cash {}, {} "
        "restarts\n",
        s.index, s.seed, s.steps.size(), s.plannedSteps, levelsWon, levels, difficulties, matchesWon, matches,
        s.steps.empty() ? 0 : s.steps.back().value("cash", 0), s.restarts);
    if (s.violation) {
        line += fmt::format("  violation at step {} ({}): {}: {}\n  reproduce: {}\n",
                            (*s.violation)["step"].get<int>(), (*s.violation)["what"].get<std::string>(),
                            (*s.violation)["invariant"].get<std::string>(),
                            (*s.violation)["message"].get<std::string>(), Reproduce(options, s.seed));
    } else if (s.error) {
        line += fmt::format("  could not go on: {}\n  reproduce: {}\n", *s.error, Reproduce(options, s.seed));
    }
    return line;
}

}  // namespace

int RunAutoplaySessions(const AutoplayRunOptions& options, std::ostream& out, std::ostream& err) {
    // A child that has ended must not end this program when it is written to.
    signal(SIGPIPE, SIG_IGN);
    // hardware_concurrency may return 0 when the number is unknown, and the outer max turns that
    // into one worker. More workers than sessions would be idle, so 3 sessions on 8 processors get
    // 3.
    const int jobs = std::max(
        1, std::min(options.sessions,
                    options.jobs > 0 ? options.jobs : static_cast<int>(std::thread::hardware_concurrency())));
    int planned = 0;
    for (int i = 0; i < options.sessions; ++i)
        planned += PlannedSteps(options, SessionPlan::SessionSeed(options.seed, i));
    // With JSON, standard output is left to the one JSON object, so the progress goes to the error
    // stream, and without a bar.
    std::ostream& shown = options.json ? err : out;
    auto* terminal = dynamic_cast<TerminalStream*>(&shown);
    Progress progress(shown, options.terminal && !options.json ? terminal : nullptr, options.sessions,
                      planned);
    // Sized in advance: each worker writes only to the element of its own session, so no lock is
    // needed and nothing moves while they run.
    std::vector<SessionResult> results(static_cast<std::size_t>(options.sessions));
    std::atomic<int> next = 0;
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j) {
        workers.emplace_back([&] {
            // The atomic increment gives each number to one worker only. A worker that is done
            // takes the next free one, so long sessions do not hold up the rest.
            for (int i = next++; i < options.sessions; i = next++) {
                SessionResult result;
                // An exception that left the thread's function would end the whole program.
                try {
                    result = Supervise(options, i, progress);
                } catch (const std::exception& e) {
                    // No session directory could be made: the session cannot start, the others go on.
                    result.index = i;
                    // The assignment from Supervise did not take place, so number and seed are
                    // filled in again for the report and the session's line.
                    result.seed = SessionPlan::SessionSeed(options.seed, i);
                    result.error = e.what();
                }
                progress.SessionDone(i, result.passed(),
                                     options.json ? std::string() : SessionLine(options, result));
                // Moved only after SessionLine and passed() have read it.
                results[static_cast<std::size_t>(i)] = std::move(result);
            }
        });
    }
    // Joined before the results are read, since the workers write them without a lock.
    for (auto& w : workers) w.join();
    progress.Finish();
    for (const SessionResult& s : results) {
        if (!s.directory.empty())
            err << fmt::format("overmatch: autoplay: session {} kept its profile in {}\n", s.index,
                               s.directory.string());
    }

    const bool passed =
        std::all_of(results.begin(), results.end(), [](const SessionResult& s) { return s.passed(); });
    AutoplayReport report(results);
    if (options.json) {
        nlohmann::json summary = report.ToJson();
        summary["command"] = "autoplay";
        summary["passed"] = passed;
        out << summary.dump() << '\n';
    } else {
        out << report.SummaryTable();
    }
    // Written even when sessions did not pass. A report that cannot be written makes the run fail
    // although every session passed.
    if (options.report) {
        std::string problem;
        if (!report.Write(*options.report, problem)) {
            err << "overmatch: autoplay: " << problem << '\n';
            return 1;
        }
    }
    return passed ? 0 : 1;
}

}  // namespace overmatch
