#pragma once
// A drone's health as level content gives it. It is a value only: the drone's explosive
// (ExplosiveObjects) takes the hits, and the host shows this figure for a drone without one.

#include "platform/engine/core/Component.h"

#include <string_view>

namespace overmatch {

class dronehealth : public Component {
public:
    static constexpr std::string_view kKindName = "dronehealth";

    float Health = 100;

    static void Reflect(Reflector<dronehealth>& r) { r.Field("Health", &dronehealth::Health); }
};

}  // namespace overmatch
