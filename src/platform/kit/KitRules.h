#pragma once
// The game's rules for the shooter kit, installed by the game for one run of the program and
// read by the kit through world.State<KitRules>(). The kit knows nothing of the game: the
// campaign installs its rules (health by difficulty, deaths to the level's progress, the
// crosshair while a level runs), team battle installs its own (spawn protection, health for
// the match, deaths to the match). An unset hook leaves the kit's own behaviour.
//
// Each hook has one installer at a time; code that adds to a hook another system installed
// keeps the old function and calls it from the new one.

#include <functional>
#include <string>

namespace overmatch {

class CharacterHealth;
class FollowCamera;
class Gun;
struct Shot;

struct KitRules {
    // A character's health was created (its Awake, so before a spawn returns): set health,
    // maximum and regeneration here.
    std::function<void(CharacterHealth&)> onCreated;
    // A character's health became active, at its creation and each later activation:
    // spawn protection starts here (CharacterHealth::ProtectFor).
    std::function<void(CharacterHealth&)> onActivated;
    // A character died: called exactly once per death, before its onDeath event.
    std::function<void(CharacterHealth&)> onDeath;

    // Whether crosshairs are drawn now; unset: always.
    std::function<bool()> crosshairVisible;
    // The name shown over the player's character (the one with PlayerInput); unset: the
    // label's own name.
    std::function<std::string()> playerName;

    // A gun's ray has been cast and the shot is about to be delivered. The hook may change
    // the shot or set `deliverHit` false and deliver it later with Gun::DeliverHit (a bullet
    // followed by a camera hits when it arrives).
    std::function<void(Gun&, Shot&)> beforeShot;
    // A shot's ray met a collider (called for every such shot, after beforeShot and before
    // the damage, whether or not the hit is delivered now): shootable props react here.
    std::function<void(Gun&, const Shot&)> onRayHit;

    // A follow camera has placed itself for this frame (after each of its LateUpdates).
    std::function<void(FollowCamera&)> afterFollow;
};

}  // namespace overmatch
