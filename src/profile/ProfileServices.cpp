#include "profile/ProfileServices.h"

#include "platform/engine/World.h"
#include "platform/services/MemoryPreferenceStore.h"

namespace overmatch {

PlayerPrefsManager Prefs(World& world) {
    auto& services = world.State<ProfileServices>();
    if (!services.store) {
        world.log().Warning("no preference store was set; the profile lasts for this run only");
        services.store = std::make_shared<MemoryPreferenceStore>();
    }
    return PlayerPrefsManager(*services.store);
}

}  // namespace overmatch
