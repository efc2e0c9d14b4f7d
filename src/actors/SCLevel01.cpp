/*
 * Turns its object towards the target chosen by index, a share of the remaining angle per frame,
 * and leaves the rotation alone when the index, target or direction gives nothing to face.
 */
#include "actors/SCLevel01.h"

#include "platform/engine/core/World.h"
#include "platform/engine/math/Quat.h"

namespace overmatch {
namespace {

// A target closer than this gives no direction worth turning to.
constexpr float kShortestLook = 1e-4f;

}  // namespace

void SCLevel01::Start() { index = 0; }

void SCLevel01::Update() {
    if (index < 0 || static_cast<std::size_t>(index) >= lookAtObjects.size()) return;
    const GameObject* target = lookAtObjects[static_cast<std::size_t>(index)].Get();
    if (!target) return;
    Transform& self = transform();
    const Vec3 look = target->transform().position() - self.position();
    if (look.Length() < kShortestLook) return;
    // At speed 10 a 0.02 s frame gives 0.2, so 90 degrees left become 72, then 57.6.
    const float fraction = static_cast<float>(world().deltaTime()) * speed;
    self.SetRotation(Quat::Slerp(self.rotation(), Quat::LookRotation(look), fraction));
}

void SCLevel01::NextObject(int x) {
    if (x < 0 || static_cast<std::size_t>(x) >= lookAtObjects.size()) {
        world().log().Warning(
            "SCLevel01 on '{}': no target {} among {}; it turns no more until another is "
            "chosen",
            gameObject().Path(), x, lookAtObjects.size());
    }
    // Stored even when out of range; Update's own check then keeps the object still.
    index = x;
}

}  // namespace overmatch
