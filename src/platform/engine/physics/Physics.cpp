/*
 * Runs the fixed step and keeps the tree, the pair table and the event list it works from. A step
 * integrates the bodies, searches for touching colliders, compares them with pairs_, which
 * remembers what touched before, and turns the differences into events that are dispatched once
 * the search is over. A moved collider is only marked stale; Refresh recomputes its shape before a
 * search reads it. A collider's physicsIndex_ is its position in colliders_, and both sorting and
 * lookup rely on that.
 */
#include "platform/engine/physics/Physics.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/math/EraseIndexed.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/physics/PhysicsBody.h"

#include <algorithm>

namespace overmatch {
namespace {

bool IdLess(Id x, Id y) { return x.index != y.index ? x.index < y.index : x.generation < y.generation; }

// Strict on all three axes, so boxes that merely share a face do not overlap.
bool BoundsOverlap(Vec3 minA, Vec3 maxA, Vec3 minB, Vec3 maxB) {
    return minA.x < maxB.x && maxA.x > minB.x && minA.y < maxB.y && maxA.y > minB.y && minA.z < maxB.z &&
           maxA.z > minB.z;
}

// Hooks go to objects that are live: active, and neither they nor a parent being destroyed.
bool Receives(const GameObject* o) {
    if (!o || !o->activeInHierarchy()) return false;
    for (; o; o = o->parent()) {
        if (o->IsDestroyPending()) return false;
    }
    return true;
}

}  // namespace

// Orders by a, then b. Walking pairs_ follows this order, which fixes the order in which ended
// pairs report their exits.
bool Physics::PairKey::operator<(const PairKey& o) const {
    if (!(a == o.a)) return IdLess(a, o.a);
    return IdLess(b, o.b);
}

// ---- membership ----

void Physics::Register(Collider& collider) {
    // Set before MarkStale, which ignores a collider whose index is negative.
    collider.physicsIndex_ = static_cast<std::int32_t>(colliders_.size());
    colliders_.push_back(&collider);
    // Its fields may still be set before the first query reads it.
    collider.transform().AddObserver(collider.cache_);
    MarkStale(collider);
}

void Physics::Unregister(Collider& collider) {
    if (!EraseIndexed(colliders_, collider, &Collider::physicsIndex_)) return;
    Collider::ShapeCache& cache = collider.cache_;
    collider.transform().RemoveObserver(cache);
    // The stale and unbounded flags mirror membership of their lists, so each find succeeds
    // whenever its flag is set. Change a flag and its list together.
    if (cache.stale) stale_.erase(std::find(stale_.begin(), stale_.end(), &collider));
    if (cache.unbounded) unbounded_.erase(std::find(unbounded_.begin(), unbounded_.end(), &collider));
    if (cache.leaf >= 0) tree_.Remove(cache.leaf);
    cache.stale = cache.unbounded = false;
    cache.leaf = -1;

    // Taken out of the table before any hook runs: an exit hook that removes more colliders
    // finds only their own pairs.
    std::vector<Pair> ended;
    // The whole table is scanned because the collider may be either half of a key.
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (!it->first.Has(collider.id())) {
            ++it;
            continue;
        }
        // Only a trigger pair whose enter was dispatched is owed an exit; solid pairs end
        // silently.
        if (it->second.trigger && it->second.announced) ended.push_back(it->second);
        it = pairs_.erase(it);
    }
    for (const Pair& p : ended) DeliverToBoth(EventKind::TriggerExit, p.a, p.b);
}

void Physics::Register(PhysicsBody& body) {
    body.physicsIndex_ = static_cast<std::int32_t>(bodies_.size());
    bodies_.push_back(&body);
}

void Physics::Unregister(PhysicsBody& body) { EraseIndexed(bodies_, body, &PhysicsBody::physicsIndex_); }

// ---- the broadphase ----

void Physics::MarkStale(Collider& collider) {
    // The flag keeps a collider from being listed twice, however often it moves between queries.
    if (collider.cache_.stale || collider.physicsIndex_ < 0) return;
    collider.cache_.stale = true;
    stale_.push_back(&collider);
}

void Physics::Refresh() const {
    // Computing a shape runs no hooks and moves nothing, so the list holds still.
    for (Collider* c : stale_) {
        Collider::ShapeCache& cache = c->cache_;
        cache.stale = false;
        cache.shape = c->WorldShape();
        cache.bounds = {cache.shape.BoundsMin(), cache.shape.BoundsMax()};
        // Bounds that are not finite stay out of the tree; such colliders go in unbounded_, which
        // Candidates adds to every result.
        const bool unbounded = !cache.bounds.IsFinite();
        if (unbounded != cache.unbounded) {
            if (unbounded) {
                unbounded_.push_back(c);
            } else {
                unbounded_.erase(std::find(unbounded_.begin(), unbounded_.end(), c));
            }
            cache.unbounded = unbounded;
        }
        // A leaf of -1 means the collider is not in the tree. One that becomes unbounded gives up
        // its leaf, and one that becomes finite again is inserted afresh.
        if (unbounded) {
            if (cache.leaf >= 0) tree_.Remove(cache.leaf);
            cache.leaf = -1;
        } else if (cache.leaf < 0) {
            cache.leaf = tree_.Insert(c, cache.bounds);
        } else {
            tree_.Move(cache.leaf, cache.bounds);
        }
    }
    stale_.clear();
}

void Physics::Candidates(const Aabb& box, std::vector<Collider*>& out) const {
    Refresh();
    out.clear();
    tree_.Query(box, out);
    out.insert(out.end(), unbounded_.begin(), unbounded_.end());
    // The tree's order depends on its layout; sorting by index restores joining order, and with it
    // a repeatable order of events.
    std::sort(out.begin(), out.end(),
              [](const Collider* x, const Collider* y) { return x->physicsIndex_ < y->physicsIndex_; });
}

// ---- the step ----

void Physics::Step(double dt) {
    if (dispatching_) {
        world_.log().Error(
            "Physics::Step called from a trigger or collision hook; the nested step is skipped");
        return;
    }
    // Pairs found in this step are stamped with the new count, so any pair with an older stamp has
    // ended.
    ++stepCount_;
    events_.clear();
    // Moving bodies runs no hooks, so the list stays as it is during the walk.
    for (PhysicsBody* body : bodies_) {
        // Kept from before the move, since a collision reports the speed of the impact and
        // integrating may change the velocity.
        body->stepVelocity_ = body->worldVelocity();
        body->Integrate(static_cast<float>(dt));
    }
    FindPairs();
    Dispatch();
}

void Physics::FindPairs() {
    struct Entry {
        Collider* collider;
        ColliderShape shape;
        Vec3 min, max;  // bounds grown by the contact offset
        PhysicsBody* body;
        bool moves;  // a trigger or a body's collider: it looks for partners
    };
    // The bodies have just moved, and the loop below reads the cached shapes directly.
    Refresh();
    std::vector<Entry> entries;
    entries.reserve(colliders_.size());
    const Vec3 pad{kContactOffset, kContactOffset, kContactOffset};
    for (Collider* c : colliders_) {
        const ColliderShape& s = c->cache_.shape;
        PhysicsBody* body = c->attachedBody();
        // Entries are built in the order of colliders_, so a partner's physicsIndex_ also finds
        // its entry. Two solids without bodies both have moves false and are never tested against
        // each other.
        entries.push_back({c, s, s.BoundsMin() - pad, s.BoundsMax() + pad, body, c->isTrigger || body});
    }

    auto found = [&](const Entry& x, const Entry& y, bool trigger) {
        // Either collider may be the one searching, so the ids are put in order to give a pair the
        // same key in every step.
        bool xFirst = IdLess(x.collider->id(), y.collider->id());
        const Entry& a = xFirst ? x : y;
        const Entry& b = xFirst ? y : x;
        PairKey key{a.collider->id(), b.collider->id()};
        auto it = pairs_.find(key);
        if (it != pairs_.end() && it->second.trigger != trigger) {
            // The collider changed between trigger and solid: one contact ends, another begins.
            if (it->second.trigger && it->second.announced) {
                events_.push_back({EventKind::TriggerExit, key, it->second.a, it->second.b, {}, {}});
            }
            pairs_.erase(it);
            it = pairs_.end();
        }
        if (it != pairs_.end()) {
            it->second.seenInStep = stepCount_;
            if (trigger) events_.push_back({EventKind::TriggerStay, key, it->second.a, it->second.b, {}, {}});
            return;
        }
        // Starts unannounced: the enter is only queued here, and Dispatch marks the pair when its
        // turn comes.
        Pair p{a.collider, b.collider, trigger, false, stepCount_};
        pairs_.emplace(key, p);
        if (trigger) {
            events_.push_back({EventKind::TriggerEnter, key, p.a, p.b, {}, {}});
            return;
        }
        Vec3 va = a.body ? a.body->stepVelocity_ : Vec3{};
        Vec3 vb = b.body ? b.body->stepVelocity_ : Vec3{};
        std::vector<ContactPoint> contacts = a.shape.Inflated(kContactOffset).Contacts(b.shape);
        // Undoes the inflation. With a real gap of 0.004, the shape grown by 0.01 overlaps by
        // 0.006, and -0.006 + 0.01 gives back 0.004.
        for (ContactPoint& cp : contacts) cp.separation += kContactOffset;
        events_.push_back({EventKind::CollisionEnter, key, p.a, p.b, vb - va, std::move(contacts)});
    };

    std::vector<Collider*> near;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& x = entries[i];
        if (!x.moves) continue;
        // Partners' bounds are grown by the offset too: twice it reaches every one that counts.
        Candidates(Aabb{x.min, x.max}.Grown(kContactOffset), near);
        for (const Collider* partner : near) {
            const auto j = static_cast<std::size_t>(partner->physicsIndex_);
            const Entry& y = entries[j];
            // A pair of two that both look for partners is tested once, by the earlier.
            if (j == i || (y.moves && j < i)) continue;
            if (&x.collider->gameObject() == &y.collider->gameObject()) continue;
            // The null check matters: without it, two colliders that have no body would count as
            // carried by the same one.
            if (x.body && x.body == y.body) continue;
            if (!BoundsOverlap(x.min, x.max, y.min, y.max)) continue;
            bool trigger = x.collider->isTrigger || y.collider->isTrigger;
            // Triggers need a true overlap, while solids also count when they are within the
            // contact offset.
            if (trigger ? x.shape.Overlaps(y.shape) : x.shape.Inflated(kContactOffset).Overlaps(y.shape)) {
                found(x, y, trigger);
            }
        }
    }

    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.seenInStep == stepCount_) {
            ++it;
            continue;
        }
        if (it->second.trigger && it->second.announced) {
            events_.push_back({EventKind::TriggerExit, it->first, it->second.a, it->second.b, {}, {}});
        }
        it = pairs_.erase(it);
    }
}

void Physics::Dispatch() {
    // Makes Step refuse a call from a hook, which would otherwise clear events_ during this walk.
    dispatching_ = true;
    // Hooks never add to this step's events, so the list is stable while it is walked.
    for (const Event& e : events_) {
        // Looked up afresh for each event, because an earlier hook may have unregistered a
        // collider and erased its pairs.
        auto it = pairs_.find(e.key);
        Pair* pair = it == pairs_.end() ? nullptr : &it->second;
        switch (e.kind) {
            case EventKind::TriggerEnter:
                // A pair ended by a hook before its turn is dropped unannounced.
                if (!pair) break;
                // Marked before delivery, so a hook that removes one of the colliders finds the
                // exit owed. Hooks may erase the pair, so it must not be read after delivery.
                pair->announced = true;
                DeliverToBoth(e.kind, e.a, e.b);
                break;
            case EventKind::TriggerStay:
                if (pair && pair->announced) DeliverToBoth(e.kind, e.a, e.b);
                break;
            case EventKind::TriggerExit:
                // Needs no pair: the table gave it up when the exit was queued, so Unregister
                // cannot queue a second one from it.
                DeliverToBoth(e.kind, e.a, e.b);
                break;
            case EventKind::CollisionEnter: {
                if (!pair) break;
                Collider* a = e.a.Get();
                Collider* b = e.b.Get();
                if (!a || !b) break;
                Collision forA{e.b, Ref<GameObject>(b->gameObject()), e.relativeVelocity, e.contacts};
                Collision forB{e.a, Ref<GameObject>(a->gameObject()), -e.relativeVelocity, e.contacts};
                // Each side sees the other as the source: the velocity and the normals flip, while
                // points and separations stay the same. If a falls at 5 onto a still b, a is told
                // +5 upwards and b is told -5.
                for (ContactPoint& cp : forB.contacts) cp.normal = -cp.normal;
                DeliverToBoth(e.kind, e.a, e.b, &forA, &forB);
                break;
            }
        }
    }
    dispatching_ = false;
}

void Physics::DeliverToBoth(EventKind kind, const Ref<Collider>& a, const Ref<Collider>& b,
                            const Collision* forA, const Collision* forB) {
    if (Collider* receiver = a.Get()) Deliver(kind, *receiver, b, forA);
    // Resolved only after a's hooks have run, since they may have destroyed b.
    if (Collider* receiver = b.Get()) Deliver(kind, *receiver, a, forB);
}

// Resolves the components by id one at a time and repeats the checks before each call, because the
// previous hook may have changed anything. A receiver that is no longer live or a vanished partner
// ends the delivery; a missing or disabled component is only skipped.
void Physics::Deliver(EventKind kind, Collider& receiver, const Ref<Collider>& other,
                      const Collision* collision) {
    Ref<GameObject> object(receiver.gameObject());
    for (Id id : object->ComponentIds()) {
        if (!Receives(object.Get())) return;
        Collider* o = other.Get();
        if (!o) return;
        Component* c = world_.ResolveComponent(id);
        if (!c || !c->isActiveAndEnabled()) continue;
        switch (kind) {
            case EventKind::TriggerEnter:
                c->OnTriggerEnter(*o);
                break;
            case EventKind::TriggerStay:
                c->OnTriggerStay(*o);
                break;
            case EventKind::TriggerExit:
                c->OnTriggerExit(*o);
                break;
            case EventKind::CollisionEnter:
                // Non-null here: Dispatch passes both collisions for this kind, and only the
                // trigger kinds leave them null.
                c->OnCollisionEnter(*collision);
                break;
        }
    }
}

}  // namespace overmatch
