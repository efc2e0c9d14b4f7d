#pragma once
// Turns the trigger hooks of its object's trigger volume into events that scenes bind: who
// entered and who left (optionally only objects with a given tag).

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/events/Event.h"

#include <string>
#include <string_view>

namespace overmatch {

class TriggerEvent : public Component {
public:
    static constexpr std::string_view kKindName = "TriggerEvent";

    std::string tagFilter;  // empty: every object
    Event<GameObject*> onEnter;
    Event<GameObject*> onExit;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Reflect(Reflector<TriggerEvent>& r) {
        r.Field("tagFilter", &TriggerEvent::tagFilter)
            .Field("onEnter", &TriggerEvent::onEnter)
            .Field("onExit", &TriggerEvent::onExit);
    }

private:
    GameObject* Matching(Collider& other) const;
};

}  // namespace overmatch
