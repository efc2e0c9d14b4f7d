#include "terminal/CommandConsole.h"

#include "platform/engine/core/World.h"
#include "terminal/PrintAnswer.h"

namespace overmatch {

bool CommandConsole::Execute(const ScriptLine& line) {
    CommandOutcome outcome = interpreter_.Act(line);
    bool ranFrames = false;
    if (outcome.done) {
        while (!outcome.done()) {
            world_.Step(1);
            ranFrames = true;
        }
    }
    if (outcome.answer) {
        Print(*outcome.answer);
    } else if (outcome.report) {
        Print(outcome.report());
    }
    return outcome.changed || ranFrames;
}

void CommandConsole::Show() { Print(interpreter_.Show()); }

bool CommandConsole::ReportQuit() {
    if (!interpreter_.quitRequested()) return false;
    if (auto answer = interpreter_.QuitAnswer()) Print(*answer);
    return true;
}

void CommandConsole::Print(const Answer& answer) { PrintAnswer(out_, json_, answer); }

}  // namespace overmatch
