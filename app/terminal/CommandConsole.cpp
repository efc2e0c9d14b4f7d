/*
 * Runs script lines against the world and prints their answers as text or JSON. Execute lets the
 * interpreter act, steps frames until the outcome is done or a person stops it, commits the
 * profile, then prints. ServePerson creates hints_, whose presence also turns on the counting of
 * results and the fuller way of printing a screen. BeginSession records the marks from which
 * SessionSummary works out time and cash.
 */
#include "terminal/CommandConsole.h"

#include "battle/PvPGameStateManager.h"
#include "campaign/GameStateManager.h"
#include "platform/engine/core/World.h"
#include "profile/ProfileServices.h"
#include "terminal/PendingHints.h"
#include "terminal/PrintAnswer.h"
#include "terminal/ScreenView.h"
#include "terminal/StopRequest.h"
#include "terminal/TerminalCapabilities.h"
#include "terminal/TerminalStream.h"

#include <fmt/format.h>

#include <cmath>

namespace overmatch {
namespace {

std::string Count(int n, std::string_view one, std::string_view many) {
    return fmt::format("{} {}", n, n == 1 ? one : many);
}

// Rounded before a form is chosen, so 59.6 becomes 60 and reads `1 min 0 s`. From an hour on the
// seconds are dropped: 3725 reads `1 h 2 min`.
std::string Duration(double seconds) {
    const long whole = std::lround(seconds);
    if (whole < 60) return fmt::format("{} s", whole);
    if (whole < 3600) return fmt::format("{} min {} s", whole / 60, whole % 60);
    return fmt::format("{} h {} min", whole / 3600, whole / 60 % 60);
}

}  // namespace

CommandConsole::CommandConsole(World& world, std::ostream& out, bool json, const HostAnalyticsSink* events)
    : world_(world), interpreter_(world, events), out_(out), json_(json) {}

CommandConsole::~CommandConsole() = default;

void CommandConsole::ServePerson(const Person& person) {
    person_ = person;
    hints_ = std::make_unique<PendingHints>(world_);
}

// Execute looks for a stop before each frame, so one left pending would end the next waiting line
// before it ran any.
void CommandConsole::ForgetStop() {
    if (person_.stop) person_.stop->Clear();
}

bool CommandConsole::Execute(const ScriptLine& line) {
    CommandOutcome outcome = interpreter_.Act(line);
    bool ranFrames = false;
    // done is empty for a line that needs no frames. When set, it is asked before the first step,
    // so a condition met already costs no time.
    if (outcome.done) {
        const double start = world_.unscaledTime();
        while (!outcome.done()) {
            if (person_.stop && person_.stop->Take()) {
                // At a terminal the line goes on from the echoed ^C.
                out_ << fmt::format("{}stopped (Ctrl-C) after {:.2f} s; the game stays as it is now\n",
                                    person_.screen ? "\n" : "", world_.unscaledTime() - start);
                // A stopped line still goes on to commit the profile and print its answer.
                break;
            }
            world_.Step(1);
            ranFrames = true;
            // Looked at after each frame, since a result screen may come and go within one line.
            if (hints_) NoteResult();
        }
    }
    // An action outside a frame (a tap, a designer's change) writes between frames: what the
    // answer shows has reached the file before the player reads it.
    CommitProfile(world_);
    if (outcome.answer) {
        Print(*outcome.answer);
    } else if (outcome.report) {
        // The report is made only now, after the frames, so it can tell what they brought about.
        Print(outcome.report());
    }
    return outcome.changed || ranFrames;
}

void CommandConsole::Show() { Print(interpreter_.Show()); }

// True even when the quit has no answer to print.
bool CommandConsole::ReportQuit() {
    if (!interpreter_.quitRequested()) return false;
    if (auto answer = interpreter_.QuitAnswer()) Print(*answer);
    return true;
}

std::vector<std::string> CommandConsole::Candidates(bool commandWord) const {
    std::vector<std::string> words;
    if (commandWord) {
        for (std::string_view name : CommandInterpreter::CommandNames()) words.emplace_back(name);
        words.emplace_back("quit");
        words.emplace_back("exit");
        return words;
    }
    // Until a screen has been shown, only the fixed words below are offered.
    if (const Screen* screen = interpreter_.lastShown()) {
        for (int n = 1; n <= screen->controlCount(); ++n) words.push_back(std::to_string(n));
        for (const ScreenPanel& panel : screen->panels()) {
            words.push_back(panel.path);
            for (const ScreenItem& item : panel.items) words.push_back(item.path);
        }
    }
    for (const char* word : {"player", "enemies", "allies", "active", "inactive", "within", "on", "off"})
        words.emplace_back(word);
    return words;
}

// Counts a result on the frame its screen appears. resultUp_ remembers whether any of the four was
// up at the last look, so a screen that stays for 200 frames adds one, and another is counted only
// after a look that found none.
void CommandConsole::NoteResult() {
    const GameStateManager* level = GameStateManager::instance(world_);
    const PvPGameStateManager* match = PvPGameStateManager::instance(world_);
    const auto up = [](const Ref<GameObject>& screen) { return screen.Get() && screen->activeInHierarchy(); };
    const bool won = level && up(level->levelCompletedScreen);
    const bool lost = level && up(level->levelFailScreen);
    const bool matchWon = match && up(match->levelCompletedScreen);
    const bool matchLost = match && up(match->levelFailScreen);
    levelsWon_ += won && !resultUp_;
    levelsLost_ += lost && !resultUp_;
    matchesWon_ += matchWon && !resultUp_;
    matchesLost_ += matchLost && !resultUp_;
    // Updated last, because the counts above need the previous look's value.
    resultUp_ = won || lost || matchWon || matchLost;
}

void CommandConsole::BeginSession() {
    sessionStart_ = world_.unscaledTime();
    cashAtStart_ = Prefs(world_).GetCash();
    levelsWon_ = levelsLost_ = 0;
}

std::string CommandConsole::SessionSummary() const {
    // The net change: going from 500 to 420 gives -80, told as `80 cash spent`.
    const int cash = Prefs(world_).GetCash() - cashAtStart_;
    // Matches only when one was played, so that a campaign session reads as it always has.
    const std::string matches =
        matchesWon_ + matchesLost_ > 0
            ? fmt::format("{} won, {} lost, ", Count(matchesWon_, "match", "matches"), matchesLost_)
            : std::string();
    return fmt::format("session: {} played, {} won, {} lost, {}{}",
                       Duration(world_.unscaledTime() - sessionStart_), Count(levelsWon_, "level", "levels"),
                       levelsLost_, matches,
                       cash >= 0 ? fmt::format("{} cash earned", cash) : fmt::format("{} cash spent", -cash));
}

void CommandConsole::Print(const Answer& answer) {
    // Hints go only with `show`, and never into JSON.
    if (!hints_ || json_ || answer.command != "show") {
        PrintAnswer(out_, json_, answer);
        return;
    }
    const Screen* screen = interpreter_.lastShown();
    const std::vector<std::string> pending = hints_->Lines();
    if (person_.screen && screen) {
        const std::string panels = screen->ToText();
        // ScreenView is given the panels as the screen itself, so only the text after them is
        // passed on; an answer that does not start with them passes none.
        const std::string_view rest =
            answer.text.starts_with(panels) ? std::string_view(answer.text).substr(panels.size()) : "";
        person_.screen->WriteStyled(ScreenView(TerminalColumns()).Render(*screen, rest, pending),
                                    person_.colour);
        return;
    }
    out_ << answer.text;
    for (const std::string& line : pending) out_ << "  " << line << '\n';
    out_.flush();
}

}  // namespace overmatch
