#pragma once
// The fight seen from above, for a page that draws it: every character in play with its side,
// place, health and facing, the live drones, vehicles and explosives, and the ground they
// stand on. Empty outside a level or a match, where there is nothing to draw.

#include <nlohmann/json.hpp>

namespace overmatch {

class World;

class MapView {
public:
    // {"bounds": [minX, minZ, maxX, maxZ], "characters": [...], "actors": [...]}.
    static nlohmann::json Capture(World& world);

    // Metres left round what is drawn, so that a marker at the edge is not cut in half.
    static constexpr double kMargin = 5.0;
};

}  // namespace overmatch
