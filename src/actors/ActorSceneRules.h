#pragma once
// The rules `content check` puts on the level actors of every scene:
//   - Drone, shoot: the bullet they launch is a template with a Rigidbody (its copies fly by
//     their body's velocity);
//   - Monster: it names a bullet template;
//   - GrenadeTrigger: a collider and its grenade on its own object, which is where a shot
//     meets a barrel;
//   - ExplosiveObjects: a collider somewhere in the vehicle's tree, and a grenade to set off.

#include "platform/engine/content/ContentPack.h"

#include <vector>

namespace overmatch {

std::vector<SceneRule> ActorSceneRules();

}  // namespace overmatch
