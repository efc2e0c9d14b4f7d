#pragma once
// The way a fighter that fights on the move (AIFighterBrain's `skirmish`) chooses where to go,
// one decision a frame: with an opponent in sight, to a free cover point near it from which
// that opponent is within `engageDistance`, else towards the opponent until it is that near;
// with none in sight, to where it last saw one, then towards the nearest living opponent of
// the scene, so that fighters who have lost each other meet again; a clip not full is
// reloaded while nobody is in sight. A fighter that makes no headway (a wall, a teammate in
// the way) steps aside for a moment, further each time it is stuck again before it gains
// ground, twice to the left, then twice to the right, and so on.
//
// It is not a component: the brain keeps one for its character, and a bot in the player's
// place keeps one for the player's character and carries its orders out through the
// player's input. It draws nothing at random.

#include "platform/engine/math/Vec3.h"
#include "platform/engine/reflection/Ref.h"

#include <optional>

namespace overmatch {

class AICoverPoint;
class CharacterMotor;
class Gun;

class AISkirmish {
public:
    struct Settings {
        float engageDistance = 20;     // metres from the target to fight at
        float coverSearchRadius = 12;  // metres from the fighter to look for cover in
    };

    struct Orders {
        CharacterMotor* target = nullptr;  // to face and fire at
        std::optional<Vec3> moveTo;        // to walk to
        bool reload = false;               // fill the clip now
    };

    // What `self` does this frame, seeing `target` (null: nobody in sight) with `gun`.
    Orders Think(CharacterMotor& self, CharacterMotor* target, const Gun* gun, const Settings& settings);
    // Lets the cover it holds go (the fighter stops fighting).
    void Forget(const CharacterMotor& self);

    // Seconds of game time between two looks for cover while fighting, and for the nearest
    // opponent while hunting.
    static constexpr double kReplanInterval = 1.0;
    // A fighter that moved less than this in kProgressInterval while walking is stuck.
    static constexpr float kStuckDistance = 0.2f;
    static constexpr double kProgressInterval = 0.5;
    static constexpr float kSidestep = 2.5f;  // metres
    static constexpr double kSidestepTime = 0.8;

private:
    std::optional<Vec3> CoverNear(CharacterMotor& self, CharacterMotor& target, const Settings& settings);
    std::optional<Vec3> NearestOpponent(const CharacterMotor& self) const;
    std::optional<Vec3> Unstuck(const CharacterMotor& self, Vec3 goal);

    Ref<AICoverPoint> cover_;
    Ref<CharacterMotor> coverAgainst_;
    double nextCoverLook_ = 0;
    std::optional<Vec3> lastSeen_;
    Ref<CharacterMotor> lastSeenTarget_;
    std::optional<Vec3> hunted_;
    double nextHunt_ = 0;
    // Headway: where the fighter stood when the interval began, and the sidestep under way.
    std::optional<Vec3> progressFrom_;
    double progressSince_ = 0;
    std::optional<Vec3> sidestep_;
    double sidestepUntil_ = 0;
    int stucks_ = 0;           // since it last gained ground
    float stuckDistance_ = 0;  // from the goal when it was first stuck
};

}  // namespace overmatch
