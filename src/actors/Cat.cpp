/*
 * Looks the body up once in Start and zeroes its velocity in every FixedUpdate; without a body it
 * warns and then does nothing.
 */
#include "actors/Cat.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"

namespace overmatch {

void Cat::Start() {
    body_ = GetComponent<Rigidbody>();
    if (!body_) world().log().Warning("Cat on '{}' has no Rigidbody to hold", gameObject().Path());
}

void Cat::FixedUpdate() {
    if (Rigidbody* body = body_.Get()) body->velocity = Vec3{};
}

}  // namespace overmatch
