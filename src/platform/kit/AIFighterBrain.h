#pragma once
// Decides to fight: while enabled and its sight keeps an opponent, fires the character's gun
// at it as often as the gun allows. Each shot hits where it aims with probability `accuracy`
// (drawn from the world's random source); a miss passes `missOffset` metres beside the aim
// point.

#include "platform/engine/core/Component.h"

#include <string_view>

namespace overmatch {

class AIFighterBrain : public Component {
public:
    static constexpr std::string_view kKindName = "AIFighterBrain";

    float accuracy = 0.5f;  // chance in [0, 1] that a shot goes where it aims
    float missOffset = 1.5f;

    void Update() override;

    static void Reflect(Reflector<AIFighterBrain>& r) {
        r.Field("accuracy", &AIFighterBrain::accuracy).Field("missOffset", &AIFighterBrain::missOffset);
    }
};

}  // namespace overmatch
