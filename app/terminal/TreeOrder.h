#pragma once
// The order in which the host lists objects and numbers controls: the roots of the loaded
// scenes in order, each object before its children, children in order. `visit` returns false
// to skip an object's children. Also how the host names an object or component by path.

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"

#include <string>
#include <vector>

namespace overmatch {

template <typename Visit>
void WalkInTreeOrder(GameObject& object, Visit& visit) {
    if (!visit(object)) return;
    // A copy: a visit may not change the tree, but the list must not be read while it could.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) WalkInTreeOrder(child->gameObject(), visit);
}

template <typename Visit>
void WalkInTreeOrder(World& world, Visit visit) {
    const std::vector<GameObject*> roots = world.Roots();
    for (GameObject* root : roots) {
        if (!root->IsDestroyPending()) WalkInTreeOrder(*root, visit);
    }
}

// The path of an object, or of a component's object.
inline std::string PathOf(const Object* object) {
    if (auto* o = dynamic_cast<const GameObject*>(object)) return o->Path();
    if (auto* c = dynamic_cast<const Component*>(object)) return c->gameObject().Path();
    return {};
}

}  // namespace overmatch
