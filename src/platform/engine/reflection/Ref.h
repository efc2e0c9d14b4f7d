#pragma once
// A safe, non-owning reference to an engine object or component. It holds the world and the
// target's generational identity; once the target is destroyed every read returns null.
// Copying a reference is cheap; keep references, never raw pointers, across frames.

#include "platform/engine/reflection/Object.h"

#include <cstddef>
#include <type_traits>

namespace overmatch {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            world_ = &static_cast<const Object*>(target)->world();
            id_ = static_cast<const Object*>(target)->id();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Ref(const Ref<U>& other)
        : world_(other.world()), id_(other.id()) {}

    T* Get() const { return world_ ? static_cast<T*>(ResolveObject(world_, id_)) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsValid() const { return Get() != nullptr; }

    // True when the reference names no object at all (as opposed to one that was destroyed).
    bool IsUnset() const { return id_.IsEmpty(); }
    void Reset() { *this = Ref{}; }

    Id id() const { return id_; }
    World* world() const { return world_; }

    // The target as another kind, or an empty reference when it is not one.
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    bool operator==(const Ref& o) const { return id_ == o.id_ && world_ == o.world_; }

private:
    World* world_ = nullptr;
    Id id_{};
};

}  // namespace overmatch
