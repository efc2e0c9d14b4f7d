#pragma once
// Keeps a benchmark's fight going for as long as it is measured, and keeps the tally that
// shows it is a fight: the shots fired, the health lost and the deaths.
//
// A fighter whose health falls below half is healed to full, so a fight never ends by the
// fall of one side and every frame measured is a frame of fighting; the hits still land and
// still cost what they cost. A fighter may join late: its fighter brain is enabled at the game
// time given, so that a crowd's guns do not all fire in the same frame. A level's countdown
// is wound back before it runs out, so the level is never failed for time.

#include "platform/engine/core/Component.h"
#include "platform/engine/reflection/Ref.h"

#include <cstdint>
#include <vector>

namespace overmatch {

class CharacterHealth;
class GameObject;
class GameStateManager;

class FightReferee : public Component {
public:
    struct Tally {
        std::int64_t shots = 0;
        double healthLost = 0;
        std::int64_t deaths = 0;
        std::int64_t heals = 0;
    };

    // `fighter` is a character with health, a side and a gun below it; its brain is enabled
    // once the game time reaches `joinAt`.
    void Enlist(GameObject& fighter, double joinAt = 0);
    // The level whose countdown never runs out.
    void KeepClockRunning(GameStateManager& level);

    const Tally& tally() const { return tally_; }
    int fighters() const { return static_cast<int>(fighters_.size()); }

    void Update() override;

private:
    struct Fighter {
        Ref<CharacterHealth> health;
        double joinAt = 0;
        bool joined = false;
        float lastHealth = 0;
    };

    std::vector<Fighter> fighters_;
    Ref<GameStateManager> level_;
    Tally tally_;
};

}  // namespace overmatch
