#pragma once
// The terminal's side of the command interpreter, for scripts and a person at the terminal:
// it lets the frames a command asks for pass straight after the command, so that a script's
// frames are exact, and prints each answer on the output, as text or, in JSON mode, as one
// JSON line. For a person at the terminal (ServePerson) it also says what is pending under the
// screen, stops time on request, draws the screen for the terminal when the output is one, and
// sums up the session at its end.

#include "terminal/CommandInterpreter.h"

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace overmatch {

class HostAnalyticsSink;
class PendingHints;
class ScriptLine;
class StopRequest;
class TerminalStream;
class World;

class CommandConsole {
public:
    struct Person {
        StopRequest* stop = nullptr;       // asked before each frame; may be null
        TerminalStream* screen = nullptr;  // the output, when it is a terminal: the screen is drawn for it
        bool colour = false;               // and in colour
    };

    // `events` may be null (no analytics are recorded then).
    CommandConsole(World& world, std::ostream& out, bool json, const HostAnalyticsSink* events);
    ~CommandConsole();

    // From now on the console serves a person; called before the game's first frame, so that
    // what is pending is followed from the start.
    void ServePerson(const Person& person);
    bool servesPerson() const { return hints_ != nullptr; }

    // Forgets a Ctrl-C that came before the next line: called while that line is read, so that one
    // pressed as soon as the line is entered still stops its command.
    void ForgetStop();
    // Carries the command out with its frames; true when it may have changed what the player sees.
    bool Execute(const ScriptLine& line);
    // Prints the screen as the player sees it; its numbering is the one `3` refers to from now on.
    void Show();
    // True once the game has asked the device to quit; says so the first time.
    bool ReportQuit();

    // What completes a word a person types: command words, or what the last screen shown names.
    std::vector<std::string> Candidates(bool commandWord) const;
    // Notes where the session starts from, for its summary.
    void BeginSession();
    // "session: 2 min 5 s played, 1 level won, 0 lost, 100 cash earned".
    std::string SessionSummary() const;

private:
    void Print(const Answer& answer);
    // Counts a result screen that has come up since the last frame.
    void NoteResult();

    World& world_;
    CommandInterpreter interpreter_;
    std::ostream& out_;
    bool json_;
    Person person_;
    std::unique_ptr<PendingHints> hints_;
    double sessionStart_ = 0;
    int cashAtStart_ = 0;
    int levelsWon_ = 0;
    int levelsLost_ = 0;
    int matchesWon_ = 0;
    int matchesLost_ = 0;
    bool resultUp_ = false;
};

}  // namespace overmatch
