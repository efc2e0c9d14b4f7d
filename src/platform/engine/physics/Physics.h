#pragma once
// The physics world of one World: the colliders and bodies that are enabled on active
// objects, the fixed-step simulation that moves bodies, the trigger and collision hooks, and
// ray casts. Colliders and bodies join in their OnEnable and leave in their OnDisable, so a
// step or a cast looks only at what takes part, never at every object.
//
// A step (World calls it after the FixedUpdate ticks):
//   1. bodies move in the order they joined: gravity, velocity, sweeps that stop at solids;
//   2. overlaps are found between every trigger and every other collider, and between the
//      solid colliders of bodies and every other solid collider (touching within
//      kContactOffset counts). Colliders on one object, or carried by one body, never pair;
//   3. this step's events are collected (new trigger pair: enter; still there: stay; gone:
//      exit; new solid contact: collision enter), then dispatched: on every enabled component
//      of each collider's own object, checked again before each call, so hooks may destroy,
//      deactivate or spawn anything. An object being destroyed gets no further hooks.
// A collider that leaves (disabled, its object deactivated or destroyed, its scene unloaded)
// ends its trigger pairs at once: the side still active gets OnTriggerExit with the leaving
// collider, so whatever counts the occupants of a volume stays right.
//
// Simultaneous events come in one order whatever the broadphase's layout: the colliders that
// look for partners in the order they joined, each with its partners in the order they joined,
// then the pairs that ended, by the pair's identities. Queries that return several colliders
// return them in joining order too (ray casts nearest first, ties in joining order).
//
// Queries and the pair search go through a broadphase tree of the colliders' bounds. Each
// collider's world shape is kept: recomputed before the next query or step once its object (or
// a parent) has moved, not for every query.

#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/physics/AabbTree.h"
#include "platform/engine/physics/ContactPoint.h"
#include "platform/engine/physics/RaycastHit.h"
#include "platform/engine/reflection/Id.h"
#include "platform/engine/reflection/Ref.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <vector>

namespace overmatch {

class World;
class Collider;
class PhysicsBody;
struct Collision;

class Physics {
public:
    static constexpr Vec3 kGravity{0, -9.81f, 0};
    // Solids this close count as touching, so a body resting on the ground stays in contact.
    static constexpr float kContactOffset = 0.01f;
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit Physics(World& world) : world_(world) {}
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // One fixed step of `dt` seconds of game time: bodies move, then events fire.
    void Step(double dt);

    // The nearest collider the ray enters within `maxDistance` (enabled colliders on active
    // objects only). A collider the ray starts inside is not hit. `hit` is reset on a miss.
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kUnlimited,
                 bool hitTriggers = true) const;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kUnlimited,
                 bool hitTriggers = true) const;
    // Decides whether a cast may stop at a collider (a shot passes its shooter's own). Called
    // for colliders in any order; it may not change the scene or query physics.
    using ColliderFilter = std::function<bool(const Collider&)>;
    // The nearest collider the ray enters within `maxDistance` that `accept` takes.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, bool hitTriggers,
                 const ColliderFilter& accept) const;
    // Every collider the ray enters, nearest first.
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                                       bool hitTriggers = true) const;
    // Every collider whose solid overlaps the sphere (touching is not overlapping), in the
    // order they joined. The pointers are for the caller's use now, not to keep.
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, bool hitTriggers = true) const;
    // The same colliders into `out` (emptied first) in no defined order, for a caller that puts
    // them in an order of its own and asks every frame: it can keep one vector for every call.
    void OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, bool hitTriggers = true) const;

private:
    friend class Collider;
    friend class PhysicsBody;

    struct SweepResult {
        bool blocked = false;
        float fraction = 1;  // of the requested move that was made
        Vec3 normal;         // of the surface that stopped it, towards the body
    };
    struct PairKey {
        Id a, b;  // a before b in identity order
        bool operator<(const PairKey& o) const;
        bool Has(Id id) const { return a == id || b == id; }
    };
    struct Pair {
        Ref<Collider> a, b;
        bool trigger = false;
        bool announced = false;  // its enter has been dispatched, so it is owed an exit
        std::uint64_t seenInStep = 0;
    };
    enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    // Contacts and velocity are as seen from `a`.
    struct Event {
        EventKind kind = EventKind::TriggerEnter;
        PairKey key;
        Ref<Collider> a, b;
        Vec3 relativeVelocity;
        std::vector<ContactPoint> contacts;
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(PhysicsBody& body);
    void Unregister(PhysicsBody& body);

    // The collider's object has moved: its shape is recomputed before it is next read.
    void MarkStale(Collider& collider);
    // Brings every stale shape and its place in the tree up to date.
    void Refresh() const;
    // The colliders whose bounds may overlap `box` (a superset), in joining order.
    void Candidates(const Aabb& box, std::vector<Collider*>& out) const;
    template <typename F>
    void CastThrough(const Ray& unit, float maxDistance, F&& visit) const;

    // Moves the body by up to `delta`, stopping short of the first solid it would overlap.
    // Solids it already overlaps do not stop it, so it can leave them.
    SweepResult Sweep(PhysicsBody& body, Vec3 delta);
    void FindPairs();
    void Dispatch();
    void DeliverToBoth(EventKind kind, const Ref<Collider>& a, const Ref<Collider>& b,
                       const Collision* forA = nullptr, const Collision* forB = nullptr);
    void Deliver(EventKind kind, Collider& receiver, const Ref<Collider>& other, const Collision* collision);

    World& world_;
    std::vector<Collider*> colliders_;  // in joining order
    std::vector<PhysicsBody*> bodies_;
    // The broadphase and its bookkeeping change when a const query brings it up to date.
    mutable AabbTree tree_;
    mutable std::vector<Collider*> stale_;
    mutable std::vector<Collider*> unbounded_;
    std::map<PairKey, Pair> pairs_;
    std::vector<Event> events_;  // this step's; cleared at the start of the next
    std::uint64_t stepCount_ = 0;
    bool dispatching_ = false;
};

}  // namespace overmatch
