#pragma once
// Position and rotation of a GameObject, relative to its parent, with the parent and the
// ordered children. World-space accessors walk the parent chain. Observers hear of every
// change of the world pose, a parent's included.

#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace overmatch {

class GameObject;
class TransformObserver;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat r);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat r);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }

    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(Vec3 eulerDegrees) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDegrees)); }
    void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const;
    // Keeps the world pose by default, as a designer dragging an object in a tree expects.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names below this one ("Panel/Button").
    Transform* Find(std::string_view path) const;
    std::size_t GetSiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;

    // Told of each change of this transform's world pose until removed; removed before it ends.
    void AddObserver(TransformObserver& observer);
    void RemoveObserver(TransformObserver& observer);

private:
    friend class GameObject;
    friend class World;
    friend class TreeCopier;

    // This transform and every one below it have a new world pose.
    void Changed();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::One();
    std::vector<TransformObserver*> observers_;
};

}  // namespace overmatch
