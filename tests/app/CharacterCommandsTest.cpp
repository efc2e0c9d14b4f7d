#include "ShippedLevels.h"

#include "battle/PvPEnemyType.h"
#include "battle/PvPMatchManager.h"
#include "campaign/LevelProgress.h"
#include "platform/kit/AIFighterBrain.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/Gun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace overmatch {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

// Level 1 of story one: wave 1 is two riflemen, wave 2 three, fought from two covers.
constexpr std::string_view kWave1 = "Levels/Level_1/Enemies/Wave_1/";
constexpr std::string_view kWave2 = "Levels/Level_1/Enemies/Wave_2/";
constexpr std::string_view kCover1Hud = "Levels/Level_1/Covers/Cover_1/Hud";

class CharacterCommands : public test::ShippedLevels {
protected:
    float Health(std::string_view path) { return Object(path).GetComponent<CharacterHealth>()->health; }
    std::string Enemy(std::string_view wave, int n) {
        return std::string(wave) + "Rifleman_" + std::to_string(n);
    }
    CharacterHealth& Player() {
        GameObject* player = GameStateManager::instance(world)->player.Get();
        EXPECT_NE(player, nullptr);
        return *player->GetComponent<CharacterHealth>();
    }
    Gun& PlayerGun() { return *Player().gameObject().GetComponentInChildren<Gun>(true); }
};

TEST_F(CharacterCommands, ThePlayerTheSidesAndSingleCharactersCanBeNamed) {
    Play(1);
    EXPECT_EQ(Run("damage enemies 10"), "");
    EXPECT_EQ(Health(Enemy(kWave1, 1)), 140);
    EXPECT_EQ(Health(Enemy(kWave1, 2)), 140);
    EXPECT_EQ(Run("damage allies 10"), "");  // the level has none
    EXPECT_EQ(Run("damage player 25"), "");
    EXPECT_NEAR(Player().health, 375, 0.1);  // the frame after the hit regenerates a little
    // A part of a character names the character.
    EXPECT_EQ(Run("damage " + Enemy(kWave1, 1) + "/Gun 40"), "");
    EXPECT_EQ(Health(Enemy(kWave1, 1)), 100);

    struct Case {
        std::string line;
        std::string error;
    };
    const Case refused[] = {
        {"damage " + Enemy(kWave2, 1) + " 5", "\"" + Enemy(kWave2, 1) + "\" is not in play: it is inactive"},
        {"damage Canvas/PlayControls/Pause 5", "\"Canvas/PlayControls/Pause\" is not a character"},
        {"kill Nowhere", "there is no object \"Nowhere\""},
        {"damage enemies 0", "\"0\" is not an amount of damage: expected a number above 0"},
        {"damage enemies -3", "\"-3\" is not an amount of damage: expected a number above 0"},
        {"damage enemies nan", "\"nan\" is not an amount of damage: expected a number above 0"},
        {"shoot enemies 0", "\"0\" is not a number of shots: expected a whole number, 1 or more"},
        {"shoot enemies 99999999999", "\"99999999999\" is too many shots: at most 2147483647"},
        {"fire -1", "\"-1\" is not a number of shots: expected a whole number, 1 or more"},
        {"damage player 1e40", "\"1e40\" is too large an amount of damage: at most 3.4028235e+38"},
        {"shoot player", "the player's character cannot shoot itself"},
        {"shoot", "usage: shoot PATH|enemies|allies [N]"},
    };
    for (const Case& c : refused) EXPECT_EQ(Run(c.line), c.error) << c.line;

    EXPECT_EQ(Run("kill " + Enemy(kWave1, 2)), "");
    EXPECT_EQ(Run("kill " + Enemy(kWave1, 2)), "\"" + Enemy(kWave1, 2) + "\" is dead");
}

TEST_F(CharacterCommands, AKilledWaveStartsTheNextAndAKilledPlayerLosesTheLevelWithoutPay) {
    Play(1);
    const auto frame = world.frameCount();
    EXPECT_EQ(Run("kill enemies"), "");
    EXPECT_EQ(world.frameCount(), frame + 1);
    // Only the living at the command's start: the wave it opened is untouched.
    EXPECT_EQ(LevelProgress::instance(world)->index, 1);
    EXPECT_TRUE(Active(Enemy(kWave2, 1)));
    EXPECT_EQ(Health(Enemy(kWave2, 1)), 150);

    EXPECT_EQ(Run("kill player"), "");
    EXPECT_EQ(Run("wait 3.3"), "");
    EXPECT_TRUE(Active("Canvas/Failed"));
    // A designer's kill still acts behind the failed screen; the level keeps its one outcome.
    EXPECT_EQ(Run("kill enemies"), "");
    EXPECT_EQ(Run("wait 5"), "");
    EXPECT_FALSE(Active("Canvas/Completed"));
    EXPECT_EQ(prefs().GetCash(), 0);
    EXPECT_EQ(prefs().GetLevelsOfStory_One(), 1);
}

TEST_F(CharacterCommands, ShotsComeOneFireIntervalApartAndStopAtTheDead) {
    Play(1);
    ASSERT_EQ(Run(fmt::format("until {} active within 10", kCover1Hud)), "");
    const auto frame = world.frameCount();
    EXPECT_EQ(Run("shoot " + Enemy(kWave1, 1) + " 3"), "");
    // The pistol fires every 0.35 s (21 frames); each shot is followed by a frame.
    EXPECT_EQ(world.frameCount() - frame, 2 * 21 + 1);
    EXPECT_EQ(out.str(),
              "3 shots, 3 hits, 36 damage, 0 kills; " + Enemy(kWave1, 1) + " has 114 of 150 left\n");
    EXPECT_EQ(PlayerGun().ammo(), 9);
    EXPECT_EQ(Health(Enemy(kWave1, 1)), 150 - 3 * 12);

    out.str("");
    EXPECT_EQ(Run("shoot enemies 13"), "");
    EXPECT_EQ(out.str(), "23 shots, 23 hits, 264 damage, 2 kills; " + Enemy(kWave1, 2) + " is dead\n");
    EXPECT_TRUE(Object(Enemy(kWave1, 1)).GetComponent<CharacterHealth>()->isDead());
    EXPECT_TRUE(Object(Enemy(kWave1, 2)).GetComponent<CharacterHealth>()->isDead());
    EXPECT_EQ(Health(Enemy(kWave2, 1)), 150);
    // The first needed 10 more shots (9 left in the clip, a reload, 1), the second all 13
    // (11 left, a reload, 2): 10 rounds remain.
    EXPECT_EQ(PlayerGun().ammo(), 10);
}

// `fire` takes the nearest enemy the gun's ray would reach; the second wave's third rifleman
// cannot be seen from the first cover.
TEST_F(CharacterCommands, FireAimsAtTheNearestEnemyInSightAndIsRefusedWhenNoneIs) {
    Play(1);
    ASSERT_EQ(Run(fmt::format("until {} active within 10", kCover1Hud)), "");
    out.str("");
    EXPECT_EQ(Run("f 2"), "");
    EXPECT_EQ(out.str(),
              "2 shots, 2 hits, 24 damage, 0 kills; " + Enemy(kWave1, 1) + " has 126 of 150 left\n");
    ASSERT_EQ(Run("kill enemies"), "");
    for (int n : {1, 2}) ASSERT_EQ(Run("kill " + Enemy(kWave2, n)), "");
    const auto frame = world.frameCount();
    EXPECT_EQ(Run("fire"), "fire cannot be done now: no enemy is in sight");
    EXPECT_EQ(world.frameCount(), frame);
    EXPECT_EQ(Health(Enemy(kWave2, 3)), 150);
}

TEST_F(CharacterCommands, AShotIsRefusedWhereATouchWouldNotReachThePlay) {
    Play(3);  // opens with a cut scene
    EXPECT_EQ(Run("shoot enemies"), "shoot cannot be done now: play has not started");

    Play(1);
    ASSERT_EQ(Run("tap Canvas/PlayControls/Pause"), "");
    EXPECT_EQ(Run("shoot enemies"), "shoot cannot be done now: the game is paused");
    // A designer's hit acts all the same.
    EXPECT_EQ(Run("damage player 10"), "");
    ASSERT_EQ(Run("tap Canvas/PauseScreen/Resume"), "");

    ASSERT_EQ(Run(fmt::format("until {} active within 10", kCover1Hud)), "");
    ASSERT_EQ(Run(fmt::format("tap {}/MoveUp", kCover1Hud)), "");
    ASSERT_EQ(Run("wait 0.6"), "");
    EXPECT_EQ(Run("shoot enemies"),
              "the player's gun is put away: the character is on its way to the next cover");

    // The time-out leaves the running flag set behind its failed screen.
    GameStateManager::instance(world)->minutes = 0;
    GameStateManager::instance(world)->seconds = 0.1f;
    ASSERT_EQ(Run("wait 0.2"), "");
    ASSERT_TRUE(Active("Canvas/Failed/TimesUp"));
    ASSERT_TRUE(GameStateManager::isGameRunning(world));
    ASSERT_EQ(Run("show"), "");
    EXPECT_THAT(out.str(),
                HasSubstr("  result failed \"Mission Failed\" \"Time Over.\"\n  lost: the time ran out\n"));
    EXPECT_EQ(Run("shoot enemies"), "shoot cannot be done now: a result screen is up");
    // The controls of play go with the outcome: none is left to touch under a result screen.
    EXPECT_EQ(Run("tap Canvas/PlayControls/SloMo"),
              "button \"Canvas/PlayControls/SloMo\" cannot be used now: it is inside an inactive object");

    ASSERT_EQ(Run("load Smoke"), "");
    EXPECT_EQ(Run("shoot enemies"), "shoot cannot be done now: no level is being played");
    EXPECT_EQ(Run("kill enemies"), "there is no player's character in play");
}

TEST_F(CharacterCommands, ShowAddsTheLevelAfterThePanels) {
    Play(1);
    // On the way to the first cover, where no enemy fires yet.
    ASSERT_EQ(Run("damage player 30.5"), "");
    ASSERT_EQ(Run("kill " + Enemy(kWave1, 1)), "");
    ASSERT_EQ(Run("show"), "");
    const std::string shown = out.str();
    EXPECT_THAT(shown,
                HasSubstr("  text \"Swipe to aim, tap Fire to shoot\"\n"
                          "level: story 1, level 1\n"
                          "  objective \"Clear the checkpoint on the border road and secure the supply "
                          "trucks.\"\n"
                          "  time \"02:5"));
    EXPECT_THAT(shown, EndsWith("\"\n"
                                "  wave 1 of 2: 1 enemy in it, 4 left in all\n"
                                "    Rifleman_2 [##########] 150 of 150, 26.5 m, sees the player "
                                "(Levels/Level_1/Enemies/Wave_1/Rifleman_2)\n"
                                "  player health 370 of 400\n"
                                "  gun \"Pistol\": 12 of 12 rounds\n"
                                "  to fire: fire (the nearest enemy in sight) or shoot PATH|enemies [N]\n"));

    ASSERT_EQ(Run("kill enemies"), "");
    ASSERT_EQ(Run("kill enemies"), "");
    // Nobody is left to fire at while the result is on its way.
    out.str("");
    ASSERT_EQ(Run("show"), "");
    EXPECT_THAT(out.str(), HasSubstr("  every wave cleared (2), 0 enemies left\n"));
    EXPECT_THAT(out.str(), Not(HasSubstr("to fire")));
    ASSERT_EQ(Run("until Canvas/Completed active within 5"), "");
    out.str("");
    ASSERT_EQ(Run("show"), "");
    EXPECT_THAT(out.str(), HasSubstr("  every wave cleared (2), 0 enemies left\n"));
    // The result adds the level's figures; no shot was fired, so there is no accuracy to tell.
    EXPECT_THAT(out.str(), EndsWith("\n  result completed \"Mission Complete\" \"Cash earned : 100\"\n"
                                    "  kills 5, time 0.1 s\n"));

    std::ostringstream json;
    CommandConsole jsonInterpreter{world, json, true, nullptr};
    jsonInterpreter.Execute(ScriptLine::Parse("show"));
    const auto level = nlohmann::json::parse(json.str())["level"];
    EXPECT_EQ(level["story"], 1);
    EXPECT_EQ(level["level"], 1);
    EXPECT_EQ(level["wave"], 3);
    EXPECT_EQ(level["waves"], 2);
    EXPECT_EQ(level["enemiesLeft"], 0);
    EXPECT_EQ(level["playerMaxHealth"], 400);
    EXPECT_EQ(level["result"], "completed");
    EXPECT_EQ(level["resultTexts"], nlohmann::json::array({"Mission Complete", "Cash earned : 100"}));
    EXPECT_EQ(level["kills"], 5);
    EXPECT_EQ(level["shots"], 0);
    EXPECT_EQ(level["enemies"], nlohmann::json::array());
    EXPECT_EQ(level["gun"]["clipSize"], 12);

    // Next stores the following level and plays it; the menus show no level.
    ASSERT_EQ(Run("tap =GameStateManager.NextButton"), "");
    ASSERT_EQ(prefs().GetCurrentLevelOfStoryOne(), 2);
    ASSERT_EQ(Run("until Levels/Level_2 active within 5"), "");
    out.str("");
    ASSERT_EQ(Run("show"), "");
    EXPECT_THAT(out.str(), HasSubstr("level: story 1, level 2\n"));
    ASSERT_EQ(Run("tap Canvas/PlayControls/Pause"), "");
    ASSERT_EQ(Run("tap =GameStateManager.MainMenuButton"), "");
    ASSERT_EQ(Run("until Canvas/Home active within 5"), "");
    out.str("");
    ASSERT_EQ(Run("show"), "");
    EXPECT_THAT(out.str(), HasSubstr("== Menus ==\n"));
    EXPECT_THAT(out.str(), Not(HasSubstr("level: story")));
}

// A teammate stepping into the line of fire takes the shot: the report counts no hit and no
// damage, since neither was the player's on an opponent.
TEST_F(CharacterCommands, AShotATeammateTakesIsNoHit) {
    ASSERT_TRUE(installed);
    prefs().SetMode(PlayerPrefsManager::TeamBattleMode);
    prefs().SetPvPType(PlayerPrefsManager::AntiTerroristsSide);
    ASSERT_TRUE(session.Start("PvP_Desert"));
    EXPECT_EQ(Run("wait 10.5"), "");
    for (AIFighterBrain* brain : world.FindObjectsOfType<AIFighterBrain>()) brain->SetEnabled(false);
    const PvPMatchManager& match = *PvPMatchManager::instance(world);
    GameObject& player = *match.currentPlayer();
    GameObject* firstTeammate = nullptr;
    GameObject* firstOpponent = nullptr;
    for (const Ref<GameObject>& ref : match.currentlyActiveAI()) {
        GameObject*& slot = ref->GetComponent<PvPEnemyType>()->isEnemy ? firstOpponent : firstTeammate;
        if (!slot) slot = ref.Get();
    }
    ASSERT_TRUE(firstTeammate && firstOpponent);
    GameObject& teammate = *firstTeammate;
    GameObject& opponent = *firstOpponent;
    const Vec3 gun = player.GetComponentInChildren<Gun>(true)->transform().position();
    const Vec3 aim = opponent.transform().position();
    teammate.transform().SetPosition({(gun.x + aim.x) / 2, 0, (gun.z + aim.z) / 2});
    const float teammateHealth = teammate.GetComponent<CharacterHealth>()->health;
    out.str("");
    EXPECT_EQ(Run("shoot " + opponent.Path() + " 1"), "");
    EXPECT_LT(teammate.GetComponent<CharacterHealth>()->health, teammateHealth) << "the ray met the teammate";
    EXPECT_THAT(out.str(), HasSubstr("1 shot, 0 hits, 0 damage, 0 kills"));
}

}  // namespace
}  // namespace overmatch
