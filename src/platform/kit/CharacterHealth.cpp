/*
 * Keeps a character's health, with both Hit and Kill ending in Die and refusing a character
 * already dead. Awake and OnEnable hand the component to the KitRules hooks. Protection is a
 * world-time deadline compared on demand, so nothing has to switch it off.
 */
#include "platform/kit/CharacterHealth.h"

#include "platform/engine/core/World.h"
#include "platform/kit/KitRules.h"
#include "platform/kit/PlayerInput.h"

#include <algorithm>

namespace overmatch {

bool CharacterHealth::isPlayer() const { return PlayerInput::IsPlayer(gameObject()); }

void CharacterHealth::Awake() { world().State<KitRules>().onCreated(*this); }

void CharacterHealth::OnEnable() { world().State<KitRules>().onActivated(*this); }

void CharacterHealth::Update() {
    if (dead_ || regeneration <= 0 || health >= maximumHealth) return;
    health = std::min(maximumHealth, health + regeneration * world().deltaTime());
}

void CharacterHealth::Hit(float amount) {
    // Also refuses NaN, which would leave a character that can never die.
    if (!(amount > 0) || dead_ || invulnerable || isProtected()) return;
    health -= amount;
    if (health <= 0) Die();
}

void CharacterHealth::Damage(const HitInfo& hit) { Hit(hit.damage); }

void CharacterHealth::Kill() {
    if (dead_) return;
    Die();
}

void CharacterHealth::ProtectFor(double seconds) { protectedUntil_ = world().time() + seconds; }

bool CharacterHealth::isProtected() const { return world().time() < protectedUntil_; }

// The dead state is complete before the rules and listeners are called, so one that hits or kills
// this character again is turned away and death isn't reported twice.
void CharacterHealth::Die() {
    dead_ = true;
    health = 0;
    Invoke(&CharacterHealth::RemoveBody, bodyRemovalDelay);
    world().State<KitRules>().onDeath(*this);
    onDeath.Invoke(&gameObject());
}

void CharacterHealth::RemoveBody() { gameObject().SetActive(false); }

}  // namespace overmatch
