// Component lookups: GetComponent on 1,000 objects of eight components each, asking for a kind
// by its exact class, for one through an abstract base two levels up, and for one that the
// object does not have (a walk over all eight), against a hand-written walk over plain objects
// of the same shape that compares a kind tag per part: for the base, against each class known
// to derive from it.
//
// The spread baseline allocates its parts among game objects, where the engine's components
// sit. BM_GetComponentDynamicCast is the walk GetComponent used to be, a dynamic_cast of each
// component in turn (less its check for a pending destroy), over the engine's own objects:
// printed for comparison, with no ratio line.

#include "platform/engine/core/World.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace overmatch {
namespace {

constexpr int kObjects = 1'000;
constexpr int kLookupsPerObject = 3;

// ---- engine ----

template <int N>
struct Part : Component {
    int value = N;
};
struct Weapon : Component {
    virtual int Damage() const = 0;
};
struct Firearm : Weapon {
    int rounds = 0;
};
struct Rifle : Firearm {
    Rifle() { rounds = 30; }
    int Damage() const override { return 3; }
};
struct Pistol : Firearm {
    Pistol() { rounds = 12; }
    int Damage() const override { return 1; }
};
struct Missing : Component {};

std::string ObjectName(int i) {
    // Built by append: "O" + std::to_string(i) trips a false -Wrestrict in g++ 12 at -O3.
    return std::string("O").append(std::to_string(i));
}

// A character-like object: the asked-for part sixth, the weapon seventh.
std::vector<GameObject*> MakeObjects(World& world) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < kObjects; ++i) {
        GameObject& o = world.CreateObject(ObjectName(i));
        o.AddComponent<Part<0>>();
        o.AddComponent<Part<1>>();
        o.AddComponent<Part<2>>();
        o.AddComponent<Part<3>>();
        o.AddComponent<Part<4>>();
        o.AddComponent<Part<5>>();
        if (i % 2) {
            o.AddComponent<Rifle>();
        } else {
            o.AddComponent<Pistol>();
        }
        o.AddComponent<Part<6>>();
        objects.push_back(&o);
    }
    return objects;
}

// What every side adds up from one pass: the part's value, the weapon's rounds, and a miss.
constexpr std::int64_t kExpectedSum = kObjects * 5 + (kObjects / 2) * (30 + 12);

void SetPerLookupCounters(benchmark::State& state) {
    const auto items = static_cast<std::int64_t>(state.iterations()) * kObjects * kLookupsPerObject;
    state.SetItemsProcessed(items);
    state.counters["per_lookup"] = benchmark::Counter(
        static_cast<double>(items), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <typename Sum>
void RunLookups(benchmark::State& state, Sum&& sumOnePass) {
    std::int64_t sum = 0;
    for (auto _ : state) {
        sum = sumOnePass();
        benchmark::DoNotOptimize(sum);
    }
    if (sum != kExpectedSum) {
        state.SkipWithError("the lookups found the wrong components");
        return;
    }
    SetPerLookupCounters(state);
}

void BM_GetComponentEngine(benchmark::State& state) {
    World world;
    const std::vector<GameObject*> objects = MakeObjects(world);
    RunLookups(state, [&] {
        std::int64_t sum = 0;
        for (const GameObject* o : objects) {
            sum += o->GetComponent<Part<5>>()->value;
            sum += o->GetComponent<Firearm>()->rounds;
            sum += o->GetComponent<Missing>() ? 1 : 0;
        }
        return sum;
    });
}

template <typename T>
T* CastWalk(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

void BM_GetComponentDynamicCast(benchmark::State& state) {
    World world;
    const std::vector<GameObject*> objects = MakeObjects(world);
    RunLookups(state, [&] {
        std::int64_t sum = 0;
        for (const GameObject* o : objects) {
            sum += CastWalk<Part<5>>(*o)->value;
            sum += CastWalk<Firearm>(*o)->rounds;
            sum += CastWalk<Missing>(*o) ? 1 : 0;
        }
        return sum;
    });
}

// ---- baseline ----

// Each class's tag is the address of its own constant.
struct PlainPart {
    virtual ~PlainPart() = default;
    const void* tag = nullptr;
    bool destroyPending = false;
    int value = 0;
};
constexpr char kRifleTag = 0, kPistolTag = 0, kMissingTag = 0;
constexpr char kPartTags[7] = {};

struct PlainObject {
    std::vector<std::unique_ptr<PlainPart>> parts;

    const PlainPart* Find(const void* tag) const {
        for (const auto& p : parts) {
            if (p->tag == tag && !p->destroyPending) return p.get();
        }
        return nullptr;
    }
    const PlainPart* FindEither(const void* a, const void* b) const {
        for (const auto& p : parts) {
            if ((p->tag == a || p->tag == b) && !p->destroyPending) return p.get();
        }
        return nullptr;
    }
};

void RunBaseline(benchmark::State& state, bool spread) {
    World spacers;  // only occupies the heap between the parts when spread
    std::vector<PlainObject> objects(kObjects);
    auto add = [&](PlainObject& o, const void* tag, int value) {
        if (spread) spacers.CreateObject("S").AddComponent<Part<0>>();
        auto part = std::make_unique<PlainPart>();
        part->tag = tag;
        part->value = value;
        o.parts.push_back(std::move(part));
    };
    for (int i = 0; i < kObjects; ++i) {
        PlainObject& o = objects[static_cast<std::size_t>(i)];
        for (int p = 0; p < 6; ++p) add(o, &kPartTags[p], p);
        if (i % 2) {
            add(o, &kRifleTag, 30);
        } else {
            add(o, &kPistolTag, 12);
        }
        add(o, &kPartTags[6], 6);
    }
    RunLookups(state, [&] {
        std::int64_t sum = 0;
        for (const PlainObject& o : objects) {
            sum += o.Find(&kPartTags[5])->value;
            sum += o.FindEither(&kRifleTag, &kPistolTag)->value;
            sum += o.Find(&kMissingTag) ? 1 : 0;
        }
        return sum;
    });
}

void BM_GetComponentBaseline(benchmark::State& state) { RunBaseline(state, false); }
void BM_GetComponentBaselineSpread(benchmark::State& state) { RunBaseline(state, true); }

}  // namespace

BENCHMARK(BM_GetComponentEngine);
BENCHMARK(BM_GetComponentBaseline);
BENCHMARK(BM_GetComponentBaselineSpread);
BENCHMARK(BM_GetComponentDynamicCast);

}  // namespace overmatch
