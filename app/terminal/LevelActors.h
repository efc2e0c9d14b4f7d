#pragma once
// The shootable actors of a level as the host names and shows them: its drones and vehicles
// (ExplosiveObjects, a drone carrying its dronehealth) and its barrels and charges
// (GrenadeTrigger), each with the health it has left. Only those in play (active) and not yet
// destroyed are live; they come in tree order.

#include "platform/engine/math/Vec3.h"
#include "platform/engine/reflection/Ref.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace overmatch {

class Component;
class GameObject;
class World;

struct LevelActor {
    std::string kind;  // "drone", "vehicle" or "explosive"
    std::string name;
    std::string path;
    int health = 0;
    int maximumHealth = 0;
    Vec3 position;  // where it stands, for a map

    nlohmann::json ToJson() const;
};

// The actor an object or one of its parents is, or nothing (the component that takes its hits).
Component* ShootableActorOf(GameObject& object);
// Whether that component has been shot to pieces.
bool IsDestroyedActor(const Component& actor);
LevelActor DescribeActor(const Component& actor);
// Where a shot at it aims: the middle of its collider, as its origin may lie on the ground under it.
Vec3 ActorAimPoint(const GameObject& actor);
std::vector<LevelActor> LiveLevelActors(World& world);

}  // namespace overmatch
