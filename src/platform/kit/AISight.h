#pragma once
// A character's eyes: each frame while enabled it looks for opponents (living characters of
// another side) within range and in the open (no solid collider between its eyes and their
// aim point), and keeps the nearest as its target. Disabled, it sees nothing.
//
// It looks through the physics world: the characters it considers are those with a collider
// (on them or below them) within range of its eyes, which every character that stands in a
// collider around its aim point has. It looks at them nearest first and stops at the first it
// sees; of two at the same distance, the one whose motor was enabled first comes first.
// Nearest is that look on its own, for eyes that are not a component (a bot in the player's
// place looks through the player's character).

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>

namespace overmatch {

class CharacterMotor;
class GameObject;

class AISight : public Component {
public:
    static constexpr std::string_view kKindName = "AISight";

    float range = 30;        // metres
    float eyeHeight = 1.6f;  // above the character's origin

    // The nearest opponent seen at the last look, while it lives; null when none.
    CharacterMotor* target() const;
    // Whether `other` is an opponent this character sees now.
    bool CanSee(const CharacterMotor& other) const;

    // The nearest opponent of `self` that eyes at `eye` see within `range`, or null.
    static CharacterMotor* Nearest(const GameObject& self, Vec3 eye, float range);

    void Update() override;
    void OnDisable() override;

    static void Reflect(Reflector<AISight>& r) {
        r.Field("range", &AISight::range).Field("eyeHeight", &AISight::eyeHeight);
    }

private:
    // Everything CanSee asks but the ray: an opponent, alive, its aim point within range.
    static bool MaySee(const GameObject& self, const CharacterMotor& other, Vec3 eye, float range);
    static bool InTheOpen(const GameObject& self, const CharacterMotor& other, Vec3 eye);

    Ref<CharacterMotor> target_;
};

}  // namespace overmatch
