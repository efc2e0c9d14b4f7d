/*
 * Hands out the world's preference store, keeping an in-memory fallback in the world's state so
 * that later calls share it.
 */
#include "profile/ProfileServices.h"

#include "platform/engine/core/World.h"
#include "platform/services/MemoryPreferenceStore.h"

namespace overmatch {

PreferenceStore& ProfileStore(World& world) {
    auto& services = world.State<ProfileServices>();
    if (!services.store) {
        world.log().Warning("no preference store was set; the profile lasts for this run only");
        services.store = std::make_shared<MemoryPreferenceStore>();
    }
    return *services.store;
}

PlayerPrefsManager Prefs(World& world) { return PlayerPrefsManager(ProfileStore(world)); }

bool CommitProfile(World& world) {
    // Read from the state directly, since going through ProfileStore would create the fallback
    // merely to flush it.
    auto& store = world.State<ProfileServices>().store;
    return !store || store->Flush();
}

}  // namespace overmatch
