/*
 * Sets up a battle between two blocks of riflemen facing each other across a gap, with low walls
 * before the front rows. The constructor hands the fighter count to Set, which installs the
 * shipped content, gives the session a profile store, then places both sides and enlists every
 * fighter with one referee. A failed set-up throws nothing: it leaves the reason in problem_ and
 * referee_ null.
 */
#include "CrowdFight.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/kit/AIFighterBrain.h"
#include "platform/kit/AISight.h"
#include "platform/kit/ActorSide.h"
#include "platform/services/MemoryPreferenceStore.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

namespace overmatch {
namespace {

constexpr float kSpacing = 3;         // metres between neighbours of a block
constexpr float kFrontDistance = 24;  // metres between the two front rows
constexpr Vec3 kWallSize = {2, 1.2f, 0.3f};

}  // namespace

CrowdFight::CrowdFight(int fighters, std::uint64_t seed) : session_({.seed = seed}) {
    if (!Set(fighters)) referee_ = nullptr;
}

CrowdFight::~CrowdFight() = default;

bool CrowdFight::Set(int fighters) {
    if (fighters < 2) {
        problem_ = "a fight needs two fighters or more";
        return false;
    }
    std::vector<ContentError> errors;
    if (!session_.InstallContent(OVERMATCH_SOURCE_DIR "/content", errors)) {
        problem_ = "the shipped content does not install";
        return false;
    }
    store_ = std::make_shared<MemoryPreferenceStore>();
    session_.UseProfile(store_);
    World& w = world();
    // The template exists only once the content is installed, so this lookup has to follow
    // InstallContent.
    const GameObject* rifleman = w.FindTemplate("Enemy_Rifleman");
    if (!rifleman) {
        problem_ = "the content has no Enemy_Rifleman";
        return false;
    }

    referee_ = &w.CreateObject("Referee").AddComponent<FightReferee>();
    const int perSide = fighters / 2;
    // Makes each block about twice as wide as deep: 101 fighters give perSide 50, so 10 columns,
    // 27 m wide, and 5 rows.
    const int columns = static_cast<int>(std::ceil(std::sqrt(2.0 * perSide)));
    const float width = static_cast<float>(columns - 1) * kSpacing;
    Random& draws = w.random();
    for (int side = 1; side <= 2; ++side) {
        // Side 1 looks along +z from below the middle line, side 2 along -z from above it.
        const float away = side == 1 ? -1.0f : 1.0f;
        const Quat facing = side == 1 ? Quat::Identity() : Quat::Euler(0, 180, 0);
        // An odd fighter goes to side 2: 101 split into 50 and 51, the last alone in a sixth row.
        const int count = side == 1 ? perSide : fighters - perSide;
        for (int i = 0; i < count; ++i) {
            const int row = i / columns;
            const int column = i % columns;
            const Vec3 at{static_cast<float>(column) * kSpacing - width / 2, 0,
                          away * (kFrontDistance / 2 + static_cast<float>(row) * kSpacing)};
            GameObject& fighter = w.Instantiate(*rifleman, at, facing);
            fighter.SetName(fmt::format("Side{}_{}", side, i));
            fighter.GetComponent<ActorSide>()->side = side;
            fighter.GetComponent<AISight>()->SetEnabled(true);
            // One draw per fighter, in creation order, so reordering the loops changes who gets
            // which value under the same seed.
            referee_->Enlist(fighter, draws.Value());
            if (row == 0 && column % 2 == 0) {
                GameObject& wall = w.CreateObject(fmt::format("Wall{}_{}", side, column));
                // Two metres towards the enemy: side 1's front row stands at z = -12, its walls at
                // -10.
                wall.transform().SetPosition({at.x, 0, at.z - away * 2});
                BoxCollider& box = wall.AddComponent<BoxCollider>();
                box.center = {0, kWallSize.y / 2, 0};
                box.size = kWallSize;
            }
        }
    }
    return true;
}

}  // namespace overmatch
