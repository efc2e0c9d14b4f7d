// The character rules installed into the shooter kit: health by play mode and difficulty,
// set as a character's health is created (so a spawned copy has it when the spawn returns),
// and where deaths go outside the campaign or without a level. The rules go by the play mode
// the profile held as the scene started, so each case starts a scene in its mode.

#include "campaign/CharacterRules.h"

#include "campaign/GameStateManager.h"
#include "campaign/LevelProgress.h"
#include "platform/engine/content/FunctionSceneSource.h"
#include "platform/engine/core/World.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/KitRules.h"
#include "platform/kit/PlayerInput.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/ProfileServices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace overmatch {
namespace {

class CharacterRulesTest : public ::testing::Test {
protected:
    World world;

    void SetUp() override {
        world.State<ProfileServices>().store = std::make_shared<MemoryPreferenceStore>();
        InstallCharacterRules(world);
        auto source = std::make_shared<FunctionSceneSource>();
        source->Add("Scene", [](World&) { return std::vector<GameObject*>{}; });
        world.scenes().SetSource(source);
        world.scenes().SetBuildList({"Scene"});
    }

    // Stores the play mode, as the menus do, and starts a new scene in it.
    void StartSceneIn(int mode) {
        Prefs(world).SetMode(mode);
        ASSERT_TRUE(world.scenes().LoadNow("Scene"));
    }

    // A template with its own numbers, which the rules replace.
    GameObject& Template(bool player) {
        GameObject& t = world.CreateDetached(player ? "PlayerTemplate" : "EnemyTemplate");
        auto& health = t.AddComponent<CharacterHealth>();
        health.health = 100;
        health.maximumHealth = 100;
        health.regeneration = 3;
        if (player) t.AddComponent<PlayerInput>();
        return t;
    }
};

TEST_F(CharacterRulesTest, HealthIsSetByDifficultyInTheCampaignBeforeTheSpawnReturns) {
    struct Case {
        int mode, difficulty;
        bool player;
        float health, regeneration;
    };
    const Case cases[] = {
        {1, 0, true, 400, 7},
        {1, 0, false, 120, 0},
        {1, 1, true, 400, 4},
        {1, 1, false, 150, 0},
        {1, 2, true, 400, 2},
        {1, 2, false, 200, 0},
        {1, 3, true, 400, 1},
        {1, 3, false, 250, 0},
        // An odd stored difficulty: the player keeps the template's own regeneration.
        {1, 7, true, 400, 3},
        {1, 7, false, 150, 0},
        {1, -1, true, 400, 3},
        {1, -1, false, 150, 0},
        // Any mode but the campaign: the template's own numbers (team battle's rule sets them).
        {2, 3, true, 100, 3},
        {0, 1, false, 100, 3},
    };
    GameObject& playerTemplate = Template(true);
    GameObject& enemyTemplate = Template(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", difficulty " << c.difficulty
                                          << (c.player ? ", player" : ", other"));
        StartSceneIn(c.mode);
        Prefs(world).SetGameDifficulty(c.difficulty);
        GameObject& copy = world.Instantiate(c.player ? playerTemplate : enemyTemplate);
        const CharacterHealth* health = copy.GetComponent<CharacterHealth>();
        EXPECT_EQ(health->health, c.health);
        EXPECT_EQ(health->maximumHealth, c.health);
        EXPECT_EQ(health->regeneration, c.regeneration);
    }
}

TEST_F(CharacterRulesTest, DeathsOutsideTheCampaignOrWithoutALevelAreLoggedAndDropped) {
    StartSceneIn(2);
    GameObject& level = world.CreateDetached("Level");
    auto& progress = level.AddComponent<LevelProgress>();
    world.AttachToScene(level);
    world.Step();

    world.Instantiate(Template(false)).GetComponent<CharacterHealth>()->Kill();
    world.Instantiate(Template(true)).GetComponent<CharacterHealth>()->Kill();
    EXPECT_EQ(progress.enemyKilledCounter, 0);
    EXPECT_EQ(Prefs(world).GetEnemyKilled(), 0);
    EXPECT_TRUE(world.log().Contains("died outside the campaign"));

    StartSceneIn(1);  // the level goes with the scene it was in
    world.Step();
    world.log().Clear();
    world.Instantiate(Template(false)).GetComponent<CharacterHealth>()->Kill();
    EXPECT_TRUE(world.log().Contains("no progress to count it"));
}

// The host installs content, and with it these rules, each time it is asked to; a second set
// would count every kill twice.
TEST_F(CharacterRulesTest, InstallingTheRulesAgainCountsADeathOnce) {
    InstallCharacterRules(world);
    StartSceneIn(1);
    GameObject& level = world.CreateDetached("Level");
    auto& progress = level.AddComponent<LevelProgress>();
    world.AttachToScene(level);
    world.Step();

    world.Instantiate(Template(false)).GetComponent<CharacterHealth>()->Kill();
    EXPECT_EQ(progress.enemyKilledCounter, 1);
}

TEST_F(CharacterRulesTest, CrosshairShowsOnlyInPlayInTheCampaignAndTheLabelShowsTheProfileName) {
    KitRules& rules = world.State<KitRules>();
    PlayerPrefsManager prefs = Prefs(world);
    prefs.SetPlayerName("Agent");
    EXPECT_EQ(rules.playerName(), std::optional<std::string>("Agent"));
    struct Case {
        int mode;
        bool running, visible;
    };
    for (Case c : {Case{1, true, true}, Case{1, false, false}, Case{2, true, false}, Case{0, true, false}}) {
        StartSceneIn(c.mode);
        world.State<GameStateManagerStatics>().isGameRunning = c.running;
        EXPECT_EQ(rules.crosshairVisible(), std::optional<bool>(c.visible))
            << "mode " << c.mode << " running " << c.running;
    }

    // A mode stored while a scene runs holds from the next scene on.
    StartSceneIn(1);
    EXPECT_EQ(rules.crosshairVisible(), std::optional<bool>(true));
    prefs.SetMode(2);
    EXPECT_EQ(rules.crosshairVisible(), std::optional<bool>(true));
    world.Instantiate(Template(false)).GetComponent<CharacterHealth>()->Kill();
    EXPECT_FALSE(world.log().Contains("died outside the campaign"));
    ASSERT_TRUE(world.scenes().LoadNow("Scene"));
    EXPECT_EQ(rules.crosshairVisible(), std::optional<bool>(false));
}

// Team battle's way in: its rules go beside the campaign's and answer only in their own mode.
TEST_F(CharacterRulesTest, RulesAddedAfterTheCampaignsDecideInTheirOwnMode) {
    constexpr int kBattleMode = 2;
    KitRules& rules = world.State<KitRules>();
    bool matchRunning = false;
    int matchDeaths = 0;
    rules.crosshairVisible.Add([&]() -> std::optional<bool> {
        if (Prefs(world).GetMode() != kBattleMode) return std::nullopt;
        return matchRunning;
    });
    rules.onDeath.Add([&](CharacterHealth&) { matchDeaths += Prefs(world).GetMode() == kBattleMode; });

    struct Case {
        int mode;
        bool levelRunning, matchRunning, visible;
    };
    const Case cases[] = {{1, true, false, true},
                          {1, false, true, false},
                          {kBattleMode, false, true, true},
                          {kBattleMode, true, false, false},
                          {0, true, true, false}};
    for (const Case& c : cases) {
        StartSceneIn(c.mode);
        world.State<GameStateManagerStatics>().isGameRunning = c.levelRunning;
        matchRunning = c.matchRunning;
        EXPECT_EQ(rules.crosshairVisible(), std::optional<bool>(c.visible)) << "mode " << c.mode;
    }

    StartSceneIn(kBattleMode);
    world.Instantiate(Template(false)).GetComponent<CharacterHealth>()->Kill();
    EXPECT_EQ(matchDeaths, 1);
    EXPECT_TRUE(world.log().Contains("died outside the campaign")) << "the campaign's rule still hears it";
}

}  // namespace
}  // namespace overmatch
