#pragma once
// An ordered route of waypoint objects: a level's player route, a character's own path. A
// looping route starts over at its first waypoint after its last, as a survival level's round
// of covers does.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>
#include <vector>

namespace overmatch {

class WaypointList : public Component {
public:
    static constexpr std::string_view kKindName = "WaypointList";

    std::vector<Ref<GameObject>> waypoints;
    bool loop = false;

    static void Reflect(Reflector<WaypointList>& r) {
        r.Field("waypoints", &WaypointList::waypoints).Field("loop", &WaypointList::loop);
    }
};

}  // namespace overmatch
