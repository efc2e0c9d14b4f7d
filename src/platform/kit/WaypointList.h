#pragma once
// An ordered route of waypoint objects: a level's player route, a character's own path.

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

    static void Reflect(Reflector<WaypointList>& r) { r.Field("waypoints", &WaypointList::waypoints); }
};

}  // namespace overmatch
