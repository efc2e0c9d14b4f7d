// The fight: `shoot` is a player's action, refused as a touch on the play would be; `damage`
// and `kill` are a designer's and always act.

#include "platform/engine/core/World.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/Gun.h"
#include "platform/kit/PlayerInput.h"
#include "terminal/CharacterResolver.h"
#include "terminal/CommandError.h"
#include "terminal/CommandInterpreter.h"
#include "terminal/NumberText.h"
#include "terminal/ScriptLine.h"
#include "terminal/TerminalText.h"

#include <fmt/format.h>

#include <vector>

namespace overmatch {
namespace {

bool InPlay(const Ref<CharacterHealth>& target) {
    const CharacterHealth* health = target.Get();
    return health && !health->isDead() && health->gameObject().activeInHierarchy();
}

}  // namespace

CommandOutcome CommandInterpreter::Shoot(const ScriptLine& line) {
    int shots = 1;
    if (line.argumentCount() > 1) {
        auto n = ParseInt(line.argument(1));
        if (!n || *n < 1) {
            throw CommandError(fmt::format("{} is not a number of shots: expected a whole number, 1 or more",
                                           QuoteForTerminal(line.argument(1))));
        }
        shots = *n;
    }
    RequirePlay("shoot");
    const ControlResolver objects = Resolver();
    const CharacterResolver characters(world_, objects);
    const Ref<CharacterHealth> player(&characters.RequirePlayer());
    std::vector<Ref<CharacterHealth>> targets = characters.Resolve(line.argument(0));
    for (const Ref<CharacterHealth>& target : targets) {
        if (target.Get() == player.Get()) throw CommandError("the player's character cannot shoot itself");
    }

    // Shots at a target stop once it is dead; the next target is then taken in turn. Before each
    // shot the gun is readied, frame by frame, until it can fire: refused as a touch would be,
    // or when the gun is put away or stays unready for the default wait limit. The target may
    // fall or go in those frames.
    struct Shooting {
        CommandInterpreter* interpreter;
        Ref<CharacterHealth> player;
        std::vector<Ref<CharacterHealth>> targets;
        int shots;
        std::size_t target = 0;
        int shot = 0;
        bool readying = false;
        int readyFrame = 0;
        int readyLimit = 0;

        bool operator()() {
            while (target < targets.size()) {
                if (!readying) {
                    if (shot >= shots || !InPlay(targets[target])) {
                        NextTarget();
                        continue;
                    }
                    readyLimit = interpreter->FramesFor(kDefaultUntilLimit, "the wait for the gun");
                    readying = true;
                    readyFrame = 0;
                }
                if (!GunReady()) return false;
                readying = false;
                if (!InPlay(targets[target])) {
                    NextTarget();
                    continue;
                }
                player.Get()->gameObject().GetComponent<PlayerInput>()->ShootAt(
                    targets[target].Get()->gameObject());
                ++shot;
                return false;
            }
            return true;
        }

        void NextTarget() {
            ++target;
            shot = 0;
        }

        // True once the gun can fire; false when it needs another frame.
        bool GunReady() {
            interpreter->RequirePlay("shoot");
            CharacterHealth* health = player.Get();
            if (!health || health->isDead()) throw CommandError("the player's character is dead");
            Gun* gun = health->gameObject().GetComponentInChildren<Gun>(true);
            if (!gun) throw CommandError("the player's character carries no gun");
            if (!gun->isActiveAndEnabled()) {
                throw CommandError(
                    "the player's gun is put away: the character is on its way to the next cover");
            }
            if (gun->CanFire()) return true;
            if (readyFrame == readyLimit) {
                throw CommandError(
                    fmt::format("the player's gun was not ready to fire within {} s", kDefaultUntilLimit));
            }
            ++readyFrame;
            return false;
        }
    };
    return CommandOutcome{std::nullopt, true, Shooting{this, player, std::move(targets), shots}};
}

CommandOutcome CommandInterpreter::Damage(const ScriptLine& line) {
    auto amount = ParseFiniteFloat(line.argument(1));
    if (!amount || *amount <= 0) {
        throw CommandError(fmt::format("{} is not an amount of damage: expected a number above 0",
                                       QuoteForTerminal(line.argument(1))));
    }
    const ControlResolver objects = Resolver();
    for (const Ref<CharacterHealth>& target : CharacterResolver(world_, objects).Resolve(line.argument(0))) {
        if (CharacterHealth* health = target.Get()) health->Hit(*amount);
    }
    return CommandOutcome::Frames(1);
}

CommandOutcome CommandInterpreter::Kill(const ScriptLine& line) {
    const ControlResolver objects = Resolver();
    for (const Ref<CharacterHealth>& target : CharacterResolver(world_, objects).Resolve(line.argument(0))) {
        if (CharacterHealth* health = target.Get()) health->Kill();
    }
    return CommandOutcome::Frames(1);
}

}  // namespace overmatch
