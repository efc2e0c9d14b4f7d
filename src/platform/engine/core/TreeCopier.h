#pragma once
// Deep copies of object trees, for templates and spawns: each object with its name, tag,
// active flag and local transform, and each of its components with its enabled flag and the
// authored fields its kind declares. References to objects or components inside the copied
// tree are pointed at the copy; references outside it are kept. The copy is detached, so none
// of its hooks has run; what is being destroyed is not copied.

#include "platform/engine/reflection/CopyMap.h"

#include <vector>

namespace overmatch {

class Component;
class GameObject;
class World;

class TreeCopier {
public:
    explicit TreeCopier(World& world) : world_(world) {}

    GameObject& Copy(const GameObject& original);

private:
    GameObject& CopyObject(const GameObject& source, GameObject* parent);

    World& world_;
    CopyMap map_;
    std::vector<Component*> copied_;
};

}  // namespace overmatch
