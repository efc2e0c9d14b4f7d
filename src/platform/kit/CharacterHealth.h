#pragma once
// A character's health: hits, regeneration per second of game time (never above the
// maximum), death reported exactly once, and the body deactivated a while after death.
// The game's rules (KitRules) set the numbers at creation and hear every death; scenes bind
// the onDeath event. Depends on the engine and KitRules only.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/events/Event.h"
#include "platform/kit/HitInfo.h"

#include <string_view>

namespace overmatch {

class CharacterHealth : public Component {
public:
    static constexpr std::string_view kKindName = "CharacterHealth";

    float health = 100;
    float maximumHealth = 100;
    float regeneration = 0;      // health points per second of game time
    bool invulnerable = false;   // takes no hits while set
    float bodyRemovalDelay = 5;  // seconds from death to the body's deactivation
    Event<GameObject*> onDeath;  // the dead character's object

    bool isDead() const { return dead_; }
    // The character carries the player's input: it is the player's character.
    bool isPlayer() const;

    // Takes `amount` off the health. Ignored when dead, invulnerable, protected, or when the
    // amount is not a positive number. Reaching zero kills.
    void Hit(float amount);
    void Damage(const HitInfo& hit);
    // A lethal hit, whatever is left (designers' and scripts' kill); ignores protection.
    void Kill();

    // No hits are taken for `seconds` of game time from now (spawn protection).
    void ProtectFor(double seconds);
    bool isProtected() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static void Reflect(Reflector<CharacterHealth>& r) {
        r.Field("health", &CharacterHealth::health)
            .Field("maximumHealth", &CharacterHealth::maximumHealth)
            .Field("regeneration", &CharacterHealth::regeneration)
            .Field("invulnerable", &CharacterHealth::invulnerable)
            .Field("bodyRemovalDelay", &CharacterHealth::bodyRemovalDelay)
            .Field("onDeath", &CharacterHealth::onDeath)
            .Handler("Hit", &CharacterHealth::Hit)
            .Handler("Kill", &CharacterHealth::Kill);
    }

private:
    void Die();
    void RemoveBody();

    bool dead_ = false;
    double protectedUntil_ = -1;
};

}  // namespace overmatch
