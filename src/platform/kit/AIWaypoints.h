#pragma once
// Walks its character along a waypoint route, one waypoint after the other, at the motor's
// speed, each physics step while enabled. Disabling it stops the character where it is;
// enabling it again walks on to the same waypoint (a cover point hands the player's
// character between walking and fighting this way). With stopAtEachWaypoint it waits at
// every waypoint it reaches until GoOn. A looping route has no end: after its last waypoint
// the walk goes on to its first.

#include "platform/engine/core/Component.h"
#include "platform/engine/events/Event.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/kit/WaypointList.h"

#include <cstddef>
#include <string_view>

namespace overmatch {

class AIWaypoints : public Component {
public:
    static constexpr std::string_view kKindName = "AIWaypoints";

    Ref<WaypointList> route;  // empty: the WaypointList on this object
    bool stopAtEachWaypoint = false;
    Event<int> onWaypointReached;  // the index of the waypoint reached
    Event<> onPathEnd;             // the last waypoint was reached (once per route)

    // The waypoint being walked to; the route's length once at the end.
    std::size_t currentIndex() const { return index_; }
    bool isWaiting() const { return waiting_; }
    bool isFinished() const;
    // Leaves the waypoint it waits at for the next one.
    void GoOn();

    void FixedUpdate() override;

    static void Reflect(Reflector<AIWaypoints>& r) {
        r.Field("route", &AIWaypoints::route)
            .Field("stopAtEachWaypoint", &AIWaypoints::stopAtEachWaypoint)
            .Field("onWaypointReached", &AIWaypoints::onWaypointReached)
            .Field("onPathEnd", &AIWaypoints::onPathEnd)
            .Handler("GoOn", &AIWaypoints::GoOn);
    }

private:
    WaypointList* list() const;

    std::size_t index_ = 0;
    bool waiting_ = false;
    bool endRaised_ = false;
};

}  // namespace overmatch
