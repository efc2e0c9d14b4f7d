#pragma once
// A cover point: a trigger volume where the player's character, walked there by its AI,
// stops and the player takes over the fight; TakeNextCover hands the character back to its
// AI so that it walks on to the next cover. The level's progress re-arms the volumes.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>

namespace overmatch {

class StopAtWaypoint : public Component {
public:
    static constexpr std::string_view kKindName = "StopAtWaypoint";

    Ref<GameObject> player;  // the character that arrived; empty before

    void OnTriggerEnter(Collider& other) override;
    // Called by the level's progress when the player is to leave this cover.
    void TakeNextCover();

    static void Reflect(Reflector<StopAtWaypoint>& r) {
        r.Handler("TakeNextCover", &StopAtWaypoint::TakeNextCover);
    }

private:
    void Arrive(GameObject& character);
    Routine Leave();
};

}  // namespace overmatch
