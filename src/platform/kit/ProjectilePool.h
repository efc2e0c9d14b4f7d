#pragma once
// The copies of projectile templates that guns reuse, program-run state of the kit
// (world.State<ProjectilePool>()): a copy is free while it is inactive. Copies belong to the
// scene they were made in and end with it; the pool then forgets them.

#include "platform/engine/reflection/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace overmatch {

class GameObject;
class Projectile;
class World;
struct Shot;

struct ProjectilePool {
    std::map<std::string, std::vector<Ref<GameObject>>, std::less<>> copies;  // by template name

    // A free copy of the template, else a new one, made ready for `shot` (Projectile::Prepare)
    // before it is active; null, logged, when the template has no Projectile.
    Projectile* Take(World& world, const GameObject& original, const Shot& shot);
};

}  // namespace overmatch
