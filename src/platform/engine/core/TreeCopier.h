#pragma once
// Deep copies of object trees, for templates and spawns: each object with its name, tag,
// active flag and local transform, and each of its components with its enabled flag and the
// authored fields its kind declares. References to objects or components inside the copied
// tree are pointed at the copy; references outside it are kept. The copy is detached, so none
// of its hooks has run; what is being destroyed is not copied. The shape of the tree comes
// from its copy plan; everything else is read from the source as it is now.

#include <vector>

namespace overmatch {

class Component;
class ComponentKind;
class CopyPlan;
class GameObject;
class Object;
class World;

class TreeCopier {
public:
    explicit TreeCopier(World& world) : world_(world) {}
    TreeCopier(const TreeCopier&) = delete;
    TreeCopier& operator=(const TreeCopier&) = delete;

    // `plan` must match its source tree as it is now.
    GameObject& Copy(const CopyPlan& plan);

private:
    Component* Make(GameObject& copy, const ComponentKind& kind);

    World& world_;
    // The copies by their position in the plan; kept between copies so that a copy allocates
    // only what it makes.
    std::vector<Object*> copies_;
};

}  // namespace overmatch
