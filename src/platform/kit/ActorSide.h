#pragma once
// The side a character fights on. Characters of different sides are opponents; a character
// without a side is nobody's opponent.

#include "platform/engine/core/Component.h"

#include <string_view>

namespace overmatch {

class GameObject;

class ActorSide : public Component {
public:
    static constexpr std::string_view kKindName = "ActorSide";

    int side = 1;

    static bool AreOpponents(const GameObject& a, const GameObject& b);

    static void Reflect(Reflector<ActorSide>& r) { r.Field("side", &ActorSide::side); }
};

}  // namespace overmatch
