#include "platform/effects/WaypointMover.h"

#include "platform/engine/core/World.h"

namespace overmatch {

void WaypointMover::Stop() { stopped_ = true; }

void WaypointMover::Update() {
    if (!isMoving()) return;
    float budget = speed * world().deltaTime();
    // What is left of this frame's travel carries on to the next waypoint, so the pace along
    // the path does not depend on where the waypoints stand.
    while (index_ < waypoints.size()) {
        const GameObject* waypoint = waypoints[index_].Get();
        if (!waypoint) {
            ++index_;
            continue;
        }
        Vec3 here = transform().position();
        Vec3 toPoint = waypoint->transform().position() - here;
        float distance = toPoint.Length();
        if (faceAlongPath && distance > 1e-4f)
            transform().SetRotation(Quat::LookRotation(toPoint / distance));
        if (distance > budget) {
            if (budget > 0) transform().SetPosition(here + toPoint * (budget / distance));
            return;
        }
        transform().SetPosition(waypoint->transform().position());
        budget -= distance;
        ++index_;
    }
    finished_ = true;
    onPathEnd.Invoke();
}

}  // namespace overmatch
