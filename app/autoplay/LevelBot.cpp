#include "autoplay/LevelBot.h"

#include "autoplay/GameDriver.h"
#include "campaign/GameStateManager.h"
#include "campaign/LevelProgress.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Button.h"
#include "platform/kit/CharacterMotor.h"
#include "terminal/LevelActors.h"
#include "terminal/Screen.h"
#include "terminal/ScriptLine.h"

#include <vector>

namespace overmatch {
namespace {

// Taps the button on `object` if a player could use it now; true when tapped. The tap settles
// in the frame the bot readies.
bool TapIfUsable(GameDriver& game, const GameObject* object) {
    const Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button || !WhyNotUsable(*button).empty()) return false;
    return game.TryInRunningFrames("tap " + ScriptLine::Quote(object->Path()));
}

// The wave's targets that are no characters: the bot looks for characters itself.
std::vector<Ref<GameObject>> OtherTargets(const LevelProgress& progress) {
    std::vector<Ref<GameObject>> others;
    for (const Ref<GameObject>& ref : progress.currentActiveEnemies) {
        GameObject* enemy = ref.Get();
        if (!enemy || enemy->GetComponent<CharacterMotor>()) continue;
        const Component* actor = ShootableActorOf(*enemy);
        if (actor && !IsDestroyedActor(*actor)) others.push_back(ref);
    }
    return others;
}

// Taps the Move up of the cover the player holds once the waves fought from it are cleared:
// wave n belongs to cover n, and the last cover holds the waves beyond.
void MoveUpWhenCleared(GameDriver& game, const LevelProgress& progress) {
    for (std::size_t cover = 0; cover + 1 < progress.covers.size(); ++cover) {
        const StopAtWaypoint* point = progress.covers[cover].Get();
        if (!point || static_cast<std::size_t>(progress.index) <= cover) continue;
        for (const Button* button : point->gameObject().GetComponentsInChildren<Button>()) {
            if (TapIfUsable(game, &button->gameObject())) return;
        }
    }
}

}  // namespace

LevelBot::LevelBot(GameDriver& game, std::optional<int> giveUpAfterKills)
    : game_(game), bot_(game.world(), {.moves = false}), giveUpAfterKills_(giveUpAfterKills) {}

bool LevelBot::GivesUp(const LevelProgress& progress) {
    if (!giveUpAfterKills_ || gaveUp_) return gaveUp_;
    if (wave_ != progress.index) {
        wave_ = progress.index;
        killsBeforeWave_ = progress.enemyKilledCounter;
    }
    gaveUp_ =
        progress.enemyKilledCounter >= *giveUpAfterKills_ && progress.enemyKilledCounter == killsBeforeWave_;
    return gaveUp_;
}

void LevelBot::Act() {
    World& world = game_.world();
    std::vector<Ref<GameObject>> others;
    if (GameStateManager* controller = GameStateManager::instance(world)) {
        if (!TapIfUsable(game_, controller->playButton.Get()))
            TapIfUsable(game_, controller->skipButton.Get());
        if (const LevelProgress* progress = controller->currentProgressLevel.Get()) {
            // The stick is already let go (the bot never walks) and no fire is pressed from now on.
            if (GivesUp(*progress)) return;
            MoveUpWhenCleared(game_, *progress);
            others = OtherTargets(*progress);
        }
    }
    bot_.Act(world.frameDuration() * world.timeScale(), others);
}

}  // namespace overmatch
