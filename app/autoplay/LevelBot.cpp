#include "autoplay/LevelBot.h"

#include "campaign/GameStateManager.h"
#include "campaign/LevelProgress.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Button.h"
#include "platform/kit/CharacterMotor.h"
#include "terminal/LevelActors.h"
#include "terminal/Screen.h"

#include <vector>

namespace overmatch {
namespace {

// Taps the button on `object` if a player could use it now; true when tapped.
bool TapIfUsable(GameObject* object) {
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button || !WhyNotUsable(*button).empty()) return false;
    button->Click();
    return true;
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
void MoveUpWhenCleared(const LevelProgress& progress) {
    for (std::size_t cover = 0; cover + 1 < progress.covers.size(); ++cover) {
        const StopAtWaypoint* point = progress.covers[cover].Get();
        if (!point || static_cast<std::size_t>(progress.index) <= cover) continue;
        for (Button* button : point->gameObject().GetComponentsInChildren<Button>()) {
            if (WhyNotUsable(*button).empty()) {
                button->Click();
                return;
            }
        }
    }
}

}  // namespace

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
    std::vector<Ref<GameObject>> others;
    if (GameStateManager* controller = GameStateManager::instance(world_)) {
        if (!TapIfUsable(controller->playButton.Get())) TapIfUsable(controller->skipButton.Get());
        if (const LevelProgress* progress = controller->currentProgressLevel.Get()) {
            // The stick is already let go (the bot never walks) and no fire is pressed from now on.
            if (GivesUp(*progress)) return;
            MoveUpWhenCleared(*progress);
            others = OtherTargets(*progress);
        }
    }
    bot_.Act(world_.frameDuration() * world_.timeScale(), others);
}

}  // namespace overmatch
