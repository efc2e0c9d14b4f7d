#pragma once
// A scene object: a name, a tag, an own active flag, a transform and an ordered list of
// components it owns. The World owns every GameObject; hold Ref<GameObject> across frames.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/ComponentPool.h"
#include "platform/engine/core/CopyPlan.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/reflection/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

class GameObject : public Object {
public:
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself, every parent active, and part of a loaded scene (templates never are).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const;
    // The path of names from the scene root, "Canvas/PausePanel/Resume".
    std::string Path() const;

    // Objects marked to survive scene loads, and templates, are in no scene.
    bool IsDetached() const { return scene_ == kDetachedScene; }
    bool IsDestroyPending() const { return destroyPending_; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        const ComponentKind& kind = KindOf<T>();
        ComponentPool& pool = Pool();
        void* slot = pool.Allocate(kind);
        T* made;
        try {
            made = ::new (slot) T(std::forward<Args>(args)...);
        } catch (...) {
            pool.Free(kind, slot);
            throw;
        }
        Adopt(ComponentPtr(made, ComponentDeleter{&pool}), kind);
        return *made;
    }
    // Adds a fresh instance of a kind known only at run time (content files, copies).
    Component* AddComponent(const ComponentKind& kind);

    // The first component of kind T or of a kind derived from it, in the order they were
    // added; components waiting to be destroyed are left out.
    template <typename T>
    T* GetComponent() const {
        const ComponentKind& kind = KindOf<T>();
        for (const auto& c : components_) {
            if (!c->destroyPending_ && c->kind_->IsA(kind, *c)) return static_cast<T*>(c.get());
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        const ComponentKind& kind = KindOf<T>();
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (!c->destroyPending_ && c->kind_->IsA(kind, *c)) out.push_back(static_cast<T*>(c.get()));
        }
        return out;
    }
    // Depth-first, this object first; inactive objects only when asked for.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !IsDetached()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children_) {
            const GameObject& o = child->gameObject();
            if (!includeInactive && !o.activeSelf_) continue;
            if (T* t = o.GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent()) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    const std::vector<ComponentPtr>& components() const { return components_; }
    // The identities of the components as they are now: walks whose hooks may add or remove
    // components go over this and resolve each one again before use.
    std::vector<Id> ComponentIds() const;

    static constexpr int kDetachedScene = -1;
    static constexpr int kPersistentScene = -2;

private:
    friend class World;
    friend class Transform;
    friend class TreeCopier;
    GameObject() : transform_(*this) {}

    void Adopt(ComponentPtr component, const ComponentKind& kind);
    ComponentPool& Pool() const;

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeSelf_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children_)
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool destroying_ = false;
    int scene_ = kDetachedScene;
    std::size_t storageIndex_ = 0;
    std::int32_t rootIndex_ = -1;  // the place among the world's roots, -1 when not one
    Transform transform_;
    std::vector<ComponentPtr> components_;
    // The plan of copies of this tree, made on its first copy while it is a root; dropped when
    // the shape of the tree changes.
    mutable std::unique_ptr<CopyPlan> copyPlan_;
};

}  // namespace overmatch
