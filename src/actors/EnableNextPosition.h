#pragma once
// A trigger volume of a level that reveals the next stretch when the player's character
// enters it: objects to activate, objects to deactivate, and enemies to highlight. It stays
// armed and acts on every entry.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>
#include <vector>

namespace overmatch {

class EnableNextPosition : public Component {
public:
    static constexpr std::string_view kKindName = "EnableNextPosition";

    std::vector<Ref<GameObject>> nextPosition;  // activated
    std::vector<Ref<GameObject>> DisableObj;    // deactivated
    bool enableOutline = false;
    std::vector<Ref<GameObject>> enemyForOuline;  // highlighted when enableOutline is set

    void OnTriggerEnter(Collider& other) override;

    static void Reflect(Reflector<EnableNextPosition>& r) {
        r.Field("nextPosition", &EnableNextPosition::nextPosition)
            .Field("DisableObj", &EnableNextPosition::DisableObj)
            .Field("enableOutline", &EnableNextPosition::enableOutline)
            .Field("enemyForOuline", &EnableNextPosition::enemyForOuline);
    }
};

}  // namespace overmatch
