/*
 * Listeners on a fighter's gun and health count shots and deaths as they happen, while Update
 * samples health to count losses and to heal. Update works through the list that Enlist fills, so
 * a character never enlisted is neither woken nor healed.
 */
#include "FightReferee.h"

#include "campaign/GameStateManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/kit/AIFighterBrain.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/Gun.h"

namespace overmatch {

void FightReferee::Enlist(GameObject& fighter, double joinAt) {
    CharacterHealth* health = fighter.GetComponent<CharacterHealth>();
    if (!health) {
        world().log().Error("FightReferee: '{}' has no health and cannot fight", fighter.Path());
        return;
    }
    if (Gun* gun = fighter.GetComponentInChildren<Gun>(true))
        gun->onShot.AddListener(*this, [this] { ++tally_.shots; });
    health->onDeath.AddListener(*this, [this](GameObject*) { ++tally_.deaths; });
    fighters_.push_back({Ref<CharacterHealth>(health), joinAt, false, health->health});
}

void FightReferee::KeepClockRunning(GameStateManager& level) { level_ = &level; }

void FightReferee::Update() {
    const double now = world().time();
    for (Fighter& f : fighters_) {
        CharacterHealth* health = f.health.Get();
        // A fighter found dead is passed over for good unless something else revives it: the
        // referee heals only the living.
        if (!health || health->isDead()) continue;
        if (!f.joined && now >= f.joinAt) {
            if (AIFighterBrain* brain = health->GetComponent<AIFighterBrain>()) brain->SetEnabled(true);
            f.joined = true;
        }
        if (health->health < f.lastHealth) tally_.healthLost += f.lastHealth - health->health;
        if (health->health < health->maximumHealth / 2) {
            health->health = health->maximumHealth;
            ++tally_.heals;
        }
        // Taken after the heal, so the heal hides no later loss. With a maximum of 100, a fall
        // from 60 to 45 tallies 15, heals to 100 and measures the next loss from 100.
        f.lastHealth = health->health;
    }
    // A minute or more left: the countdown still ticks and shows, but never reaches zero.
    if (GameStateManager* level = level_.Get(); level && level->minutes < 1) level->minutes = 2;
}

}  // namespace overmatch
