// A player's first session through the built program, from a fresh install: the start-up
// screen prepares the profile, the home screen greets "Agent" with 100 cash, the player picks a
// name, turns the music off, chooses level 1, wins it, comes back to the level selection with
// level 2 open and the cash paid, and starts level 2 from its details. The profile afterwards
// holds exactly what that session stores.

#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace overmatch {
namespace {

using test::TempDirectory;
using ::testing::HasSubstr;

// Plays one scripted session on the shipped content and compares what it prints, then what it
// leaves in the profile, with exact text. The script is a list of commands: the queries such as
// scene, text, active and shoot print the lines that the test expects in the same order, while
// taps, waits and toggles print nothing. Each until gives the game a bounded time to reach a state
// before the next command relies on it. The order matters, since level 2 is unlocked and paid for
// by the win before it.
constexpr std::string_view kFirstSession =
    "# the start-up screen, then the menus\n"
    "scene\n"
    "until Canvas/Home active within 5\n"
    "scene\n"
    "text Canvas/Home/TopBar/Name\n"
    "text Canvas/Home/TopBar/Cash\n"
    "# a name of the player's own\n"
    "tap Canvas/Home/Name\n"
    "wait 2.1\n"
    "type Canvas/NameDialog/Input Ranger\n"
    "tap =NameManager.SetName\n"
    "text Canvas/Home/TopBar/Name\n"
    "# no music\n"
    "tap Canvas/Home/Settings\n"
    "toggle Canvas/Settings/Music off\n"
    "tap Canvas/Settings/Close\n"
    "# the first level\n"
    "tap Canvas/Home/Play\n"
    "active Canvas/Levels/StoryOne/Level_2/Lock\n"
    "tap =LevelSelect.ChooseLevel:1\n"
    "tap =LevelSelect.PlayLevel\n"
    "until Levels/Level_1/Covers/Cover_1/Hud active within 10\n"
    "shoot enemies 13\n"
    "tap =StopAtWaypoint.TakeNextCover\n"
    "until Levels/Level_1/Covers/Cover_2/Hud active within 20\n"
    "shoot enemies 13\n"
    "until Canvas/Completed active within 5\n"
    "text Canvas/Completed/Cash\n"
    "# back to the levels: an advert may come first\n"
    "tap =GameStateManager.LevelsButton\n"
    "until Canvas/Levels active within 10\n"
    "text Canvas/Levels/TopBar/Cash\n"
    "active Canvas/Levels/StoryOne/Level_2/Lock\n"
    "tap =LevelSelect.ChooseLevel:2\n"
    "tap =LevelSelect.PlayLevel\n"
    "until Levels/Level_2 active within 5\n"
    "scene\n";

TEST(FirstSession, FromAFreshInstallToTheSecondLevel) {
    TempDirectory dir;
    const std::string profile = (dir / "profile.db").string();
    // The profile, the script and the event file share the temporary directory, so the test can
    // read what the session left after the program has ended.
    const auto run = test::PlayShipped(dir, profile, dir / "session.txt", kFirstSession, {"--fresh"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The 100 of a new profile plus the payout of level 1. The same sum must appear in the level
    // selection's top bar and in the stored profile.
    const std::string cash = std::to_string(100 + test::ShippedLevelCash(1));
    // The damage counts the health taken, not the points fired: 13 shots of 12 points make 156,
    // yet each rifleman adds 150, so the last shot takes the 6 that remain. Two riflemen give 26
    // shots and 300 damage, three give 39 and 450. The lock of level 2 is queried twice, active
    // before the win and inactive after it.
    EXPECT_EQ(run.out,
              "Splash (build index 0)\n"
              "Menus (build index 1)\n"
              "Agent\n"
              "100\n"
              "Ranger\n"
              "active\n"
              // Each shot's report: the pistol's 12 points a shot, 13 shots a rifleman.
              "26 shots, 26 hits, 300 damage, 2 kills; Levels/Level_1/Enemies/Wave_1/Rifleman_2 is dead\n"
              "39 shots, 39 hits, 450 damage, 3 kills; Levels/Level_1/Enemies/Wave_2/Rifleman_3 is dead\n"
              "Cash earned : " +
                  std::to_string(test::ShippedLevelCash(1)) + "\n" + cash +
                  "\n"
                  "inactive\n"
                  "StoryOne_Levels (build index 2)\n");

    const std::string shown = test::ShownProfile(dir, profile);
    // The whole listing is compared, so a key that is newly stored, renamed or no longer written
    // fails here. Several values follow from the script: AmbientMusic is 0 after the toggle,
    // EnemyKilled is 2 + 3 from the two waves, LevelsOfStory_One is 2 because the win opened level
    // 2, and CurrentLevelOfStoryOne is 2 because that level was started.
    EXPECT_EQ(shown,
              "AmbientMusic int 0\n"
              "AmbientSound int 3\n"
              "Cash int " +
                  cash +
                  "\n"
                  "CurrentLevelOfStoryOne int 2\n"
                  "CurrentlySelectedAntiTerroristCharacter int 0\n"
                  "CurrentlySelectedCharacterTypePref int 1\n"
                  "CurrentlySelectedGun int 0\n"
                  "CurrentlySelectedTerroristCharacter int 0\n"
                  "EnemyKilled int 5\n"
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
                  "PlayerName string \"Ranger\"\n"
                  "PvPCounter int 0\n"
                  "Quality int 0\n"
                  "Sensitivity float 1.3\n"
                  "ShowLevelsOrHome int 0\n"
                  "TheFirstRun int 3\n"
                  "UnlockAntiTerroristCharacter0 int 3\n"
                  "UnlockGun0 int 3\n"
                  "UnlockTerroristCharacter0 int 3\n");
    // The win must also be recorded as an event, in a file beside the profile.
    EXPECT_THAT(test::ReadWhole(dir / "events.jsonl"), HasSubstr("\"Level_Complete_One1\""));
}

}  // namespace
}  // namespace overmatch
