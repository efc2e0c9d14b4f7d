#pragma once
// A bot in the player's place: it fights as the kit's fighters that fight on the move do (the
// same decisions, AISkirmish, with the numbers of the character's own fighter brain when it
// carries one), and carries them out only through what a player has: the movement stick and
// the look of PlayerInput, the fire button, and the gun's reload. It never moves or turns the
// character itself.
//
// Call Act once before each frame. It acts only while a player could: the character alive,
// no panel covering the screen, and the crosshair drawn (the game's rules hide it while a
// level or match is not running); otherwise it lets the stick go. With `moves` false it
// holds its ground and only turns and fires (a level's player fights from each cover and
// walks on by the level's own controls).
//
// Besides characters a level has other things that fight or must be shot down (drones,
// vehicles, explosives); the caller names them, and the bot fires at the nearest one in the
// open whenever no character is in sight.

#include "platform/engine/math/Vec3.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/kit/AISkirmish.h"

#include <optional>
#include <span>

namespace overmatch {

class CharacterMotor;
class GameObject;
class Gun;
class PlayerInput;
class World;

class PlayerBot {
public:
    struct Settings {
        bool moves = true;
    };

    PlayerBot(World& world, Settings settings) : world_(world), settings_(settings) {}

    // Readies this frame's input for a frame of `frameSeconds` of game time; `others` are the
    // shootable things besides characters that are fair targets now.
    void Act(double frameSeconds, std::span<const Ref<GameObject>> others = {});

    // Degrees within which a shot is taken: the gun's line passes this near the aim.
    static constexpr float kFireTolerance = 1.0f;
    // The kit's fighters' numbers, for a character without a fighter brain of its own.
    static constexpr float kDefaultAccuracy = 0.5f;
    static constexpr float kDefaultMissOffset = 1.5f;
    static constexpr float kDefaultTurnSpeed = 360;  // degrees per second

private:
    // The player's living character if there is one, else the one played last.
    PlayerInput* Character();
    // Turns by look input towards `point` (the gun's line through it) at most `maxDegrees`;
    // true when the gun's line now passes within kFireTolerance of it.
    bool LookAt(PlayerInput& input, const Gun& gun, Vec3 point, float maxDegrees);
    // The middle of the nearest of `others` that the gun's ray would reach in the open.
    static std::optional<Vec3> NearestOther(const Gun& gun, std::span<const Ref<GameObject>> others);

    World& world_;
    Settings settings_;
    Ref<PlayerInput> character_;
    AISkirmish plan_;
    // Where the next shot goes from the target's aim point, drawn once per shot as a
    // fighter's aim is.
    std::optional<Vec3> shotOffset_;
    Ref<CharacterMotor> shotTarget_;
};

}  // namespace overmatch
