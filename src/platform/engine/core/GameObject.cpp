/*
 * Implements the parts of a scene object that need its world: activation, walks up the parents,
 * and adding components. Both ways of adding a component end in Adopt, which links, stores and
 * registers it, then wakes it if the object is active.
 */
#include "platform/engine/core/GameObject.h"

#include "platform/engine/core/World.h"

namespace overmatch {

void GameObject::SetActive(bool value) { world().SetActive(*this, value); }

GameObject* GameObject::parent() const {
    return transform_.parent_ ? &transform_.parent_->gameObject() : nullptr;
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* p = parent(); p; p = p->parent()) path = p->name_ + "/" + path;
    return path;
}

std::vector<Id> GameObject::ComponentIds() const {
    std::vector<Id> ids;
    ids.reserve(components_.size());
    for (const auto& c : components_) ids.push_back(c->id());
    return ids;
}

ComponentPool& GameObject::Pool() const { return world().components_; }

Component* GameObject::AddComponent(const ComponentKind& kind) {
    if (!kind.construct) {
        world().log().Error("component kind '{}' cannot be created by name", kind.name);
        return nullptr;
    }
    ComponentPool& pool = Pool();
    Component* made = kind.construct(pool.Allocate(kind));
    Adopt(ComponentPtr(made, ComponentDeleter{&pool}), kind);
    return made;
}

void GameObject::Adopt(ComponentPtr component, const ComponentKind& kind) {
    Component& c = *component;
    // The component's constructor has already run, so these links are first available to it from
    // here on.
    c.gameObject_ = this;
    c.kind_ = &kind;
    components_.push_back(std::move(component));
    World& w = world();
    w.DropCopyPlans(*this);
    w.Register(c);
    // Added to a live, active object: it wakes and enables at once.
    if (activeInHierarchy_) {
        w.WakeComponent(c);
        // Waking can change what was tested before it, so the state is read again; live_ keeps a
        // component that is already enabled from being enabled twice.
        if (activeInHierarchy_ && c.enabled_ && !c.live_ && !c.destroyPending_) w.EnableComponent(c);
    }
}

}  // namespace overmatch
