#pragma once
// The one hook through which the game reports named analytics events. It records nothing
// itself: it hands each name to the world's analytics sink (AnalyticsServices), and with no
// sink set the event is accepted and dropped. Reporters go through Report(), which does
// nothing while no hook is alive, so a scene without the hook reports nothing.
//
// The newest hook to be created is `instance`; an older one is left alive but no longer used.
// The hook survives scene loads from its first tick on.

#include "platform/engine/core/World.h"
#include "platform/engine/reflection/Ref.h"

#include <string>
#include <string_view>

namespace overmatch {

class AnalyticsEvents;

// Program-run statics of the hook: world.State<AnalyticsEventsStatics>().
struct AnalyticsEventsStatics {
    Ref<AnalyticsEvents> instance;  // reads empty until a hook is created and after it is destroyed
};

class AnalyticsEvents : public Component {
public:
    static constexpr std::string_view kKindName = "AnalyticsEvents";

    static AnalyticsEvents* instance(World& world) {
        return world.State<AnalyticsEventsStatics>().instance.Get();
    }
    // Reports through the live hook; a no-operation when there is none.
    static void Report(World& world, std::string_view eventName);

    void AddAnalyticsEvent(const std::string& eventName);

    void Awake() override;
    void Start() override;

    static void Reflect(Reflector<AnalyticsEvents>& r) {
        r.Handler("AddAnalyticsEvent", &AnalyticsEvents::AddAnalyticsEvent);
    }
};

}  // namespace overmatch
