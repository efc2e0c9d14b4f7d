// The shops through the built program, from a fresh install: the player wins level 1 twice for
// the cash, buys soldier 1 in the character shop and the submachine gun in the gun shop,
// selects both, and plays level 1 as soldier 1 carrying the submachine gun (its nine points a
// shot fell a rifleman in 17 shots where the pistol's twelve took 13); the longer session goes
// on to team battle and back. The profile afterwards holds exactly what each session stores.

#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace overmatch {
namespace {

using test::TempDirectory;
using ::testing::HasSubstr;

constexpr std::string_view kWinLevelOne =
    "tap =LevelSelect.ChooseLevel:1\n"
    "tap =LevelSelect.PlayLevel\n"
    "until Levels/Level_1/Covers/Cover_1/Hud active within 10\n"
    "shoot enemies 13\n"
    "tap =StopAtWaypoint.TakeNextCover\n"
    "until Levels/Level_1/Covers/Cover_2/Hud active within 20\n"
    "shoot enemies 13\n"
    "until Canvas/Completed active within 5\n"
    "tap =GameStateManager.LevelsButton\n"
    "until Canvas/Levels active within 10\n";

constexpr std::string_view kShopping =
    "text Canvas/Levels/TopBar/Cash\n"
    "# the character shop\n"
    "tap Canvas/Levels/Back\n"
    "tap Canvas/Home/Soldiers\n"
    "tap Canvas/Characters/Next\n"
    "text Canvas/Characters/Price/Cash\n"
    "tap Canvas/Characters/Buy\n"
    "text Canvas/Characters/TopBar/Cash\n"
    "active Canvas/Characters/Select\n"
    "tap Canvas/Characters/Select\n"
    "tap Canvas/Characters/Back\n"
    "# the gun shop\n"
    "tap Canvas/Home/GunShop\n"
    "tap Canvas/Shop/Tabs/Tab_1\n"
    "text Canvas/Shop/Price/Cash\n"
    "tap Canvas/Shop/Buy\n"
    "text Canvas/Shop/TopBar/Cash\n"
    "tap Canvas/Shop/Select\n"
    "tap Canvas/Shop/Back\n"
    "# level 1 with what was bought\n"
    "tap Canvas/Home/Play\n"
    "tap =LevelSelect.ChooseLevel:1\n"
    "tap =LevelSelect.PlayLevel\n"
    "until Levels/Level_1/Covers/Cover_1/Hud active within 10\n"
    "inspect Player_Soldier_1/Gun\n"
    "shoot enemies 17\n";

TEST(ShopsPlay, CashEarnedInLevelsBuysASoldierAndAGunThatTheNextLevelPlaysWith) {
    TempDirectory dir;
    const std::string profile = (dir / "profile.db").string();
    const std::string script =
        "until Canvas/Home active within 5\n"
        "text Canvas/Home/TopBar/Cash\n"
        "tap Canvas/Home/Play\n" +
        std::string(kWinLevelOne) + std::string(kWinLevelOne) + std::string(kShopping);
    const auto run = test::PlayShipped(dir, profile, dir / "session.txt", script, {"--fresh"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The shipped prices: soldier 1 costs 200 and the submachine gun 100, all that is left.
    const int earned = 100 + 2 * test::ShippedLevelCash(1);
    ASSERT_EQ(earned, 300);
    EXPECT_EQ(test::ShippedJson("catalogue.json")["characterAntiTerroristPrices"][1], 200);
    EXPECT_EQ(test::ShippedJson("catalogue.json")["gunPrice"][1], 100);
    const std::string levelOne =
        "26 shots, 26 hits, 300 damage, 2 kills; Levels/Level_1/Enemies/Wave_1/Rifleman_2 is dead\n"
        "39 shots, 39 hits, 450 damage, 3 kills; Levels/Level_1/Enemies/Wave_2/Rifleman_3 is dead\n";
    EXPECT_EQ(run.out,
              "100\n" + levelOne + levelOne +
                  "300\n"
                  "200\n"
                  "100\n"
                  "active\n"
                  "100\n"
                  "0\n"
                  "Player_Soldier_1/Gun\n"
                  "  active: yes (itself yes), tag \"Untagged\"\n"
                  "  Gun (enabled, running)\n"
                  "    weaponName = \"Submachine Gun\"\n"
                  "    damage = 9.0\n"
                  "    fireInterval = 0.09000000357627869\n"
                  "    clipSize = 30\n"
                  "    reloadTime = 1.5\n"
                  "    range = 100.0\n"
                  "    muzzleOffset = [0.0,0.0,0.0]\n"
                  "    projectile = \"PlayerBullet\"\n"
                  "    ShootFX = \"MuzzleFlash\"\n"
                  "    onShot = []\n"
                  "34 shots, 34 hits, 300 damage, 2 kills; Levels/Level_1/Enemies/Wave_1/Rifleman_2 is "
                  "dead\n");

    EXPECT_EQ(test::ShownProfile(dir, profile),
              "AmbientMusic int 3\n"
              "AmbientSound int 3\n"
              "Cash int 0\n"
              "CurrentLevelOfStoryOne int 1\n"
              "CurrentlySelectedAntiTerroristCharacter int 1\n"
              "CurrentlySelectedCharacterTypePref int 1\n"
              "CurrentlySelectedGun int 1\n"
              "CurrentlySelectedTerroristCharacter int 0\n"
              "EnemyKilled int 12\n"
              "Energy int 10\n"
              "FAR int 60\n"
              "GDPRValue int 0\n"
              "GameDifficulty int 1\n"
              "IsGDPRSet int 3\n"
              "IsPlayerNameSet int 3\n"
              "Language int 4\n"
              "LevelsOfStory_One int 2\n"
              "LevelsOfStory_Two int 1\n"
              "Map int 1\n"
              "Mode int 1\n"
              "PlayerName string \"Agent\"\n"
              "PvPCounter int 0\n"
              "Quality int 0\n"
              "Sensitivity float 1.3\n"
              "ShowLevelsOrHome int 0\n"
              "TheFirstRun int 3\n"
              "UnlockAntiTerroristCharacter0 int 3\n"
              "UnlockAntiTerroristCharacter1 int 3\n"
              "UnlockGun0 int 3\n"
              "UnlockGun1 int 3\n"
              "UnlockTerroristCharacter0 int 3\n");
}

// Level 1 played on to its end with the submachine gun, then team battle: the terrorists are
// locked, the anti-terrorists show the soldier bought in the campaign's shop.
constexpr std::string_view kTeamBattle =
    "tap =StopAtWaypoint.TakeNextCover\n"
    "until Levels/Level_1/Covers/Cover_2/Hud active within 20\n"
    "shoot enemies 17\n"
    "until Canvas/Completed active within 5\n"
    "tap =GameStateManager.LevelsButton\n"
    "until Canvas/Levels active within 10\n"
    "tap Canvas/Levels/Back\n"
    "tap Canvas/Home/TeamBattle\n"
    "until Canvas/Home/Back active within 10\n"
    "tap Canvas/Home/Play\n"
    "tap Canvas/Squad/Terrorists\n"
    "text Canvas/Dialog/Panel/Line\n"
    "tap Canvas/Dialog/Panel/Close\n"
    "tap Canvas/Squad/AntiTerrorists\n"
    "until Canvas/Characters active within 4\n"
    "active Figures/Anti_1\n"
    "active Canvas/Characters/Select\n"
    "tap Canvas/Characters/Continue\n"
    "tap Canvas/Maps/Desert/Match_2v2\n"
    "until Canvas/Countdown active within 10\n"
    "show\n"
    "wait 10\n"
    "kill enemies\n"
    "kill enemies\n"
    "kill enemies\n"
    "kill enemies\n"
    "kill enemies\n"
    "until Canvas/Victory active within 6\n"
    "tap Canvas/Victory/Leave\n"
    "until Canvas/Home/Back active within 10\n"
    "text Canvas/Home/TopBar/Cash\n"
    "tap Canvas/Home/Back\n"
    "until Canvas/Home/Soldiers active within 10\n"
    "text Canvas/Home/TopBar/Cash\n";

// The whole way from a fresh install: two wins of level 1 buy soldier 1 and the submachine gun,
// a third win carries them, team battle opens on that soldier (the terrorists still locked), a
// 2v2 on the desert map chosen from the map screen is won for 300 and the player returns to the
// campaign menus.
TEST(ShopsPlay, WhatWasBoughtPlaysALevelAndThenATeamBattleChosenFromTheMenus) {
    TempDirectory dir;
    const std::string profile = (dir / "profile.db").string();
    const std::string script =
        "until Canvas/Home active within 5\n"
        "tap Canvas/Home/Play\n" +
        std::string(kWinLevelOne) + std::string(kWinLevelOne) + std::string(kShopping) +
        std::string(kTeamBattle);
    const auto run = test::PlayShipped(dir, profile, dir / "session.txt", script, {"--fresh"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_THAT(run.out, HasSubstr("Win 2 PvP Matches as Anti-Terrorists to Play this mode.\n"
                                   "active\n"
                                   "active\n"));
    EXPECT_THAT(run.out, HasSubstr("match: 2v2, the player's side anti-terrorists, kill target 10\n"));
    EXPECT_THAT(run.out, HasSubstr("\n400\n400\n"));

    // 100 + 2 x 100 - 200 for soldier 1 - 100 for the gun + 100 for the third win + 300 for the
    // match; Mode is the campaign's again.
    EXPECT_EQ(test::ShownProfile(dir, profile),
              "AmbientMusic int 3\n"
              "AmbientSound int 3\n"
              "Cash int 400\n"
              "CurrentLevelOfStoryOne int 1\n"
              "CurrentlySelectedAntiTerroristCharacter int 1\n"
              "CurrentlySelectedCharacterTypePref int 1\n"
              "CurrentlySelectedGun int 1\n"
              "CurrentlySelectedTerroristCharacter int 0\n"
              "EnemyKilled int 15\n"
              "Energy int 10\n"
              "FAR int 60\n"
              "GDPRValue int 0\n"
              "GameDifficulty int 1\n"
              "IsGDPRSet int 3\n"
              "IsPlayerNameSet int 3\n"
              "Language int 4\n"
              "LevelsOfStory_One int 2\n"
              "LevelsOfStory_Two int 1\n"
              "Map int 0\n"
              "Mode int 1\n"
              "PlayerName string \"Agent\"\n"
              "PvPCounter int 1\n"
              "PvPType int 1\n"
              "Quality int 0\n"
              "Sensitivity float 1.3\n"
              "ShowLevelsOrHome int 0\n"
              "TheFirstRun int 3\n"
              "UnlockAntiTerroristCharacter0 int 3\n"
              "UnlockAntiTerroristCharacter1 int 3\n"
              "UnlockGun0 int 3\n"
              "UnlockGun1 int 3\n"
              "UnlockTerroristCharacter0 int 3\n");
}

}  // namespace
}  // namespace overmatch
