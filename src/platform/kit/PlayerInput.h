#pragma once
// The player's hands on a character: its presence marks the player's character. Turning by
// the aiming sensitivity, the movement stick, the fire button, and the aimed shot that the
// front end's `shoot` asks for.

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vec3.h"

#include <string_view>

namespace overmatch {

class GameObject;

class PlayerInput : public Component {
public:
    static constexpr std::string_view kKindName = "PlayerInput";
    static constexpr std::string_view kFireButton = "Fire1";

    float horizontalTurnSpeed = 1;  // degrees of turn per unit of look input
    float verticalTurnSpeed = 0.5f;

    // The object, or one of its parents, carries the player's input.
    static bool IsPlayer(const GameObject& object);

    // The aiming sensitivity: horizontal turns at `s`, vertical at half of it.
    void SetSensitivity(float s);
    // Turns the character by look input (a swipe): yaw by dx, aim pitch by dy.
    void Look(float dx, float dy);
    float aimPitch() const { return aimPitch_; }

    // The movement stick, held where it is put until it is put elsewhere: `right` strafes,
    // `forward` walks ahead, in the character's own frame; a push longer than 1 counts as a
    // full one the same way. The character walks at its motor's speed times the push, without
    // turning, each physics step. Not a number is no push.
    void Move(float right, float forward);
    Vec3 stick() const { return stick_; }

    // Faces the target and fires the character's gun at it; false when no shot left the gun.
    bool ShootAt(GameObject& target);

    // The fire button fires the gun where the character aims.
    void Update() override;
    void FixedUpdate() override;

    static void Reflect(Reflector<PlayerInput>& r) {
        r.Field("horizontalTurnSpeed", &PlayerInput::horizontalTurnSpeed)
            .Field("verticalTurnSpeed", &PlayerInput::verticalTurnSpeed)
            .Handler("SetSensitivity", &PlayerInput::SetSensitivity);
    }

    static constexpr float kMaxPitch = 80;  // degrees up or down

private:
    float aimPitch_ = 0;  // degrees, up positive
    Vec3 stick_;          // x right, z forward
};

}  // namespace overmatch
