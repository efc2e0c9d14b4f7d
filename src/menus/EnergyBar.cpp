/*
 * Keeps a single energy keeper in program-run state and sets the profile's energy to full when it
 * starts.
 */
#include "menus/EnergyBar.h"

#include "platform/engine/core/World.h"
#include "profile/ProfileServices.h"

namespace overmatch {

EnergyBar* EnergyBar::instance(World& world) { return world.State<EnergyBarStatics>().instance.Get(); }

void EnergyBar::Awake() {
    Ref<EnergyBar>& live = world().State<EnergyBarStatics>().instance;
    // The first keeper claims the empty slot; a later one finds it taken.
    if (!live) {
        live = this;
    } else {
        world().Destroy(gameObject());
    }
    world().DontDestroyOnLoad(gameObject());
}

void EnergyBar::Start() { Prefs(world()).SetEnergy(kFullEnergy); }

}  // namespace overmatch
