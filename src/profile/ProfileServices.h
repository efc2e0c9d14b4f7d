#pragma once
// The profile's preference store of one world, as program-run state, and the PlayerPrefsManager
// that game code reads and writes the profile through:  Prefs(world()).GetCash().
// The host sets the store before play; tests set a MemoryPreferenceStore.

#include "platform/services/PreferenceStore.h"
#include "profile/PlayerPrefsManager.h"

#include <memory>

namespace overmatch {

class World;

struct ProfileServices {
    std::shared_ptr<PreferenceStore> store;
};

// A view over the world's store, to be used at once and not kept: the store may be replaced
// between frames. A world that was given no store gets an in-memory one (and a log line), so
// game code never reaches a missing store.
PlayerPrefsManager Prefs(World& world);
// The store itself, under the same rule; for changes that must reach it together
// (PreferenceBatch).
PreferenceStore& ProfileStore(World& world);
// Makes the writes the store still holds durable now (a store that defers its commits holds a
// frame's writes until the frame ends). False when they could not be kept; the store logs why.
bool CommitProfile(World& world);

}  // namespace overmatch
