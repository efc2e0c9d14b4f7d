/*
 * Keeps the figures of the current fight and announces its landmarks to a sink, if one is set.
 * Shots and deaths arrive through the kit's rule hooks as they happen; waves, covers, health and
 * the start and end of play are found by Look, which compares the world with what it saw last.
 * Look runs before each frame and whenever Observe is called, and remembering the last state keeps
 * it from announcing anything twice.
 */
#include "session/FightRecord.h"

#include "campaign/GameStateManager.h"
#include "campaign/LevelProgress.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/KitRules.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/Shot.h"
#include "session/HostAnalyticsSink.h"

#include <fmt/format.h>

#include <cmath>

namespace overmatch {

FightRecord::~FightRecord() {
    if (world_) world_->RemoveFrameService(*this);
}

FightRecord& FightRecord::Install(World& world) {
    FightRecord& record = world.State<FightRecord>();
    // A second Install returns here; registering the hooks again would count each shot twice.
    if (record.world_) return record;
    record.world_ = &world;
    world.AddFrameService(record);
    KitRules& rules = world.State<KitRules>();
    rules.beforeShot.Add([&record](Gun&, Shot& shot) {
        const GameObject* shooter = shot.shooter.Get();
        const Collider* struck = shot.hit ? shot.hit->collider.Get() : nullptr;
        if (shooter) record.CountShot(*shooter, struck ? &struck->gameObject() : nullptr);
    });
    rules.onDeath.Add([&record](CharacterHealth& health) {
        World& w = *record.world_;
        record.Landmark(health.isPlayer() ? std::string("the player is killed")
                                          : "enemy killed: " + health.gameObject().Path(),
                        w.frameCount(), w.unscaledTime());
    });
    return record;
}

void FightRecord::CountShot(const GameObject& shooter, const GameObject* struck) {
    if (!PlayerInput::IsPlayer(shooter)) return;
    ++figures_.shots;
    const CharacterHealth* character = struck ? struck->GetComponentInParent<CharacterHealth>() : nullptr;
    // A shot that strikes the shooter's own character counts as a shot but not as a hit.
    if (character && &character->gameObject() != &shooter) ++figures_.hits;
}

// The look is stamped with the previous frame: at frame 10 it reports for frame 9, one frame's
// duration earlier.
void FightRecord::OnFrame(World& world) {
    // Before this frame runs, the world stands as the last one left it.
    Look(world.frameCount() - 1, world.unscaledTime() - world.frameDuration());
}

void FightRecord::Observe() {
    if (world_) Look(world_->frameCount(), world_->unscaledTime());
}

void FightRecord::Landmark(const std::string& text, std::uint64_t frame, double time) {
    if (sink_) sink_->RecordFightLandmark(text, frame, time);
}

void FightRecord::Look(std::uint64_t frame, double time) {
    World& world = *world_;
    GameStateManager* controller = GameStateManager::instance(world);
    LevelProgress* progress = LevelProgress::instance(world);
    // A different controller or level means a new fight, so everything remembered starts over. The
    // -1 means that not even cover 0 has been announced.
    if (controller != controller_.Get() || progress != progress_.Get()) {
        controller_ = Ref<GameStateManager>(controller);
        progress_ = Ref<LevelProgress>(progress);
        figures_ = {};
        wavesStarted_ = 0;
        coverReached_ = -1;
        playerHealth_.reset();
    }
    if (!controller) return;
    if (!figures_.playBegan && GameStateManager::isGameRunning(world)) figures_.playBegan = world.time();
    if (!figures_.decided && controller->outcome().decided()) figures_.decided = world.time();

    if (progress) {
        // The loop catches up one wave at a time: if the level is at index 2 with enemies out and
        // none was announced, waves 1, 2 and 3 follow in order.
        const int waves = static_cast<int>(progress->enemy.size());
        // A wave has started once the level moved past it or its enemies are out.
        while (wavesStarted_ < waves &&
               (progress->index > wavesStarted_ ||
                (progress->index == wavesStarted_ && !progress->currentActiveEnemies.empty()))) {
            ++wavesStarted_;
            Landmark(fmt::format("wave {} of {} started", wavesStarted_, waves), frame, time);
        }
        const int covers = static_cast<int>(progress->covers.size());
        for (const int reached = progress->CoverReached(); coverReached_ < reached;) {
            ++coverReached_;
            Landmark(fmt::format("cover {} of {} reached", coverReached_ + 1, covers), frame, time);
        }
    }

    const GameObject* player = controller->player.Get();
    const CharacterHealth* health = player ? player->GetComponent<CharacterHealth>() : nullptr;
    // Forgetting the health of a dead or absent player keeps the next one from being compared with
    // it.
    if (!health || health->isDead()) {
        playerHealth_.reset();
        return;
    }
    // Only a drop between two looks is announced, so several hits within one frame make one
    // landmark and healing makes none.
    if (playerHealth_ && health->health < *playerHealth_) {
        Landmark(fmt::format("the player is hit: health {} of {}", std::ceil(health->health),
                             std::ceil(health->maximumHealth)),
                 frame, time);
    }
    playerHealth_ = health->health;
}

}  // namespace overmatch
