#pragma once
// Base of everything the world tracks by identity: scene objects and their components.
// The world registers each one in its slot table; Ref<T> reads through that table, so a
// reference to a destroyed object reads as empty instead of dangling.

#include "platform/engine/reflection/Id.h"

namespace overmatch {

class World;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    World& world() const { return *world_; }
    Id id() const { return id_; }

protected:
    Object() = default;

private:
    friend class World;
    World* world_ = nullptr;
    Id id_{};
};

// Looks an identity up in a world's slot table; null when the object is gone.
Object* ResolveObject(const World* world, Id id);

}  // namespace overmatch
