/*
 * Plays the first shipped level up to its first cover and compares the captured map with the live
 * world, character by character. The test drives the game by script lines, where an empty result
 * means the line was carried out, and reads positions and health back through the engine's own
 * objects. It then kills one of the enemies it found and captures again, since a capture is a
 * snapshot that does not follow the world.
 */
#include "ShippedLevels.h"

#include "campaign/LevelManager.h"
#include "campaign/LevelProgress.h"
#include "platform/kit/CharacterHealth.h"
#include "web/MapView.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

class MapViewTest : public test::ShippedLevels {};

TEST_F(MapViewTest, ShowsEveryCharacterInPlayOnItsSideWhereItStandsAndADeadOneAsDead) {
    EXPECT_EQ(MapView::Capture(world).at("characters"), nlohmann::json::array());
    Play(1);
    const LevelManager& level = *GameStateManager::instance(world)->currentActiveLevel.Get();
    // A cut scene has to be ended before the covers come into play, and which button does so
    // depends on whether it must be watched.
    if (level.haveCutScene) {
        const char* control = level.mustWatch ? "Canvas/Objective/Play" : "Canvas/Objective/Skip";
        ASSERT_EQ(Run(fmt::format("until {} active within 30", control)), "");
        ASSERT_EQ(Run(fmt::format("tap {}", control)), "");
    }
    const LevelProgress& progress = *GameStateManager::instance(world)->currentProgressLevel.Get();
    ASSERT_EQ(
        Run(fmt::format("until {}/Hud active within 30", progress.covers.front().Get()->gameObject().Path())),
        "");

    const nlohmann::json map = MapView::Capture(world);
    const nlohmann::json& bounds = map.at("bounds");
    int players = 0, enemies = 0;
    std::string enemy;
    for (const nlohmann::json& c : map.at("characters")) {
        SCOPED_TRACE(c.dump());
        // The id doubles as a path that the world can look up, which the kill line below also
        // relies on.
        const GameObject* object = world.Find(c.at("id").get<std::string>());
        ASSERT_NE(object, nullptr);
        ASSERT_NE(object->GetComponent<CharacterHealth>(), nullptr);
        const Vec3 at = object->transform().position();
        EXPECT_NEAR(c.at("x").get<double>(), at.x, 0.01);
        EXPECT_NEAR(c.at("z").get<double>(), at.z, 0.01);
        EXPECT_NEAR(c.at("facing").get<double>(), object->transform().eulerAngles().y, 0.5);
        // The bounds read as least x, least z, greatest x, greatest z, and a character on the very
        // edge would fail.
        EXPECT_TRUE(bounds[0] < c.at("x") && c.at("x") < bounds[2] && bounds[1] < c.at("z") &&
                    c.at("z") < bounds[3]);
        EXPECT_EQ(c.at("alive"), true);
        EXPECT_GT(c.at("health").get<int>(), 0);
        EXPECT_LE(c.at("health"), c.at("maxHealth"));
        players += c.at("side") == "player";
        if (c.at("side") == "enemy") {
            ++enemies;
            // Overwritten each time, so the last enemy listed is the one killed.
            enemy = c.at("id");
        }
    }
    EXPECT_EQ(players, 1);
    ASSERT_GT(enemies, 0);

    // Its body lies on the map until it is taken away.
    ASSERT_EQ(Run("kill " + enemy), "");
    const nlohmann::json after = MapView::Capture(world).at("characters");
    const auto dead =
        std::find_if(after.begin(), after.end(), [&](const auto& c) { return c.at("id") == enemy; });
    ASSERT_NE(dead, after.end());
    EXPECT_EQ(dead->at("alive"), false);
    EXPECT_EQ(dead->at("health"), 0);
}

}  // namespace
}  // namespace overmatch
