#pragma once
// Decides to fight: while enabled and its sight keeps an opponent, fires the character's gun
// at it as often as the gun allows. Each shot hits where it aims with probability `accuracy`
// (drawn from the world's random source); a miss passes `missOffset` metres beside the aim
// point.
//
// By default it holds its ground and fires whichever way its character faces, as a level's
// enemies do. With `skirmish` it fights on the move (AISkirmish): it walks to cover or into
// range through the character's AIMovement, fires only once its AIAim faces the target,
// reloads while nobody is in sight and goes looking for opponents when it sees none.

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vec3.h"
#include "platform/kit/AISkirmish.h"

#include <string_view>

namespace overmatch {

class CharacterMotor;
class Gun;
class World;

class AIFighterBrain : public Component {
public:
    static constexpr std::string_view kKindName = "AIFighterBrain";

    float accuracy = 0.5f;  // chance in [0, 1] that a shot goes where it aims
    float missOffset = 1.5f;
    bool skirmish = false;
    float engageDistance = AISkirmish::Settings{}.engageDistance;
    float coverSearchRadius = AISkirmish::Settings{}.coverSearchRadius;

    AISkirmish::Settings skirmishSettings() const { return {engageDistance, coverSearchRadius}; }

    // Where a shot from `muzzle` meant for `aim` goes: there with probability `accuracy`,
    // else `missOffset` beside it, across the line of fire. One draw from the world's random
    // source, and one more for the side of a miss.
    static Vec3 ShotAim(World& world, Vec3 aim, Vec3 muzzle, float accuracy, float missOffset);

    void Update() override;
    void OnDisable() override;

    static void Reflect(Reflector<AIFighterBrain>& r) {
        r.Field("accuracy", &AIFighterBrain::accuracy)
            .Field("missOffset", &AIFighterBrain::missOffset)
            .Field("skirmish", &AIFighterBrain::skirmish)
            .Field("engageDistance", &AIFighterBrain::engageDistance)
            .Field("coverSearchRadius", &AIFighterBrain::coverSearchRadius);
    }

private:
    void Skirmish(CharacterMotor& motor, CharacterMotor* target, Gun* gun);

    AISkirmish plan_;
};

}  // namespace overmatch
