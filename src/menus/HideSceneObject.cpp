/*
 * Switches off its own game object when the handler runs.
 */
#include "menus/HideSceneObject.h"

#include "platform/engine/core/GameObject.h"

namespace overmatch {

void HideSceneObject::HideThis() { gameObject().SetActive(false); }

}  // namespace overmatch
