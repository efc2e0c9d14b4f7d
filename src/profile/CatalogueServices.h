#pragma once
// Where the loaded catalogue lives for the run: the host loads content/catalogue.json once and
// puts it here; screens and level controllers read it through Catalogue(world). Tests put a
// catalogue of their own.

#include "platform/engine/core/World.h"
#include "profile/GameData.h"

#include <memory>

namespace overmatch {

struct CatalogueServices {
    std::shared_ptr<const GameData> gameData;
};

// The run's catalogue, or null (logged) when none was loaded.
inline const GameData* Catalogue(World& world) {
    const GameData* data = world.State<CatalogueServices>().gameData.get();
    if (!data) world.log().Error("no catalogue is loaded");
    return data;
}

}  // namespace overmatch
