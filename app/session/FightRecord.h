#pragma once
// What the host keeps of the fight for a player to read, since a phone shows it and a terminal
// cannot: the landmarks (a wave started, an enemy killed, the player hit, a cover reached),
// listed among the events, and the figures of the level being played (the player's shots and
// hits, when play began and when the result was decided) that the result screens add.
//
// It only watches: the kit's shot and death hooks, and a look at the level before every frame
// and whenever a front end asks, between frames. What the look finds changed is dated to the
// last frame that ran. Program-run state: world.State<FightRecord>(), installed once per world.

#include "platform/engine/core/FrameService.h"
#include "platform/engine/reflection/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace overmatch {

class GameObject;
class GameStateManager;
class HostAnalyticsSink;
class LevelProgress;
class World;

class FightRecord : public FrameService {
public:
    // The level being played, counted from its scene's load.
    struct LevelFigures {
        int shots = 0;                    // fired by the player's character
        int hits = 0;                     // of them, the shots whose ray met another character
        std::optional<double> playBegan;  // game time
        std::optional<double> decided;    // game time at which the result was asked for
    };

    FightRecord() = default;
    FightRecord(const FightRecord&) = delete;
    FightRecord& operator=(const FightRecord&) = delete;
    ~FightRecord() override;

    // Adds the hooks and the frame service; a second call changes nothing.
    static FightRecord& Install(World& world);
    // The landmarks go to `sink` from now on, among its events; null keeps none.
    void ReportTo(std::shared_ptr<HostAnalyticsSink> sink) { sink_ = std::move(sink); }

    // Brings the record up to the world as it stands between frames.
    void Observe();
    const LevelFigures& level() const { return figures_; }

    void OnFrame(World& world) override;

private:
    void Look(std::uint64_t frame, double time);
    void Landmark(const std::string& text, std::uint64_t frame, double time);
    void CountShot(const GameObject& shooter, const GameObject* struck);

    World* world_ = nullptr;
    std::shared_ptr<HostAnalyticsSink> sink_;
    Ref<GameStateManager> controller_;
    Ref<LevelProgress> progress_;
    LevelFigures figures_;
    int wavesStarted_ = 0;
    int coverReached_ = -1;
    std::optional<float> playerHealth_;
};

}  // namespace overmatch
