/*
 * Checks a character's health from spawn to death: regeneration, hits that count and hits that do
 * not, a death that is reported once, and the putting away of the body. The table-driven tests
 * build a new World for each row so that no row affects the next; the others use the fixture's
 * world and its shared rules object. Creation and activation rules run while a character is being
 * spawned, so a test has to add them before it makes the character. Delays count in game time,
 * which the time scale can slow or stop.
 */
#include "KitWorld.h"

#include "platform/kit/PlayerInput.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <vector>

namespace overmatch {
namespace {

using ::testing::ElementsAre;

class CharacterHealthTest : public test::KitWorld {};

TEST_F(CharacterHealthTest, RegeneratesPerSecondOfGameTimeUpToTheMaximum) {
    struct Case {
        const char* name;
        float start, regeneration, scale;
        double seconds;
        float expected;
    };
    // The expected value is start + regeneration * scale * seconds, held at the maximum of 400.
    // The last row gives 300 + 4 * 0.5 * 2 = 304; in the second, 398 + 8 = 406 is cut to 400.
    const Case cases[] = {
        {"4 per second for 2 s", 300, 4, 1, 2, 308},        {"capped at the maximum", 398, 4, 1, 2, 400},
        {"none without regeneration", 300, 0, 1, 2, 300},   {"time scale 0 stops it", 300, 4, 0, 2, 300},
        {"half speed, half as much", 300, 4, 0.5f, 2, 304},
    };
    for (const Case& c : cases) {
        World w;
        auto& h = w.CreateObject("Soldier").AddComponent<CharacterHealth>();
        h.maximumHealth = 400;
        h.health = c.start;
        h.regeneration = c.regeneration;
        w.SetTimeScale(c.scale);
        w.Advance(c.seconds);
        EXPECT_NEAR(h.health, c.expected, 0.1f) << c.name;
        // The tolerance above would accept 400.05 in the capped row, so the limit is checked on
        // its own.
        EXPECT_LE(h.health, h.maximumHealth) << c.name;
    }
}

TEST_F(CharacterHealthTest, DeathIsReportedExactlyOnceToTheRulesAndTheScene) {
    std::vector<std::string> reports;
    // Both listeners write to the same list, so it shows the order as well as the count: the rule
    // hears of the death before the scene's event.
    rules.onDeath.Add([&](CharacterHealth& h) { reports.push_back("rules:" + h.gameObject().name()); });
    GameObject& enemy = Character("Enemy", {});
    HealthOf(enemy).onDeath.AddListener(
        Owner(), [&](GameObject* dead) { reports.push_back("event:" + dead->name()); });

    HealthOf(enemy).Hit(60);
    EXPECT_TRUE(reports.empty());
    // The first hit left 40 of 100, so this one kills. The further hit and the Kill strike a dead
    // character and must add no report.
    HealthOf(enemy).Hit(60);
    HealthOf(enemy).Hit(60);
    HealthOf(enemy).Kill();
    Play(1);

    EXPECT_THAT(reports, ElementsAre("rules:Enemy", "event:Enemy"));
    EXPECT_TRUE(HealthOf(enemy).isDead());
    // 40 - 60 would be -20, but health stops at 0.
    EXPECT_EQ(HealthOf(enemy).health, 0);
}

TEST_F(CharacterHealthTest, DeadStopsRegenerating) {
    GameObject& enemy = Character("Enemy", {});
    // At 50 per second, the second played below would bring back half the health if death did not
    // stop it.
    HealthOf(enemy).regeneration = 50;
    HealthOf(enemy).Hit(100);
    Play(1);
    EXPECT_EQ(HealthOf(enemy).health, 0);
}

TEST_F(CharacterHealthTest, BodyIsDeactivatedFiveSecondsAfterDeathNotBefore) {
    GameObject& enemy = Character("Enemy", {});
    // Separates the death from the spawn: were the five seconds counted from the spawn, the body
    // would be gone before the first check at 5.9 s.
    Play(1);
    HealthOf(enemy).Hit(1000);
    Play(4.9);
    EXPECT_TRUE(enemy.activeSelf());
    Play(0.2);
    EXPECT_FALSE(enemy.activeSelf());
    EXPECT_FALSE(enemy.IsDestroyPending()) << "the body is put away, not destroyed";
}

TEST_F(CharacterHealthTest, BodyRemovalWaitsForGameTime) {
    GameObject& enemy = Character("Enemy", {});
    HealthOf(enemy).Kill();
    world.SetTimeScale(0);
    // Twice the five-second delay, yet at time scale 0 no game time passes and the body stays.
    Play(10);
    EXPECT_TRUE(enemy.activeSelf());
}

TEST_F(CharacterHealthTest, HealthSetByTheCreationRuleIsThereWhenTheSpawnReturns) {
    // The campaign's table: the player 400, others by difficulty.
    rules.onCreated.Add([](CharacterHealth& h) {
        h.health = h.maximumHealth = h.isPlayer() ? 400.0f : 200.0f;
        h.regeneration = h.isPlayer() ? 2.0f : 0.0f;
    });
    GameObject& playerTemplate = world.CreateDetached("Player");
    playerTemplate.AddComponent<CharacterHealth>();
    playerTemplate.AddComponent<PlayerInput>();
    GameObject& enemyTemplate = world.CreateDetached("Enemy");
    enemyTemplate.AddComponent<CharacterHealth>();
    EXPECT_EQ(HealthOf(playerTemplate).health, 100) << "templates run no hooks";

    GameObject& player = world.Instantiate(playerTemplate);
    GameObject& enemy = world.Instantiate(enemyTemplate);

    // No step is run after Instantiate, so the rule must have done its work during the spawn
    // itself.
    EXPECT_EQ(HealthOf(player).health, 400);
    EXPECT_EQ(HealthOf(player).maximumHealth, 400);
    EXPECT_EQ(HealthOf(player).regeneration, 2);
    EXPECT_EQ(HealthOf(enemy).health, 200);
    EXPECT_EQ(HealthOf(enemy).regeneration, 0);
}

TEST_F(CharacterHealthTest, HitsThatDoNotCount) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        bool invulnerable;
        double protection;
        float amount;
    };
    const Case cases[] = {
        {"invulnerable", true, 0, 30},          {"protected", false, 3, 30},     {"zero", false, 0, 0},
        {"negative would heal", false, 0, -30}, {"not a number", false, 0, nan},
    };
    for (const Case& c : cases) {
        World w;
        auto& h = w.CreateObject("Soldier").AddComponent<CharacterHealth>();
        h.health = 50;
        h.invulnerable = c.invulnerable;
        // A protection of 0 in the table means that the row has none, so the call is left out.
        if (c.protection > 0) h.ProtectFor(c.protection);
        // Not-a-number compares false with every number, so a check such as amount <= 0 alone
        // would let it through and health would become not-a-number too.
        h.Hit(c.amount);
        EXPECT_EQ(h.health, 50) << c.name;
        EXPECT_FALSE(h.isDead()) << c.name;
    }
}

TEST_F(CharacterHealthTest, SpawnProtectionFromTheActivationRuleLastsItsSeconds) {
    // Team battle's rule: no damage for 3 s after each activation.
    rules.onActivated.Add([](CharacterHealth& h) { h.ProtectFor(3); });
    GameObject& fighter = Character("Fighter", {});
    CharacterHealth& h = HealthOf(fighter);

    // 2.9 s lies just inside the 3 s of protection, and the further 0.2 s below lead just past its
    // end.
    Play(2.9);
    h.Hit(30);
    EXPECT_EQ(h.health, 100);
    Play(0.2);
    h.Hit(30);
    EXPECT_EQ(h.health, 70);

    // Switched off and on with no time between, so the rule has to run at once on activation and
    // start a new 3 s.
    fighter.SetActive(false);
    fighter.SetActive(true);
    h.Hit(30);
    EXPECT_EQ(h.health, 70) << "protected again after reactivation";
    h.Kill();
    EXPECT_TRUE(h.isDead()) << "a designer's kill is lethal whatever protects";
}

}  // namespace
}  // namespace overmatch
