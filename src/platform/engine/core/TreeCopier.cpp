#include "platform/engine/core/TreeCopier.h"

#include "platform/engine/core/World.h"

namespace overmatch {

GameObject& TreeCopier::Copy(const GameObject& original) {
    GameObject& copy = CopyObject(original, nullptr);
    // Remapped only once the whole tree exists: a reference may lead to a later sibling.
    for (Component* made : copied_) {
        for (const FieldInfo& f : made->kind().fields) {
            if (f.remap) f.remap(static_cast<Object*>(made), map_);
        }
    }
    return copy;
}

GameObject& TreeCopier::CopyObject(const GameObject& source, GameObject* parent) {
    GameObject& copy = world_.CreateDetached(source.name(), parent);
    copy.SetTag(source.tag());
    copy.SetActive(source.activeSelf());
    Transform& t = copy.transform();
    t.SetLocalPosition(source.transform().localPosition());
    t.SetLocalRotation(source.transform().localRotation());
    t.SetLocalScale(source.transform().localScale());
    map_.Add(&source, &copy);
    for (const auto& c : source.components()) {
        if (c->destroyPending_) continue;
        Component* made = copy.AddComponent(c->kind());
        if (!made) continue;
        made->SetEnabled(c->enabled());
        for (const FieldInfo& f : c->kind().fields) {
            if (f.copy) f.copy(static_cast<const Object*>(c.get()), static_cast<Object*>(made));
        }
        map_.Add(c.get(), made);
        copied_.push_back(made);
    }
    for (const Transform* child : source.transform().children()) {
        if (!child->gameObject().IsDestroyPending()) CopyObject(child->gameObject(), &copy);
    }
    return copy;
}

}  // namespace overmatch
