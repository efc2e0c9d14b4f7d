#include "menus/HideSceneObject.h"

#include "platform/engine/GameObject.h"

namespace overmatch {

void HideSceneObject::HideThis() { gameObject().SetActive(false); }

}  // namespace overmatch
