#include "ads/AnalyticsEvents.h"

#include "platform/services/AnalyticsServices.h"

namespace overmatch {

void AnalyticsEvents::Report(World& world, std::string_view eventName) {
    if (AnalyticsEvents* hook = instance(world)) hook->AddAnalyticsEvent(std::string(eventName));
}

void AnalyticsEvents::AddAnalyticsEvent(const std::string& eventName) {
    // A copy: a sink that replaces itself while recording must not be freed under the call.
    if (auto sink = world().State<AnalyticsServices>().sink) sink->Record(eventName);
}

void AnalyticsEvents::Awake() { world().State<AnalyticsEventsStatics>().instance = this; }

void AnalyticsEvents::Start() { world().DontDestroyOnLoad(gameObject()); }

}  // namespace overmatch
