/*
 * Checks the actors of a scene before it is played and reports what would keep them from working.
 * ActorSceneRules pairs each actor type with one check, and a check receives the component and the
 * scene that collects its errors and warnings. The three bullet users share CheckFlyingBullet,
 * while the barrel and vehicle checks mirror how OnRayHit in ActorRules.cpp finds its targets.
 */
#include "actors/ActorSceneRules.h"

#include "actors/Drone.h"
#include "actors/ExplosiveObjects.h"
#include "actors/GrenadeTrigger.h"
#include "actors/Monster.h"
#include "actors/shoot.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace overmatch {
namespace {

// Every projectile flies and meets its target by its body, whether launched or only spawned.
void CheckFlyingBullet(const Component& launcher, const TemplateRef& bullet, const std::string& field,
                       const CheckedScene& scene,
                       std::string_view missing = "names no bullet template to launch") {
    // The name is looked up in the launcher's own world. No result reports `missing` and ends
    // there, so the body test has a template to look at.
    const GameObject* original = bullet.Resolve(launcher.world());
    if (!original) {
        scene.Error(launcher.gameObject(), field, std::string(missing));
    } else if (!original->GetComponent<Rigidbody>()) {
        scene.Error(launcher.gameObject(), field,
                    fmt::format("the bullet template '{}' has no Rigidbody: its copies would not fly",
                                bullet.name()));
    }
}

void CheckDrone(const Drone& drone, const CheckedScene& scene) {
    CheckFlyingBullet(drone, drone.bullet, "Drone.bullet", scene);
}

void CheckShoot(const shoot& launcher, const CheckedScene& scene) {
    CheckFlyingBullet(launcher, launcher.bullet, "shoot.bullet", scene);
}

void CheckMonster(const Monster& monster, const CheckedScene& scene) {
    // The template must have a Rigidbody here as well; only the wording for a missing template
    // differs, as a monster spawns its bullet.
    CheckFlyingBullet(monster, monster.bullet, "Monster.bullet", scene, "names no bullet template to spawn");
}

void CheckGrenadeTrigger(const GrenadeTrigger& trigger, const CheckedScene& scene) {
    const GameObject& object = trigger.gameObject();
    // No return after this error: the grenade is still checked, so one run reports both problems.
    if (!object.GetComponent<Collider>()) {
        scene.Error(object, "GrenadeTrigger",
                    "a barrel or charge needs a collider on its own object: a shot meets it only there");
    }
    const Grenade* grenade = trigger.grenade.Get();
    if (!grenade) {
        // Objects are compared by address, so a grenade on a child of the barrel is refused too,
        // even if it has the same name.
        scene.Error(object, "GrenadeTrigger.grenade", "names no grenade to set off");
    } else if (&grenade->gameObject() != &object) {
        scene.Error(object, "GrenadeTrigger.grenade",
                    fmt::format("the grenade is on '{}': it belongs on the collider's own object",
                                grenade->gameObject().Path()));
    }
}

void CheckExplosiveObjects(const ExplosiveObjects& vehicle, const CheckedScene& scene) {
    const GameObject& object = vehicle.gameObject();
    // OnRayHit climbs from the struck collider's object to the vehicle, so a collider on the
    // vehicle or anywhere below it will do.
    if (!object.GetComponentInChildren<Collider>(true))
        scene.Error(object, "ExplosiveObjects",
                    "a vehicle needs a collider in its tree: no shot could meet it");
    // Only a warning, while a GrenadeTrigger without a grenade is an error: a vehicle still has
    // something to do when hit.
    if (!vehicle.grenade)
        scene.Warning(object, "ExplosiveObjects.grenade",
                      "names no grenade: the vehicle goes up without a blast");
}

}  // namespace

// The checks are local to this file, so one that is not listed here never runs.
std::vector<SceneRule> ActorSceneRules() {
    return {SceneRule::For<Drone>(CheckDrone), SceneRule::For<shoot>(CheckShoot),
            SceneRule::For<Monster>(CheckMonster), SceneRule::For<GrenadeTrigger>(CheckGrenadeTrigger),
            SceneRule::For<ExplosiveObjects>(CheckExplosiveObjects)};
}

}  // namespace overmatch
