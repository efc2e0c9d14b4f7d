/*
 * Treats the level's drones, vehicles and explosives alike, though two unrelated components hold
 * their state. ShootableActorOf finds the component a shot at an object counts for, and the other
 * functions tell by dynamic_cast which of the two they were given. A further kind of actor would
 * have to be added to each of these.
 */
#include "terminal/LevelActors.h"

#include "actors/ExplosiveObjects.h"
#include "actors/GrenadeTrigger.h"
#include "actors/dronehealth.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"
#include "terminal/TreeOrder.h"

#include <algorithm>

namespace overmatch {

nlohmann::json LevelActor::ToJson() const {
    return {
        {"kind", kind}, {"name", name}, {"path", path}, {"health", health}, {"maximumHealth", maximumHealth}};
}

Component* ShootableActorOf(GameObject& object) {
    // As a shot counts: a barrel by its own collider, a vehicle by any of its tree.
    if (auto* charge = object.GetComponent<GrenadeTrigger>()) return charge;
    // A vehicle anywhere above wins over an explosive on a parent; only after that are the parents
    // searched for one.
    if (auto* vehicle = object.GetComponentInParent<ExplosiveObjects>()) return vehicle;
    for (GameObject* o = &object; o; o = o->parent()) {
        if (auto* charge = o->GetComponent<GrenadeTrigger>()) return charge;
    }
    return nullptr;
}

bool IsDestroyedActor(const Component& actor) {
    if (const auto* vehicle = dynamic_cast<const ExplosiveObjects*>(&actor)) return vehicle->destroyed;
    if (const auto* charge = dynamic_cast<const GrenadeTrigger*>(&actor)) return charge->destroyed;
    // Any other component counts as destroyed, so that it is not taken for something to shoot at.
    return true;
}

LevelActor DescribeActor(const Component& actor) {
    LevelActor a;
    a.name = actor.gameObject().name();
    a.path = actor.gameObject().Path();
    a.position = actor.gameObject().transform().position();
    if (const auto* vehicle = dynamic_cast<const ExplosiveObjects*>(&actor)) {
        a.kind = actor.GetComponent<dronehealth>() ? "drone" : "vehicle";
        // Health may drop below 0 with the last hit; the report shows 0.
        a.health = std::max(0, vehicle->currentHealth);
        a.maximumHealth = vehicle->health;
    } else if (const auto* charge = dynamic_cast<const GrenadeTrigger*>(&actor)) {
        a.kind = "explosive";
        a.health = std::max(0, charge->currentHealth);
        a.maximumHealth = charge->health;
    }
    return a;
}

Vec3 ActorAimPoint(const GameObject& actor) {
    // The collider's centre is in its own local space and has to be brought into the world.
    // Without a collider the object's position serves.
    const Collider* body = actor.GetComponentInChildren<Collider>();
    return body ? body->transform().TransformPoint(body->center) : actor.transform().position();
}

std::vector<LevelActor> LiveLevelActors(World& world) {
    std::vector<LevelActor> found;
    WalkInTreeOrder(world, [&](GameObject& object) {
        // What lies below an inactive object is inactive in the hierarchy too, so nothing there
        // could be listed.
        if (!object.activeInHierarchy()) return false;
        for (const Component* actor :
             {static_cast<const Component*>(object.GetComponent<ExplosiveObjects>()),
              static_cast<const Component*>(object.GetComponent<GrenadeTrigger>())}) {
            if (actor && actor->isActiveAndEnabled() && !IsDestroyedActor(*actor))
                found.push_back(DescribeActor(*actor));
        }
        return true;
    });
    return found;
}

}  // namespace overmatch
