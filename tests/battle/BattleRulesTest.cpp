// Team battle's rules in the shooter kit, beside the campaign's: health in every mode but the
// campaign's, spawn protection in team battle (which a kill ignores), and the crosshair
// following the match. Deaths going to the match are the match manager's tests.

#include "battle/BattleRules.h"

#include "battle/PvPGameStateManager.h"
#include "campaign/CharacterRules.h"
#include "campaign/GameStateManager.h"
#include "platform/engine/content/FunctionSceneSource.h"
#include "platform/engine/core/World.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/KitRules.h"
#include "platform/kit/PlayerInput.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/ProfileServices.h"

#include <gtest/gtest.h>

#include <optional>

namespace overmatch {
namespace {

// Each test loads an empty scene in the mode it needs and spawns its characters by hand, so the
// health and protection it sees come from the installed rules.
class BattleRulesTest : public ::testing::Test {
protected:
    World world;

    void SetUp() override {
        world.State<ProfileServices>().store = std::make_shared<MemoryPreferenceStore>();
        InstallCharacterRules(world);
        InstallBattleRules(world);
        InstallBattleRules(world);  // the host installs content more than once
        auto source = std::make_shared<FunctionSceneSource>();
        source->Add("Scene", [](World&) { return std::vector<GameObject*>{}; });
        world.scenes().SetSource(source);
        world.scenes().SetBuildList({"Scene"});
    }

    // The mode is saved before the load so that the new scene starts in it. A failed load ends
    // this helper but not the calling test, since ASSERT_TRUE returns only from the function it
    // stands in.
    void StartSceneIn(int mode) {
        Prefs(world).SetMode(mode);
        ASSERT_TRUE(world.scenes().LoadNow("Scene"));
    }

    // The template's 100 health and 3 regeneration match no expected row, so a rule that did not
    // run shows up at once. The reference returned is to the instance, not to the template.
    CharacterHealth& Spawn(bool player) {
        GameObject& t = world.CreateDetached("Template");
        auto& health = t.AddComponent<CharacterHealth>();
        health.health = health.maximumHealth = 100;
        health.regeneration = 3;
        // This component is the one difference between a player and any other character here.
        if (player) t.AddComponent<PlayerInput>();
        return *world.Instantiate(t).GetComponent<CharacterHealth>();
    }
};

TEST_F(BattleRulesTest, EveryModeButTheCampaignsGivesTheTeamBattleHealth) {
    struct Case {
        int mode;
        bool player;
        float health, regeneration;
    };
    const Case cases[] = {{2, true, 230, 2},
                          {2, false, 230, 2},
                          {0, false, 230, 2},
                          {5, true, 230, 2},
                          // The campaign's own rule decides there.
                          {1, true, 400, 4},
                          {1, false, 150, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << (c.player ? ", player" : ", other"));
        StartSceneIn(c.mode);
        // Set before the spawn, because the campaign rows' numbers are those expected at this
        // difficulty.
        Prefs(world).SetGameDifficulty(1);
        const CharacterHealth& health = Spawn(c.player);
        EXPECT_EQ(health.health, c.health);
        EXPECT_EQ(health.maximumHealth, c.health);
        EXPECT_EQ(health.regeneration, c.regeneration);
    }
}

TEST_F(BattleRulesTest, InTeamBattleACharacterTakesNoHitsForThreeSecondsButAKillStillKills) {
    StartSceneIn(PlayerPrefsManager::TeamBattleMode);
    CharacterHealth& shot = Spawn(false);
    CharacterHealth& killed = Spawn(false);
    // No time has passed since the spawn, so the hit falls within the protection and the full 230
    // stays.
    shot.Hit(50);
    EXPECT_EQ(shot.health, 230);
    killed.Kill();
    EXPECT_TRUE(killed.isDead());
    // Just past the three seconds. Health is already at its maximum, so regeneration adds nothing
    // and the next hit gives 230 - 50 = 180.
    world.Advance(3.05);
    shot.Hit(50);
    EXPECT_EQ(shot.health, 180);

    // Other modes protect nobody.
    StartSceneIn(0);
    CharacterHealth& elsewhere = Spawn(false);
    // Hit in the same moment as the spawn, with the same 230 health as in team battle: 180 at once
    // shows that there is no protection.
    elsewhere.Hit(50);
    EXPECT_EQ(elsewhere.health, 180);
}

TEST_F(BattleRulesTest, OutsideTheCampaignTheCrosshairFollowsTheMatch) {
    KitRules& rules = world.State<KitRules>();
    struct Case {
        int mode;
        bool levelRunning, matchRunning, visible;
    };
    // The two flags are opposite in every row, so the result tells which one the crosshair
    // follows: the level's in mode 1, the match's in the others.
    const Case cases[] = {{PlayerPrefsManager::TeamBattleMode, false, true, true},
                          {PlayerPrefsManager::TeamBattleMode, true, false, false},
                          {0, false, true, true},
                          {1, true, false, true},
                          {1, false, true, false}};
    for (const Case& c : cases) {
        StartSceneIn(c.mode);
        // Both flags are set after the load, so nothing done while the scene starts can change
        // them before the check.
        world.State<GameStateManagerStatics>().isGameRunning = c.levelRunning;
        world.State<PvPGameStateManagerStatics>().isGameRunning = c.matchRunning;
        // Comparing with a filled optional also fails if the rules give no answer at all.
        EXPECT_EQ(rules.crosshairVisible(), std::optional<bool>(c.visible)) << "mode " << c.mode;
    }
}

}  // namespace
}  // namespace overmatch
