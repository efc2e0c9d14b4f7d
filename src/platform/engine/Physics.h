#pragma once
// Minimal physics: colliders, bodies, trigger and collision events, ray casts.

namespace overmatch {

class World;

class Physics {
public:
    explicit Physics(World& world) : world_(world) {}
    // One fixed step of `dt` seconds of game time: bodies move, then events fire.
    void Step(double dt);

private:
    World& world_;
};

}  // namespace overmatch
