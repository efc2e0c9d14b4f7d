/*
 * Applies one rotation step per frame, without scaling by elapsed time.
 */
#include "actors/TyreRotation.h"

#include "platform/engine/core/GameObject.h"

namespace overmatch {

void TyreRotation::Update() { transform().Rotate(rotationVector * speed); }

}  // namespace overmatch
