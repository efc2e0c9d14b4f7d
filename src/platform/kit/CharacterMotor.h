#pragma once
// Moves and turns a character. Its presence marks an object as a character; the AI
// behaviours, the follow camera and the ammunition display reach the character through it.
// A character with a Rigidbody moves through it, so the body's frozen axes and the solids
// in the way hold; without one it moves its transform.

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/physics/Physics.h"

#include <cstdint>
#include <string_view>

namespace overmatch {

class CharacterHealth;
class Gun;

class CharacterMotor : public Component {
public:
    static constexpr std::string_view kKindName = "CharacterMotor";

    float speed = 3.5f;      // walking, metres per second
    float aimHeight = 1.2f;  // above the character's origin: where shots at it are aimed
    bool isCrouching = false;
    bool isInCover = false;

    // Walks towards `point` for `seconds` of game time at `speed`, facing the way it goes
    // unless `face` is false (a fighter that walks sideways keeps its aim). True once it
    // stands there. A disabled motor or a dead character does not move.
    bool MoveTowards(Vec3 point, double seconds, bool face = true);
    // Turns about the vertical towards `point`, by at most `maxDegrees`; true when facing it.
    bool TurnTowards(Vec3 point, float maxDegrees = Physics::kUnlimited);

    Vec3 position() const;
    Vec3 forward() const;
    Vec3 aimPoint() const;

    // Grows with each motor enabled, so of two enabled motors the one enabled first (the first
    // the world finds) has the lower number: sight breaks its ties by it without a search.
    std::uint64_t enableOrder() const { return enableOrder_; }

    CharacterHealth* health() const;
    bool isDead() const;
    // The character's gun, drawn or put away; null when it carries none.
    Gun* gun() const;

    void Crouch(bool value) { isCrouching = value; }
    void TakeCover(bool value) { isInCover = value; }

    static void Reflect(Reflector<CharacterMotor>& r) {
        r.Field("speed", &CharacterMotor::speed)
            .Field("aimHeight", &CharacterMotor::aimHeight)
            .Field("isCrouching", &CharacterMotor::isCrouching)
            .Field("isInCover", &CharacterMotor::isInCover)
            .Handler("Crouch", &CharacterMotor::Crouch)
            .Handler("TakeCover", &CharacterMotor::TakeCover);
    }

    // Within this distance a character stands at a point.
    static constexpr float kArriveDistance = 0.05f;

    void OnEnable() override;

private:
    std::uint64_t enableOrder_ = 0;
};

}  // namespace overmatch
