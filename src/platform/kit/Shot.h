#pragma once
// One shot of a gun, from its muzzle along a ray, with what the ray met. A value; the
// KitRules shot hooks see it and may keep it to deliver later.

#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/physics/RaycastHit.h"
#include "platform/engine/reflection/Ref.h"

#include <optional>

namespace overmatch {

struct Shot {
    Vec3 origin;
    Vec3 direction;  // unit length
    float range = 0;
    float damage = 0;
    Ref<GameObject> shooter;        // the character that fired, or the gun's object
    std::optional<RaycastHit> hit;  // the nearest collider within range, not the shooter's
    bool deliverHit = true;         // false: a hook delivers it later (Gun::DeliverHit)
};

}  // namespace overmatch
