#pragma once
// The terminal's side of the command interpreter, for scripts and a person at the terminal:
// it lets the frames a command asks for pass straight after the command, so that a script's
// frames are exact, and prints each answer on the output, as text or, in JSON mode, as one
// JSON line.

#include "terminal/CommandInterpreter.h"

#include <ostream>

namespace overmatch {

class HostAnalyticsSink;
class ScriptLine;
class World;

class CommandConsole {
public:
    // `events` may be null (no analytics are recorded then).
    CommandConsole(World& world, std::ostream& out, bool json, const HostAnalyticsSink* events)
        : world_(world), interpreter_(world, events), out_(out), json_(json) {}

    // Carries the command out with its frames; true when it may have changed what the player sees.
    bool Execute(const ScriptLine& line);
    // Prints the screen as the player sees it; its numbering is the one `3` refers to from now on.
    void Show();
    // True once the game has asked the device to quit; says so the first time.
    bool ReportQuit();

private:
    void Print(const Answer& answer);

    World& world_;
    CommandInterpreter interpreter_;
    std::ostream& out_;
    bool json_;
};

}  // namespace overmatch
