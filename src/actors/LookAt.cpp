#include "actors/LookAt.h"

namespace overmatch {

void LookAt::Update() {
    // Transform::LookAt leaves the rotation as it is for a direction of (near) zero length.
    if (const GameObject* target = lookObject.Get()) transform().LookAt(target->transform().position());
}

}  // namespace overmatch
