#include "platform/kit/AIWaypoints.h"

#include "platform/engine/core/World.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/WaypointList.h"

#include <algorithm>

namespace overmatch {

WaypointList* AIWaypoints::list() const { return route ? route.Get() : GetComponent<WaypointList>(); }

bool AIWaypoints::isFinished() const {
    const WaypointList* l = list();
    return !l || index_ >= l->waypoints.size();
}

void AIWaypoints::GoOn() {
    if (!waiting_) return;
    waiting_ = false;
    ++index_;
}

void AIWaypoints::FixedUpdate() {
    WaypointList* l = list();
    CharacterMotor* motor = GetComponent<CharacterMotor>();
    if (!l || !motor || waiting_) return;

    // A waypoint destroyed since the route was made is passed over.
    while (index_ < l->waypoints.size() && !l->waypoints[index_]) ++index_;
    // A looping route with a waypoint left goes round again; one of none ends as any route.
    if (index_ >= l->waypoints.size() && l->loop &&
        std::any_of(l->waypoints.begin(), l->waypoints.end(),
                    [](const Ref<GameObject>& w) { return bool(w); })) {
        index_ = 0;
        while (!l->waypoints[index_]) ++index_;
    }
    if (index_ >= l->waypoints.size()) {
        if (!endRaised_ && !l->waypoints.empty()) {
            endRaised_ = true;
            onPathEnd.Invoke();
        }
        return;
    }

    if (!motor->MoveTowards(l->waypoints[index_]->transform().position(), World::kFixedStep)) return;
    int reached = static_cast<int>(index_);
    if (stopAtEachWaypoint) {
        waiting_ = true;
    } else {
        ++index_;
    }
    onWaypointReached.Invoke(reached);
}

}  // namespace overmatch
