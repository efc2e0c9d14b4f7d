#pragma once
// Moves its object along a path of waypoint objects at a constant speed (game time), facing
// the way it goes, and raises onPathEnd once when it reaches the last one. A cut scene's
// camera travels this way; the scene binds the end event. Stop halts it for good, without
// the end event.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/events/Event.h"
#include "platform/engine/reflection/Ref.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace overmatch {

class WaypointMover : public Component {
public:
    static constexpr std::string_view kKindName = "WaypointMover";

    std::vector<Ref<GameObject>> waypoints;
    float speed = 5;  // metres per second of game time
    bool faceAlongPath = true;
    Event<> onPathEnd;

    void Stop();
    bool isMoving() const { return !stopped_ && !finished_; }
    bool hasFinished() const { return finished_; }
    // The waypoint being moved to.
    std::size_t currentIndex() const { return index_; }

    void Update() override;

    static void Reflect(Reflector<WaypointMover>& r) {
        r.Field("waypoints", &WaypointMover::waypoints)
            .Field("speed", &WaypointMover::speed)
            .Field("faceAlongPath", &WaypointMover::faceAlongPath)
            .Field("onPathEnd", &WaypointMover::onPathEnd)
            .Handler("Stop", &WaypointMover::Stop);
    }

private:
    std::size_t index_ = 0;
    bool stopped_ = false;
    bool finished_ = false;
};

}  // namespace overmatch
