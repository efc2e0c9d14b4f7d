/*
 * Plays the player's character for one frame per Act call, using only stick, look, fire and
 * reload. Act finds the living character, picks the nearest character in sight as target and lets
 * plan_ decide on moving and reloading. LookAt then turns the aim a limited step, and fire is
 * pressed once the gun's line is close enough. With no character in sight, NearestOther chooses
 * among the caller's objects instead. The plan and the current shot's offset last from frame to
 * frame and start afresh with a new character.
 */
#include "bot/PlayerBot.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/widgets/ScreenBlocker.h"
#include "platform/kit/AIAim.h"
#include "platform/kit/AIFighterBrain.h"
#include "platform/kit/AISight.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Gun.h"
#include "platform/kit/KitRules.h"
#include "platform/kit/PlayerInput.h"

#include <algorithm>
#include <cmath>

namespace overmatch {
namespace {

constexpr float kEyeHeight = 1.6f;  // the kit's fighters' eyes, for a character without its own

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

float Degrees(float radians) { return radians / Quat::kDegToRad; }

}  // namespace

PlayerInput* PlayerBot::Character() {
    // The dead body keeps its input until it is removed, while the new copy already plays.
    auto alive = [](const PlayerInput* input) {
        const CharacterMotor* motor = input ? input->GetComponent<CharacterMotor>() : nullptr;
        return input && input->isActiveAndEnabled() && motor && !motor->isDead();
    };
    // The character already held wins while it lives, so the bot does not jump between several
    // living ones. When none lives, the last one is returned, which may be dead or null, and Act
    // checks for both.
    if (PlayerInput* held = character_.Get(); alive(held)) return held;
    for (PlayerInput* input : world_.FindObjectsOfType<PlayerInput>()) {
        if (alive(input)) return input;
    }
    return character_.Get();
}

void PlayerBot::Act(double frameSeconds, std::span<const Ref<GameObject>> others) {
    PlayerInput* input = Character();
    if (input != character_.Get()) {
        // A new copy of the player's character (a respawn) starts with a fresh mind.
        character_ = Ref<PlayerInput>(input);
        plan_ = AISkirmish{};
        shotOffset_.reset();
    }
    if (!input) return;
    CharacterMotor* motor = input->GetComponent<CharacterMotor>();
    Gun* gun = input->gameObject().GetComponentInChildren<Gun>();
    // An unset crosshair rule counts as visible, so a world whose rules never set it does not stop
    // the bot.
    const bool canPlay = motor && !motor->isDead() && gun && !ScreenBlocker::Topmost(world_) &&
                         world_.State<KitRules>().crosshairVisible().value_or(true);
    if (!canPlay) {
        input->Move(0, 0);
        return;
    }

    const AIFighterBrain* brain = input->GetComponent<AIFighterBrain>();
    const AISight* sight = input->GetComponent<AISight>();
    const float range = sight ? sight->range : gun->range;
    const Vec3 eye = motor->position() + Vec3::Up() * (sight ? sight->eyeHeight : kEyeHeight);
    CharacterMotor* target = AISight::Nearest(input->gameObject(), eye, range);
    const AISkirmish::Orders orders =
        plan_.Think(*motor, target, gun, brain ? brain->skirmishSettings() : AISkirmish::Settings{});

    if (orders.reload) gun->Reload();
    if (settings_.moves && orders.moveTo) {
        const Vec3 way = Flat(*orders.moveTo - motor->position()).Normalized();
        const Vec3 forward = Flat(motor->forward()).Normalized();
        // The stick works relative to the character's facing: the first value is the share of the
        // way to its right, the second the share ahead. Facing (0, 0, 1) with the way along (1, 0,
        // 0) gives a stick of (1, 0).
        input->Move(way.Dot(Vec3::Up().Cross(forward)), way.Dot(forward));
    } else {
        input->Move(0, 0);
    }

    const AIAim* aim = input->GetComponent<AIAim>();
    // The turn allowed in this frame: 360 degrees per second over a frame of 1/60 s makes 6
    // degrees.
    const float turn = (aim ? aim->turnSpeed : kDefaultTurnSpeed) * static_cast<float>(frameSeconds);
    if (!target) {
        shotOffset_.reset();
        // Nothing else aims for it: an object is hit where its body is, or not at all.
        if (const std::optional<Vec3> other = NearestOther(*gun, others)) {
            if (gun->ammo() == 0 && !gun->isReloading()) gun->Reload();
            // LookAt stands first in the condition so that the aim keeps turning while the gun
            // cannot fire yet.
            if (LookAt(*input, *gun, *other, turn) && gun->CanFire())
                world_.input().Press(std::string(PlayerInput::kFireButton));
        }
        return;
    }
    // Turning to the target can take several frames, so the offset is kept until the shot is fired
    // or the target changes. A new draw in each frame would keep moving the point being aimed at.
    if (!shotOffset_ || shotTarget_.Get() != target) {
        const Vec3 at = target->aimPoint();
        // Stored relative to the aim point so that it follows a moving target. For an aim point of
        // (0, 1, 10) and a drawn point of (0.5, 1, 10) the offset is (0.5, 0, 0); once the target
        // is at (2, 1, 10), the bot aims at (2.5, 1, 10).
        shotOffset_ = AIFighterBrain::ShotAim(world_, at, gun->muzzlePosition(),
                                              brain ? brain->accuracy : kDefaultAccuracy,
                                              brain ? brain->missOffset : kDefaultMissOffset) -
                      at;
        shotTarget_ = Ref<CharacterMotor>(target);
    }
    if (LookAt(*input, *gun, target->aimPoint() + *shotOffset_, turn) && gun->CanFire()) {
        world_.input().Press(std::string(PlayerInput::kFireButton));
        shotOffset_.reset();
    }
}

std::optional<Vec3> PlayerBot::NearestOther(const Gun& gun, std::span<const Ref<GameObject>> others) {
    const Vec3 from = gun.muzzlePosition();
    std::optional<Vec3> nearest;
    float nearestDistance = 0;
    for (const Ref<GameObject>& ref : others) {
        const GameObject* other = ref.Get();
        if (!other || !other->activeInHierarchy()) continue;
        // At the middle of its collider: its origin may lie on the ground under it.
        const Collider* body = other->GetComponentInChildren<Collider>();
        const Vec3 at = body ? body->transform().TransformPoint(body->center) : other->transform().position();
        const Vec3 to = at - from;
        const float distance = to.Length();
        // The cheap distance test comes before the ray. Of two objects equally far away the
        // earlier in the list stays.
        if (distance > gun.range || (nearest && !(distance < nearestDistance))) continue;
        const std::optional<RaycastHit> hit = gun.CastRay(from, to);
        // Only something else in front of the middle blocks the shot. With the middle 10 away, a
        // wall at 6 rules the object out, while a wall at 12, or a child part of the object hit at
        // 9.5, does not.
        if (hit && hit->distance < distance && !hit->collider->transform().IsChildOf(other->transform()))
            continue;
        nearest = at;
        nearestDistance = distance;
    }
    return nearest;
}

bool PlayerBot::LookAt(PlayerInput& input, const Gun& gun, Vec3 point, float maxDegrees) {
    const Vec3 to = point - gun.muzzlePosition();
    const Vec3 flat = Flat(to);
    if (flat.SquaredLength() < 1e-8f) return true;
    const Vec3 forward = input.transform().forward();
    // The remainder takes the short way round: from a heading of 170 degrees to one of -170 the
    // plain difference is -340, which becomes 20.
    const float yawError = Degrees(
        std::remainder(std::atan2(flat.x, flat.z) - std::atan2(forward.x, forward.z), 2 * 3.14159265358979f));
    const float pitchError = Degrees(std::atan2(to.y, flat.Length())) - input.aimPitch();
    const float yaw = std::clamp(yawError, -maxDegrees, maxDegrees);
    const float pitch = std::clamp(pitchError, -maxDegrees, maxDegrees);
    // Look takes stick-like amounts that the turn speeds scale, so the degrees are divided by them
    // first; an axis with speed 0 gets no input.
    input.Look(input.horizontalTurnSpeed != 0 ? yaw / input.horizontalTurnSpeed : 0,
               input.verticalTurnSpeed != 0 ? pitch / input.verticalTurnSpeed : 0);
    // Measured again after Look, so the answer covers the turn just made. An error of 20 degrees
    // at 6 a frame leaves 14, 8, 2 and then 0, so the yaw is within tolerance on the fourth frame;
    // the pitch has to be as well.
    const float yawLeft = Degrees(std::remainder(
        std::atan2(flat.x, flat.z) - std::atan2(input.transform().forward().x, input.transform().forward().z),
        2 * 3.14159265358979f));
    return std::fabs(yawLeft) < kFireTolerance &&
           std::fabs(Degrees(std::atan2(to.y, flat.Length())) - input.aimPitch()) < kFireTolerance;
}

}  // namespace overmatch
