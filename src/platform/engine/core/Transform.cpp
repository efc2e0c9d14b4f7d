/*
 * Stores a pose relative to the parent and works out the world pose on each read by recursing up
 * the parents, with nothing cached. World setters convert their value into the parent's space and
 * go through the local setters, which store first and then call Changed, so observers across the
 * subtree hear of it. Reparenting is handed to the world.
 */
#include "platform/engine/core/Transform.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/TransformObserver.h"
#include "platform/engine/core/World.h"

#include <algorithm>

namespace overmatch {

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Changed();
}

void Transform::SetLocalRotation(Quat r) {
    localRotation_ = r;
    Changed();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Changed();
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quat r) { SetLocalRotation(parent_ ? parent_->rotation().Inverse() * r : r); }

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
    Vec3 dir = worldTarget - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is left
    // alone.
    if (dir.SquaredLength() > 1e-12f) SetRotation(Quat::LookRotation(dir, up));
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotation, then offset: with scale 2, no rotation and position x = 1, local x = 3
    // gives 7 in the parent.
    Vec3 scaled = local.Scaled(localScale_);
    Vec3 inParent = localRotation_ * scaled + localPosition_;
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes the steps of TransformPoint in reverse, outermost ancestor first.
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 unrotated = localRotation_.Inverse() * (inParent - localPosition_);
    // An axis scaled to 0 cannot be inverted and yields 0 instead of an infinity or NaN.
    auto safe = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {safe(unrotated.x, localScale_.x), safe(unrotated.y, localScale_.y),
            safe(unrotated.z, localScale_.z)};
}

Transform* Transform::parent() const { return parent_; }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    owner_->world().Reparent(*owner_, newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

Transform* Transform::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_->IsDestroyPending() || child->owner_->name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // A failed search below one match moves on to the next sibling of the same name.
        if (Transform* t = child->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

std::size_t Transform::GetSiblingIndex() const {
    // A root reports 0, just as a first child does.
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::AddObserver(TransformObserver& observer) { observers_.push_back(&observer); }

void Transform::RemoveObserver(TransformObserver& observer) {
    auto it = std::find(observers_.begin(), observers_.end(), &observer);
    if (it != observers_.end()) observers_.erase(it);
}

void Transform::Changed() {
    // An observer must not add or remove observers of this transform here, as that would
    // invalidate the loop.
    for (TransformObserver* o : observers_) o->OnTransformChanged();
    for (Transform* child : children_) child->Changed();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace overmatch
