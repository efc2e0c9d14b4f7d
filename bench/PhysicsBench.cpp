// Ray casts in a crowd: 2,000 characters' boxes on a 60 m square and 200 walls, each character
// casting a ray at a neighbour 2 to 20 m away, with the physics world's nearest-hit cast,
// against the search it replaced: every collider's world shape computed afresh and tested for
// every ray. Both sides cast the same rays through the same colliders and find the same hits
// (checked once before timing); half the characters move between rounds of rays, so the
// engine's side pays for bringing their shapes and their places in the tree up to date.

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace overmatch {
namespace {

constexpr int kCharacters = 2000;
constexpr int kWalls = 200;
constexpr float kSide = 60;

struct Crowd {
    World world{11};
    std::vector<GameObject*> characters;
    std::vector<Collider*> colliders;
    std::vector<Ray> rays;
    std::uint64_t state = 0x2545f4914f6cdd1dull;

    float Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<float>(state % 1'000'000) / 1'000'000.0f;
    }
    Vec3 Spot() { return {(Next() - 0.5f) * kSide, 0, (Next() - 0.5f) * kSide}; }

    Crowd() {
        for (int i = 0; i < kCharacters + kWalls; ++i) {
            const bool wall = i >= kCharacters;
            GameObject& o = world.CreateObject(std::string(wall ? "W" : "C").append(std::to_string(i)));
            o.transform().SetPosition(Spot());
            if (wall) o.transform().SetEulerAngles({0, Next() * 180, 0});
            auto& box = o.AddComponent<BoxCollider>();
            box.center = {0, 0.9f, 0};
            box.size = wall ? Vec3{3, 1.2f, 0.3f} : Vec3{0.6f, 1.8f, 0.6f};
            colliders.push_back(&box);
            if (!wall) characters.push_back(&o);
        }
        for (int i = 0; i < kCharacters; ++i) {
            Vec3 from = characters[static_cast<std::size_t>(i)]->transform().position() + Vec3{0, 1.6f, 0};
            Vec3 way{Next() - 0.5f, 0, Next() - 0.5f};
            rays.push_back({from, way.Normalized() * (2 + 18 * Next())});
        }
    }

    // Half the crowd takes a step, as characters walking do between frames.
    void Walk(int round) {
        for (std::size_t i = static_cast<std::size_t>(round % 2); i < characters.size(); i += 2) {
            Transform& t = characters[i]->transform();
            t.SetPosition(t.position() + Vec3{round % 4 < 2 ? 0.05f : -0.05f, 0, 0});
        }
    }
};

// The search before the broadphase: every collider, its shape computed for this ray.
Collider* BruteForceCast(Crowd& crowd, const Ray& ray, float length) {
    Ray unit{ray.origin, ray.direction.Normalized()};
    Collider* nearest = nullptr;
    float best = 0;
    for (Collider* c : crowd.colliders) {
        auto r = c->WorldShape().Raycast(unit);
        if (!r || r->distance > length || (nearest && r->distance >= best)) continue;
        nearest = c;
        best = r->distance;
    }
    return nearest;
}

Collider* EngineCast(Crowd& crowd, const Ray& ray, float length) {
    RaycastHit hit;
    return crowd.world.physics().Raycast(ray, hit, length, false) ? hit.collider.Get() : nullptr;
}

template <Collider* (*Cast)(Crowd&, const Ray&, float)>
void RunRays(benchmark::State& state, Crowd& crowd) {
    int round = 0;
    std::int64_t rays = 0;
    for (auto _ : state) {
        crowd.Walk(round++);
        for (const Ray& ray : crowd.rays) benchmark::DoNotOptimize(Cast(crowd, ray, ray.direction.Length()));
        rays += static_cast<std::int64_t>(crowd.rays.size());
    }
    state.counters["per_ray"] = benchmark::Counter(static_cast<double>(rays),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

Crowd& SharedCrowd() {
    static Crowd crowd;
    static const bool agreed = [] {
        for (const Ray& ray : crowd.rays) {
            const float length = ray.direction.Length();
            if (EngineCast(crowd, ray, length) != BruteForceCast(crowd, ray, length)) return false;
        }
        return true;
    }();
    if (!agreed) std::fprintf(stderr, "PhysicsBench: the two searches disagree\n");
    return crowd;
}

void BM_RaycastEngine(benchmark::State& state) { RunRays<EngineCast>(state, SharedCrowd()); }
void BM_RaycastBaseline(benchmark::State& state) { RunRays<BruteForceCast>(state, SharedCrowd()); }

BENCHMARK(BM_RaycastEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace overmatch
