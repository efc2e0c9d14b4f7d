#pragma once
// A place in a scene where a fighter that fights on the move (AIFighterBrain's `skirmish`)
// may take cover: an object placed behind something solid. One fighter holds it at a time;
// the hold ends when that fighter lets it go, dies or leaves the scene.

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>

namespace overmatch {

class GameObject;

class AICoverPoint : public Component {
public:
    static constexpr std::string_view kKindName = "AICoverPoint";

    Vec3 position() const;
    // Nobody else holds it: it is free, or `fighter` holds it already.
    bool IsFreeFor(const GameObject& fighter) const;
    void Claim(GameObject& fighter);
    // Lets it go if `fighter` holds it.
    void Release(const GameObject& fighter);

private:
    Ref<GameObject> holder_;
};

}  // namespace overmatch
