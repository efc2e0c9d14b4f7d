#pragma once
// What a command hands back once it has acted: its answer, if it is a query, and the frames it
// still needs. A command acts at once; letting time pass is left to the front end, so that a
// script runs a command's frames straight after it, frame for frame, while a real-time loop
// runs them on its own clock. An outcome refers to the interpreter and the world it came from,
// and must not outlive them.

#include "terminal/Answer.h"

#include <functional>
#include <optional>

namespace overmatch {

struct CommandOutcome {
    std::optional<Answer> answer;
    // What the player sees may have changed, even if no frame runs.
    bool changed = false;
    // Asked after the act and after each frame that follows: true when the command needs no
    // more frames. Throws CommandError when what it waits for does not come. Empty when the
    // command needs no frame at all.
    std::function<bool()> done;
    // The answer of a command that can tell what it did only once its frames have run (a
    // shot's report); asked then, when there is no `answer`. Empty when there is none.
    std::function<Answer()> report;

    // A command that acted and wants `frames` frames to run after it, so that what it set off
    // settles.
    static CommandOutcome Frames(int frames) {
        return CommandOutcome{std::nullopt, true, [left = frames]() mutable { return left-- <= 0; }, {}};
    }
    static CommandOutcome Answered(Answer answer) { return CommandOutcome{std::move(answer), false, {}, {}}; }
};

}  // namespace overmatch
