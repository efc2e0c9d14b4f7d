#pragma once
// The game's rules for the shooter kit, added by the game for one run of the program and read
// by the kit through world.State<KitRules>(). The kit knows nothing of the game: the campaign
// adds its rules (health by difficulty, deaths to the level's progress, the crosshair while a
// level runs), team battle adds its own (spawn protection, health for the match, deaths to the
// match) beside them. A hook without rules leaves the kit's own behaviour.
//
// Every hook takes any number of rules (KitHook): each rule decides for itself whether the
// profile's play mode is its own. Rules run in the order they were added, so a later rule's
// change to a health or a shot comes after an earlier one's; of the rules that answer a
// question, the last one added that answers decides.

#include "platform/kit/KitHook.h"

#include <optional>
#include <string>

namespace overmatch {

class CharacterHealth;
class FollowCamera;
class Gun;
class Projectile;
struct Shot;

struct KitRules {
    // A character's health was created (its Awake, so before a spawn returns): set health,
    // maximum and regeneration here.
    KitHook<void(CharacterHealth&)> onCreated;
    // A character's health became active, at its creation and each later activation:
    // spawn protection starts here (CharacterHealth::ProtectFor).
    KitHook<void(CharacterHealth&)> onActivated;
    // A character died: called exactly once per death, before its onDeath event.
    KitHook<void(CharacterHealth&)> onDeath;

    // Whether crosshairs are drawn now; no answer: always.
    KitHook<std::optional<bool>()> crosshairVisible;
    // The name shown over the player's character (the one with PlayerInput); no answer: the
    // label's own name.
    KitHook<std::optional<std::string>()> playerName;

    // A gun's ray has been cast and the shot is about to be delivered. A rule may change the
    // shot or set `deliverHit` false and deliver it later with Gun::DeliverHit (a bullet
    // followed by a camera hits when it arrives).
    KitHook<void(Gun&, Shot&)> beforeShot;
    // A shot's ray met a collider (called for every such shot, after beforeShot and before
    // the damage, whether or not the hit is delivered now): shootable props react here.
    KitHook<void(Gun&, const Shot&)> onRayHit;

    // A gun took a projectile for its shot (after onRayHit, before the damage). A rule may set
    // the shot's `deliverHit` false: the projectile then carries the hit to its arrival.
    KitHook<void(Gun&, Shot&, Projectile&)> projectileTaken;
    // A projectile told to stay at its target (Projectile::ShouldDestroy) has arrived there.
    KitHook<void(Projectile&)> projectileHeld;

    // A follow camera has placed itself for this frame (after each of its LateUpdates).
    KitHook<void(FollowCamera&)> afterFollow;
};

}  // namespace overmatch
