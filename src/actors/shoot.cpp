/*
 * Polls the button every frame; Fire is also a handler, callable without the button.
 */
#include "actors/shoot.h"

#include "actors/Launch.h"
#include "platform/engine/core/World.h"

namespace overmatch {

void shoot::Update() {
    if (world().input().GetButtonDown("Fire1")) Fire();
}

void shoot::Fire() { Launch(*this, bullet, bulletSpeed); }

}  // namespace overmatch
