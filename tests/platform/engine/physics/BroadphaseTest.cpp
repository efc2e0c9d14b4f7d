// The broadphase against a search of every collider, on seeded random scenes that move, switch
// colliders off and on and destroy them between steps: the same ray hits, the same overlaps and
// the same trigger and collision hooks in the same order.

#include "PhysicsProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace overmatch {
namespace {

// Orders by index first and by generation when the indices match, so ids that share an index still
// differ. Pair keys and the order of hook delivery both rest on this.
bool IdLess(Id x, Id y) { return x.index != y.index ? x.index < y.index : x.generation < y.generation; }

// What the physics world should do, worked out the slow way: every collider against every other,
// each shape computed afresh. `joined` is the physics world's list, in joining order.
class BruteForce {
public:
    // A collider switched back on goes to the end, which changes its place in overlap results and
    // among hits at equal distance.
    std::vector<Collider*> joined;

    void Join(Collider& c) { joined.push_back(&c); }
    // Leaving ends the collider's trigger pairs with exits, by the pair's identities.
    void Leave(Collider& c, test::Journal& expected) {
        // The collider must be in the list, since the result of find goes to erase unchecked.
        // Callers therefore leave only with colliders that are enabled and joined.
        joined.erase(std::find(joined.begin(), joined.end(), &c));
        for (auto it = pairs_.begin(); it != pairs_.end();) {
            if (it->second.a != &c && it->second.b != &c) {
                ++it;
                continue;
            }
            // Only trigger pairs report an exit; a solid pair is dropped silently.
            if (it->second.trigger) DeliverToBoth("Exit", it->second.a, it->second.b, expected);
            it = pairs_.erase(it);
        }
    }

    // Works in phases: take every shape, search the pairs, end the pairs not found again, then
    // deliver. Events are queued during the search, so Enter, Stay and Collision come in discovery
    // order and the exits of parted pairs follow them.
    void Step(test::Journal& expected) {
        ++step_;
        struct Entry {
            Collider* c;
            ColliderShape shape;
            Vec3 min, max;
            PhysicsBody* body;
            bool moves;
        };
        std::vector<Entry> entries;
        const Vec3 pad{Physics::kContactOffset, Physics::kContactOffset, Physics::kContactOffset};
        for (Collider* c : joined) {
            ColliderShape s = c->WorldShape();
            PhysicsBody* body = c->attachedBody();
            // A collider moves if it is a trigger or has a body. Two that do neither are never
            // tested against each other.
            entries.push_back({c, s, s.BoundsMin() - pad, s.BoundsMax() + pad, body, c->isTrigger || body});
        }
        std::vector<std::pair<std::string, Key>> events;
        auto found = [&](Collider* x, Collider* y, bool trigger) {
            Key key = IdLess(x->id(), y->id()) ? Key{x->id(), y->id()} : Key{y->id(), x->id()};
            auto it = pairs_.find(key);
            // A pair that changed between trigger and solid ends as its old kind and begins again
            // as the new one, with an Exit first if it was a trigger.
            if (it != pairs_.end() && it->second.trigger != trigger) {
                if (it->second.trigger) events.push_back({"Exit", key});
                ended_.push_back(it->second);
                pairs_.erase(it);
                it = pairs_.end();
            }
            if (it != pairs_.end()) {
                // Marking the step keeps the pair from being ended below. A solid pair that
                // persists adds no event, as Collision is reported just when it begins.
                it->second.seen = step_;
                if (trigger) events.push_back({"Stay", key});
                return;
            }
            // The lower id becomes a, and a receives its hook before b, whichever of the two the
            // search came from.
            Collider* a = IdLess(x->id(), y->id()) ? x : y;
            pairs_[key] = {a, a == x ? y : x, trigger, step_};
            events.push_back({trigger ? "Enter" : "Collision", key});
        };
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& x = entries[i];
            if (!x.moves) continue;
            for (std::size_t j = 0; j < entries.size(); ++j) {
                const Entry& y = entries[j];
                // Two movers are tested once, from the earlier entry. A still collider starts no
                // search, so the mover must test it even when it comes earlier: with a mover at 2
                // and a still one at 0, the pair is found at i = 2.
                if (j == i || (y.moves && j < i)) continue;
                // The null check matters: two colliders without a body would otherwise count as
                // sharing one.
                if (&x.c->gameObject() == &y.c->gameObject() || (x.body && x.body == y.body)) continue;
                if (!(x.min.x < y.max.x && x.max.x > y.min.x && x.min.y < y.max.y && x.max.y > y.min.y &&
                      x.min.z < y.max.z && x.max.z > y.min.z))
                    continue;
                bool trigger = x.c->isTrigger || y.c->isTrigger;
                // Triggers need a real overlap, while solids already meet within the contact
                // offset. Only one of the two shapes is inflated, so the gap allowed is one
                // offset, not two.
                if (trigger ? x.shape.Overlaps(y.shape)
                            : x.shape.Inflated(Physics::kContactOffset).Overlaps(y.shape)) {
                    found(x.c, y.c, trigger);
                }
            }
        }
        // Pairs not seen this step end in key order, because the map is walked from its lowest
        // key.
        for (auto it = pairs_.begin(); it != pairs_.end();) {
            if (it->second.seen == step_) {
                ++it;
                continue;
            }
            if (it->second.trigger) events.push_back({"Exit", it->first});
            // Kept until the event is delivered, so the names are at hand.
            ended_.push_back(it->second);
            it = pairs_.erase(it);
        }
        for (const auto& [hook, key] : events) {
            auto it = pairs_.find(key);
            const Pair& p = it != pairs_.end() ? it->second : Ended(key);
            DeliverToBoth(hook, p.a, p.b, expected);
        }
        ended_.clear();
    }

    bool Raycast(const Ray& ray, float maxDistance, bool hitTriggers, RaycastHit& hit) const {
        std::vector<RaycastHit> all = RaycastAll(ray, maxDistance, hitTriggers);
        if (all.empty()) return false;
        hit = all.front();
        return true;
    }
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, bool hitTriggers) const {
        std::vector<RaycastHit> hits;
        // A unit direction makes the hit distance a length in world units, comparable with
        // maxDistance.
        Ray unit{ray.origin, ray.direction.Normalized()};
        for (Collider* c : joined) {
            if (c->isTrigger && !hitTriggers) continue;
            auto r = c->WorldShape().Raycast(unit);
            if (!r || r->distance > maxDistance) continue;
            hits.push_back({Ref<Collider>(c), Ref<GameObject>(c->gameObject()), unit.GetPoint(r->distance),
                            r->normal, r->distance});
        }
        // Stability keeps joining order among hits at the same distance, which also decides the
        // single hit Raycast returns.
        std::stable_sort(hits.begin(), hits.end(),
                         [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
        return hits;
    }
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius) const {
        std::vector<Collider*> out;
        for (Collider* c : joined) {
            if (c->WorldShape().Overlaps(ColliderShape::Sphere(center, radius))) out.push_back(c);
        }
        return out;
    }

private:
    // Built with the lower id first, so both orders of a pair give the same key.
    struct Key {
        Id a, b;
        bool operator<(const Key& o) const { return !(a == o.a) ? IdLess(a, o.a) : IdLess(b, o.b); }
    };
    // Holds raw pointers, so a collider must go through Leave before it is destroyed. The field
    // seen is the number of the last step that found the pair.
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        int seen = 0;
    };

    // The key must belong to a pair ended in this step, as the search result is dereferenced
    // unchecked.
    const Pair& Ended(const Key& key) const {
        return *std::find_if(ended_.begin(), ended_.end(),
                             [&](const Pair& p) { return p.a->id() == key.a && p.b->id() == key.b; });
    }
    static void Deliver(const std::string& hook, Collider* receiver, Collider* other,
                        test::Journal& expected) {
        GameObject& o = receiver->gameObject();
        // An object waiting for destruction hears nothing, but its partner still does: when a
        // doomed object leaves a trigger, only the other side journals the Exit.
        if (o.IsDestroyPending() || !o.GetComponent<test::PhysicsProbe>()) return;
        const std::string& name = other->gameObject().name();
        expected.push_back(o.name() + "." + hook + "(" + name + ")");
    }
    static void DeliverToBoth(const std::string& hook, Collider* a, Collider* b, test::Journal& expected) {
        Deliver(hook, a, b, expected);
        Deliver(hook, b, a, expected);
    }

    std::map<Key, Pair> pairs_;
    std::vector<Pair> ended_;
    int step_ = 0;
};

// Runs after the frame's physics and before its destroy sweep, while the doomed still exist.
class AfterPhysics : public Component {
public:
    std::function<void()> run;
    void Update() override { run(); }
};

class Broadphase : public test::PhysicsWorld {
protected:
    void SetUp() override {
        // The model steps only if physics did in this frame. The doomed leave afterwards, so their
        // last Stay or Enter precedes their Exit, as in the real journal.
        world.CreateObject("Observer").AddComponent<AfterPhysics>().run = [this] {
            if (counter.steps > stepsSeen) brute.Step(expected);
            stepsSeen = counter.steps;
            for (Collider* c : doomed) brute.Leave(*c, expected);
            doomed.clear();
        };
    }

    // A fixed seed lets a failure recur. Adding or removing a draw changes all that later draws
    // produce.
    std::mt19937 random{20261225};
    BruteForce brute;
    std::vector<Ref<GameObject>> objects;

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
    bool Chance(float p) { return Uniform(0, 1) < p; }
    Vec3 Somewhere(float extent) {
        return {Uniform(-extent, extent), Uniform(-2, 2), Uniform(-extent, extent)};
    }

    // A box or a sphere, turned and scaled at random, some of them triggers, some children of
    // an earlier object, some carried by a body; each journals its hooks.
    void Populate(int count, float extent) {
        for (int i = 0; i < count; ++i) {
            std::string name = "C" + std::to_string(i);
            GameObject* parent = nullptr;
            // Half the index is always an earlier object: C7 can hang under C3. This relies on
            // objects being empty when a scene is populated.
            if (i > 4 && Chance(0.15f)) parent = objects[static_cast<std::size_t>(i / 2)].Get();
            GameObject& o = world.CreateObject(name, parent);
            o.transform().SetPosition(Somewhere(extent));
            o.transform().SetEulerAngles({Uniform(0, 90), Uniform(0, 360), 0});
            if (Chance(0.2f))
                o.transform().SetLocalScale({Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2)});
            Collider* c;
            if (Chance(0.5f)) {
                auto& box = o.AddComponent<BoxCollider>();
                box.size = {Uniform(0.2f, 3), Uniform(0.2f, 3), Uniform(0.2f, 3)};
                c = &box;
            } else {
                auto& sphere = o.AddComponent<SphereCollider>();
                sphere.radius = Uniform(0.1f, 1.5f);
                c = &sphere;
            }
            c->center = {Uniform(-0.5f, 0.5f), 0, 0};
            c->isTrigger = Chance(0.3f);
            if (!parent && Chance(0.25f)) Body(o, Somewhere(3));
            Probe(o);
            brute.Join(*c);
            objects.emplace_back(o);
        }
    }

    // Between steps: some objects are put elsewhere, some colliders switched off or back on,
    // now and then an object with no children destroyed.
    void Disturb(float extent) {
        for (Ref<GameObject>& ref : objects) {
            GameObject* o = ref.Get();
            if (!o || o->IsDestroyPending()) continue;
            Collider* c = o->GetComponent<Collider>();
            if (Chance(0.1f)) o->transform().SetPosition(Somewhere(extent));
            if (Chance(0.05f)) o->transform().Rotate({0, Uniform(0, 90), 0});
            if (Chance(0.04f)) {
                const bool on = !c->enabled();
                c->SetEnabled(on);
                // Switching takes effect at once, so the exits are expected before those of the
                // coming step.
                on ? brute.Join(*c) : brute.Leave(*c, expected);
            } else if (Chance(0.01f) && o->transform().childCount() == 0 && c->enabled()) {
                world.Destroy(*o);
                // Leaving waits until after the step, because the collider still takes part in it.
                // Disabled colliders are excluded above, having left already, and so are parents,
                // whose children would be destroyed unannounced to the model.
                doomed.push_back(c);
            }
        }
    }

    void CheckQueries(float extent) {
        for (int i = 0; i < 20; ++i) {
            Ray ray{Somewhere(extent + 2), Somewhere(1)};
            const float maxDistance = Chance(0.3f) ? Physics::kUnlimited : Uniform(0, 2 * extent);
            const bool triggers = Chance(0.5f);
            RaycastHit got, want;
            const bool hit = world.physics().Raycast(ray, got, maxDistance, triggers);
            ASSERT_EQ(hit, brute.Raycast(ray, maxDistance, triggers, want));
            if (hit) {
                EXPECT_EQ(got.collider.Get(), want.collider.Get());
                // Compared exactly, without a tolerance, so both sides must arrive at the same
                // float.
                EXPECT_EQ(got.distance, want.distance);
                EXPECT_EQ(got.normal, want.normal);
            }
            std::vector<RaycastHit> all =
                world.physics().RaycastAll(ray.origin, ray.direction, maxDistance, triggers);
            std::vector<RaycastHit> allWanted = brute.RaycastAll(ray, maxDistance, triggers);
            ASSERT_EQ(all.size(), allWanted.size());
            for (std::size_t k = 0; k < all.size(); ++k) {
                EXPECT_EQ(all[k].collider.Get(), allWanted[k].collider.Get());
                EXPECT_EQ(all[k].distance, allWanted[k].distance);
            }
            // A filter that turns down some colliders: the nearest of the rest.
            auto odd = [](const Collider& c) { return c.gameObject().name().size() % 2 == 1; };
            // The filter goes by name length: C7 has two characters and is turned down, C12 has
            // three and passes, C100 has four and is turned down.
            const bool filtered = world.physics().Raycast(ray, got, maxDistance, triggers, odd);
            auto first = std::find_if(allWanted.begin(), allWanted.end(),
                                      [&](const RaycastHit& h) { return odd(*h.collider); });
            ASSERT_EQ(filtered, first != allWanted.end());
            if (filtered) {
                EXPECT_EQ(got.collider.Get(), first->collider.Get());
            }

            const Vec3 center = Somewhere(extent);
            const float radius = Uniform(0, 4);
            // Vectors are compared element by element, so the joining order of the results counts
            // too.
            EXPECT_EQ(world.physics().OverlapSphere(center, radius), brute.OverlapSphere(center, radius));
        }
    }

    test::Journal expected;
    // Destroyed this frame: they leave in its destroy sweep, after the step.
    std::vector<Collider*> doomed;
    int stepsSeen = 0;
};

TEST_F(Broadphase, FindsWhatASearchOfEveryColliderFindsInTheSameOrder) {
    struct Scene {
        const char* name;
        int colliders;
        float extent;  // half the width of the ground they stand on
    };
    for (Scene scene : {Scene{"crowded", 60, 4}, Scene{"spread out", 120, 25}}) {
        SCOPED_TRACE(scene.name);
        Populate(scene.colliders, scene.extent);
        for (int frame = 0; frame < 150; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            Disturb(scene.extent);
            world.Step();
            CheckQueries(scene.extent);
            // Compares the whole history since the scene began, so a hook missing, added or out of
            // order fails in the frame where it appears.
            ASSERT_EQ(journal, expected);
            // A fatal assertion inside CheckQueries returns only from that helper, so the test has
            // to stop itself here.
            if (HasFatalFailure()) return;
        }
        EXPECT_GT(journal.size(), 100u) << "the scene is a test of the pair search only if pairs meet";
        for (Ref<GameObject>& o : objects) {
            if (o) world.Destroy(*o);
        }
        // Runs the destroy sweep before the model is replaced. The Observer survives into the next
        // scene, and the journals are cleared afterwards because this last step may add to them.
        world.Step();
        objects.clear();
        brute = BruteForce{};
        journal.clear();
        expected.clear();
    }
}

}  // namespace
}  // namespace overmatch
