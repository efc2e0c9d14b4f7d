/*
 * Builds one JSON snapshot of the fight by reading the world, which it leaves as it is. If a
 * campaign or match manager exists, Capture walks the object tree for characters with health, then
 * adds the live level actors. Each position also goes into a shared Bounds, which gives the ground
 * rectangle at the end. With no manager the same keys come back with empty lists and a zero
 * rectangle.
 */
#include "web/MapView.h"

#include "battle/PvPGameStateManager.h"
#include "campaign/GameStateManager.h"
#include "platform/engine/core/World.h"
#include "platform/kit/ActorSide.h"
#include "platform/kit/CharacterHealth.h"
#include "terminal/CharacterResolver.h"
#include "terminal/ControlResolver.h"
#include "terminal/LevelActors.h"
#include "terminal/ScreenReading.h"
#include "terminal/TreeOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace overmatch {
namespace {

// Rounded to the centimetre: a page needs no more, and the state stays small and steady.
double Metres(double value) { return std::round(value * 100.0) / 100.0; }

struct Bounds {
    double minX = std::numeric_limits<double>::max();
    double minZ = std::numeric_limits<double>::max();
    // lowest(), not min(): for a double min() is the smallest positive number, and a fight wholly
    // at negative coordinates would get a wrong edge.
    double maxX = std::numeric_limits<double>::lowest();
    double maxZ = std::numeric_limits<double>::lowest();

    void Add(double x, double z) {
        minX = std::min(minX, x);
        minZ = std::min(minZ, z);
        maxX = std::max(maxX, x);
        maxZ = std::max(maxZ, z);
    }
    nlohmann::json ToJson() const {
        // Without a point the limits are still inverted, and would go out as enormous numbers. A
        // single point is not empty: a character at (3, 4) gives [-2, -1, 8, 9] with the margin of
        // 5.
        if (minX > maxX) return nlohmann::json::array({0, 0, 0, 0});
        const double m = MapView::kMargin;
        return nlohmann::json::array(
            {Metres(minX - m), Metres(minZ - m), Metres(maxX + m), Metres(maxZ + m)});
    }
};

}  // namespace

nlohmann::json MapView::Capture(World& world) {
    nlohmann::json characters = nlohmann::json::array();
    nlohmann::json actors = nlohmann::json::array();
    Bounds bounds;
    if (GameStateManager::instance(world) || PvPGameStateManager::instance(world)) {
        const ControlResolver objects(world, nullptr);
        const CharacterHealth* player = CharacterResolver(world, objects).Player();
        // Either pointer may be null. Without a player, or without a side on it, nobody counts as
        // an ally and each listed character other than the player is an enemy.
        const ActorSide* playerSide = player ? player->gameObject().GetComponent<ActorSide>() : nullptr;
        WalkInTreeOrder(world, [&](GameObject& object) {
            // False drops the whole subtree of an inactive object; an object that merely lacks
            // health returns true below, because its children may be characters.
            if (!object.activeInHierarchy()) return false;
            const CharacterHealth* health = object.GetComponent<CharacterHealth>();
            if (!health) return true;
            const ActorSide* side = object.GetComponent<ActorSide>();
            const bool ally = playerSide && side && side->side == playerSide->side;
            const Vec3 at = object.transform().position();
            bounds.Add(at.x, at.z);
            characters.push_back({{"id", object.Path()},
                                  {"side", health == player ? "player"
                                           : ally           ? "ally"
                                                            : "enemy"},
                                  {"x", Metres(at.x)},
                                  {"z", Metres(at.z)},
                                  {"health", health->isDead() ? 0 : WholePoints(health->health)},
                                  {"maxHealth", WholePoints(health->maximumHealth)},
                                  {"facing", std::round(object.transform().eulerAngles().y)},
                                  {"alive", !health->isDead()}});
            return true;
        });
        for (const LevelActor& actor : LiveLevelActors(world)) {
            const Vec3 at = actor.position;
            bounds.Add(at.x, at.z);
            actors.push_back({{"id", actor.path},
                              {"kind", actor.kind},
                              {"x", Metres(at.x)},
                              {"z", Metres(at.z)},
                              {"health", actor.health},
                              {"maxHealth", actor.maximumHealth}});
        }
    }
    return {
        {"bounds", bounds.ToJson()}, {"characters", std::move(characters)}, {"actors", std::move(actors)}};
}

}  // namespace overmatch
