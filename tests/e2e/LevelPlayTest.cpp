// Story one's levels played through the built program, as a player would from the level
// selection: the profile is set as the selection leaves it and the level scene is started
// directly.

#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace overmatch {
namespace {

using test::RunOvermatch;
using test::TempDirectory;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Level 1: walk to the first cover, shoot its two riflemen, move up, shoot the three at the
// second cover; the pistol's 12 points a shot take 13 shots for each of them.
constexpr std::string_view kWinLevelOne =
    "until Levels/Level_1/Covers/Cover_1/Hud active within 10\n"
    "show\n"
    "shoot enemies 13\n"
    "tap =StopAtWaypoint.TakeNextCover   # the cover's Move up\n"
    "until Levels/Level_1/Covers/Cover_2/Hud active within 20\n"
    "show\n"
    "shoot enemies 13\n"
    "until Canvas/Completed active within 5\n"
    "show\n"
    "log\n";

// The tests set up a profile for one level, play a script from the level scene and compare what
// the program prints, its exit status and the profile it leaves behind. A script stops at the
// first command that is refused, with status 1 and an error naming its line, so the tests of
// refusals put the refused command where its effect can be read from the output. Time passes only
// as the script's waits, shots and conditions let it, which is why exact times and shot counts can
// be expected.
class LevelPlay : public ::testing::Test {
protected:
    void SetProfile(const std::filesystem::path& path, int level) {
        test::SetLevelSelectedProfile(dir, path, level);
    }

    // The script is saved as level.txt, the name that the expected errors quote with a line
    // number. The scene option goes in front of the caller's extra options; extra is a copy, so
    // the caller's list is left alone.
    test::ProgramRun Play(const std::filesystem::path& path, std::string_view script,
                          std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--scene", "StoryOne_Levels"});
        return test::PlayShipped(dir, path, dir / "level.txt", script, extra);
    }

    static int LevelOneCash() { return test::ShippedLevelCash(1); }

    TempDirectory dir;
    // Must stay below dir: members are initialised in the order they are declared, and this one is
    // built from dir.
    const std::filesystem::path profile = dir / "profile.db";
};

// Follows one win through each place it shows: the completed screen, the result line and the
// stored profile.
TEST_F(LevelPlay, LevelOneIsWonCoverByCoverAndPaysItsCashAndOpensLevelTwo) {
    SetProfile(profile, 1);
    const auto run = Play(profile, kWinLevelOne);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string cash = "Cash earned : " + std::to_string(LevelOneCash());
    EXPECT_THAT(run.out, HasSubstr("Canvas/Completed\n"
                                   "  text \"Mission Complete\"\n"
                                   "  text \"" +
                                   cash +
                                   "\"\n"
                                   "  [1] button \"Next\" (Canvas/Completed/Next)\n"));
    EXPECT_THAT(run.out, HasSubstr("  result completed \"Mission Complete\" \"" + cash + "\"\n"));
    const std::string shown = test::ShownProfile(dir, profile);
    // The profile starts without any cash, so the stored sum is the level's pay alone and a second
    // payment would show as double.
    EXPECT_THAT(shown, HasSubstr("Cash int " + std::to_string(LevelOneCash()) + "\n"));
    EXPECT_THAT(shown, HasSubstr("LevelsOfStory_One int 2\n"));
    // Two riflemen at the first cover and three at the second make 5.
    EXPECT_THAT(shown, HasSubstr("EnemyKilled int 5\n"));
    // Winning opens level 2 but does not select it; the current level stays 1 while Next is
    // untapped.
    EXPECT_THAT(shown, HasSubstr("CurrentLevelOfStoryOne int 1\n"));
}

// The last command is there to be refused, which is why the run is expected to end with status 1
// although the loss itself is no error.
TEST_F(LevelPlay, LevelOneLostPaysNothingAndOpensNothing) {
    SetProfile(profile, 1);
    const auto run = Play(profile,
                          "until Levels/Level_1/Covers/Cover_1/Hud active within 10\n"
                          "kill player\n"
                          "until Canvas/Failed active within 4\n"
                          "show\n"
                          "shoot enemies\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.out, HasSubstr("Canvas/Failed\n  text \"Mission Failed\"\n"));
    // The player is killed before any shot, so the gun is still full and the kills are 0.
    EXPECT_THAT(run.out,
                HasSubstr("  player dead\n  gun \"Pistol\": 12 of 12 rounds\n"
                          "  result failed \"Mission Failed\"\n  lost: the player died\n  kills 0, time "));
    // The failed screen stands between the player and the fight.
    EXPECT_THAT(run.err, HasSubstr("level.txt:5: error: shoot cannot be done now: a result screen is up\n"));
    const std::string shown = test::ShownProfile(dir, profile);
    // The key must be missing altogether: a loss does not even store a cash of 0.
    EXPECT_THAT(shown, Not(HasSubstr("Cash ")));
    EXPECT_THAT(shown, HasSubstr("LevelsOfStory_One int 1\n"));
}

// A player who types no path: `fire` at whoever is in sight, the cover's Move up tapped by its
// number on the screen, and time let pass. The last rifleman cannot be seen from the first cover.
TEST_F(LevelPlay, LevelOneIsWonWithFireAndATapByNumberAlone) {
    SetProfile(profile, 1);
    // Both fire commands ask for more shots than are needed and stop early when nobody is left in
    // sight: 30 asked and 26 fired, then 40 asked and 39 fired. The number in the tap is the one
    // that show has just printed for Move up, so a new button listed before it would break this
    // script.
    const auto run = Play(profile,
                          "wait 3\n"
                          "fire 30\n"
                          "show\n"
                          "tap 3\n"
                          "wait 12\n"
                          "f 40\n"
                          "wait 5\n"
                          "show\n"
                          "events\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // A rifleman has 150 health and a shot takes 12: twelve shots leave 6, and the thirteenth
    // takes only those 6. Two riflemen are therefore 2 x 13 = 26 shots and 2 x 150 = 300 damage,
    // not 26 x 12 = 312.
    EXPECT_THAT(run.out, StartsWith("26 shots, 26 hits, 300 damage, 2 kills; "
                                    "Levels/Level_1/Enemies/Wave_1/Rifleman_2 is dead\n"));
    EXPECT_THAT(run.out, HasSubstr("  [3] button \"Move up\" (Levels/Level_1/Covers/Cover_1/Hud/MoveUp)\n"));
    EXPECT_THAT(run.out, HasSubstr("    Rifleman_3 [##########] 150 of 150, 38.5 m, does not see the player "
                                   "(Levels/Level_1/Enemies/Wave_2/Rifleman_3)\n"));
    // Three riflemen by the same count: 3 x 13 = 39 shots and 450 damage. Together with the first
    // 26 this gives the 65 shots of the result line.
    EXPECT_THAT(run.out, HasSubstr("\n39 shots, 39 hits, 450 damage, 3 kills; "
                                   "Levels/Level_1/Enemies/Wave_2/Rifleman_2 is dead\n"));
    EXPECT_THAT(run.out, HasSubstr("  result completed \"Mission Complete\" \"Cash earned : 100\"\n"
                                   "  kills 5, time 43.3 s, accuracy 100 % (65 of 65 shots hit)\n"));
    // The fight's landmarks, in order, among the events.
    std::size_t at = 0;
    for (std::string_view landmark :
         {"(0.017 s): fight: wave 1 of 2 started\n", "(2.000 s): fight: cover 1 of 2 reached\n",
          "fight: the player is hit: health 392 of 400\n",
          "fight: enemy killed: Levels/Level_1/Enemies/Wave_1/Rifleman_1\n", "fight: wave 2 of 2 started\n",
          "fight: cover 2 of 2 reached\n",
          "(43.700 s): fight: enemy killed: Levels/Level_1/Enemies/Wave_2/Rifleman_2\n"}) {
        // Each search starts where the last landmark was found, so one that is present but too
        // early counts as missing. After a miss the position stays put, and the landmarks behind
        // it are still checked.
        const std::size_t found = run.out.find(landmark, at);
        EXPECT_NE(found, std::string::npos) << landmark;
        at = found == std::string::npos ? at : found;
    }
    EXPECT_THAT(test::ShownProfile(dir, profile), HasSubstr("LevelsOfStory_One int 2\n"));
}

// Follows the two settings both ways: stored values must appear on the sliders, and moved sliders
// must reach the running objects as well as the profile.
TEST_F(LevelPlay, ThePauseScreenSlidersShowTheStoredValuesAndSetTheCameraAndThePlayer) {
    SetProfile(profile, 1);
    // Values set beforehand through the program's own profile command, so that the sliders can be
    // seen to read the profile and not a default.
    for (const std::vector<std::string>& v : {std::vector<std::string>{"FAR", "int", "80"},
                                              std::vector<std::string>{"Sensitivity", "float", "1.3"}}) {
        std::vector<std::string> args{"--profile", profile.string(), "profile", "set"};
        args.insert(args.end(), v.begin(), v.end());
        ASSERT_EQ(RunOvermatch(dir, args).status, 0);
    }
    // The pause shows a secondary interstitial when one is loaded; none is, so the screen is free.
    const auto run = Play(profile,
                          "ads secondary interstitial none\n"
                          "until Levels/Level_1/Covers/Cover_1/Hud active within 10\n"
                          "tap =GameStateManager.PauseGame\n"
                          "show\n"
                          "slide Canvas/PauseScreen/Settings/ViewDistance 59.6\n"
                          "slide Canvas/PauseScreen/Settings/Sensitivity 2\n"
                          "inspect CampaignMainCamera\n"
                          "inspect Player_Soldier_0\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The show runs before either slide, so these are the stored 1.3 and 80.
    EXPECT_THAT(
        run.out,
        HasSubstr("slider \"Sensitivity\": 1.3 in 0.3..3 (Canvas/PauseScreen/Settings/Sensitivity)\n"));
    EXPECT_THAT(
        run.out,
        HasSubstr("slider \"View distance\": 80 in 30..200 (Canvas/PauseScreen/Settings/ViewDistance)\n"));
    // The view distance is taken in whole numbers: 59.6 becomes 60, in the camera here and in the
    // profile below.
    EXPECT_THAT(run.out, HasSubstr("    farClipPlane = 60.0\n"));
    // The slider's 2 goes to the horizontal speed unchanged, while the vertical speed gets half of
    // it, 1.
    EXPECT_THAT(run.out, HasSubstr("    horizontalTurnSpeed = 2.0\n    verticalTurnSpeed = 1.0\n"));
    const std::string shown = test::ShownProfile(dir, profile);
    EXPECT_THAT(shown, HasSubstr("FAR int 60\n"));
    EXPECT_THAT(shown, HasSubstr("Sensitivity float 2\n"));
}

// The cover's button stays active behind the pause, so it is still listed; what keeps it from
// being used is the panel over it.
TEST_F(LevelPlay, TheCoversMoveUpCannotBeUsedUnderThePauseScreen) {
    SetProfile(profile, 1);
    const auto run = Play(profile,
                          "ads secondary interstitial none\n"
                          "until Levels/Level_1/Covers/Cover_1/Hud active within 10\n"
                          "tap Canvas/PlayControls/Pause\n"
                          "show\n"
                          "tap Levels/Level_1/Covers/Cover_1/Hud/MoveUp\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.out, HasSubstr("Canvas/PauseScreen\n  text \"Paused\"\n"
                                   "  [1] button \"Resume\" (Canvas/PauseScreen/Resume)\n"));
    // A covered button is listed with a dash where a usable one has its number, and with the panel
    // that covers it.
    EXPECT_THAT(run.out,
                HasSubstr("Levels/Level_1/Covers/Cover_1/Hud\n"
                          "  [-] button \"Move up\" (Levels/Level_1/Covers/Cover_1/Hud/MoveUp) not usable: "
                          "covered by Canvas/PauseScreen\n"));
    EXPECT_THAT(run.err, EndsWith("/level.txt:5: error: button \"Levels/Level_1/Covers/Cover_1/Hud/MoveUp\" "
                                  "cannot be used now: it is covered by \"Canvas/PauseScreen\"\n"));
}

// The fire key is a touch control of the play: it fires in play and is refused under every
// panel that covers the screen, the gun keeping its rounds.
TEST_F(LevelPlay, TheFireKeyIsRefusedUnderEachCoveringPanel) {
    struct Case {
        const char* what;
        std::string toScreen;  // from the first cover
        const char* cover;     // null: nothing covers the play
    };
    // The first case is the control: it shows that the key does fire when nothing is in the way,
    // without which the refusals would prove little. To be completed, the level needs both waves
    // killed, hence the walk to the second cover.
    const Case cases[] = {
        {"in play", "", nullptr},
        {"paused", "tap Canvas/PlayControls/Pause\nwait 6\n", "Canvas/PauseScreen"},
        {"completed",
         "kill enemies\n"
         "tap =StopAtWaypoint.TakeNextCover\n"
         "until Levels/Level_1/Covers/Cover_2/Hud active within 20\n"
         "kill enemies\n"
         "until Canvas/Completed active within 5\n",
         "Canvas/Completed"},
        {"failed", "kill player\nuntil Canvas/Failed active within 4\n", "Canvas/Failed"},
    };
    for (const Case& c : cases) {
        // A profile for each case, so that the cash and the level opened by the completed case do
        // not carry over into the next.
        const auto db = dir / (std::string(c.what) + ".db");
        SetProfile(db, 1);
        const auto run = Play(db,
                              "ads secondary interstitial none\n"
                              "until Levels/Level_1/Covers/Cover_1/Hud active within 10\n"
                              "text Canvas/Gameplay\n" +
                                  c.toScreen + "key Fire1\nframes 5\ntext Canvas/Gameplay\n");
        if (!c.cover) {
            EXPECT_EQ(run.status, 0) << run.err;
            // One press costs one round, 12 to 11; the five frames give the shot time to happen
            // before the second look.
            EXPECT_EQ(run.out, "12/12\n11/12\n") << c.what;
            continue;
        }
        EXPECT_EQ(run.status, 1) << c.what;
        // Only the first look is printed, because the refused key ends the script before the
        // second one.
        EXPECT_EQ(run.out, "12/12\n") << c.what;
        const std::string refusal = "error: key \"Fire1\" cannot be used now: the screen is covered by \"";
        EXPECT_THAT(run.err, EndsWith(refusal + c.cover + "\"\n")) << c.what;
    }
}

// The player is shot down while the game is paused: the resume leaves the controls of play
// hidden, and the failed screen that follows covers the cover's Move up.
TEST_F(LevelPlay, AResumeBehindALossKeepsThePlayControlsHiddenAndTheFailedScreenCoversMoveUp) {
    SetProfile(profile, 1);
    const auto run = Play(profile,
                          "ads secondary interstitial none\n"
                          "until Levels/Level_1/Covers/Cover_1/Hud active within 10\n"
                          "tap Canvas/PlayControls/Pause\n"
                          "kill player\n"
                          "tap Canvas/PauseScreen/Resume\n"
                          "active Canvas/PlayControls\n"
                          "until Canvas/Failed active within 4\n"
                          "show\n"
                          "tap Levels/Level_1/Covers/Cover_1/Hud/MoveUp\n");
    EXPECT_EQ(run.status, 1);
    // The first output of the script is the look at the play controls right after the resume.
    EXPECT_THAT(run.out, StartsWith("inactive\n"));
    // Covers the later show too: once the failed screen is up, the controls must not be listed
    // even as unusable.
    EXPECT_THAT(run.out, Not(HasSubstr("Canvas/PlayControls")));
    EXPECT_THAT(run.out,
                HasSubstr("  [-] button \"Move up\" (Levels/Level_1/Covers/Cover_1/Hud/MoveUp) not usable: "
                          "covered by Canvas/Failed\n"));
    EXPECT_THAT(run.err, EndsWith("/level.txt:9: error: button \"Levels/Level_1/Covers/Cover_1/Hud/MoveUp\" "
                                  "cannot be used now: it is covered by \"Canvas/Failed\"\n"));
}

TEST_F(LevelPlay, TheCutSceneOfLevelThreeCanBeSkippedIntoPlay) {
    SetProfile(profile, 3);
    // Skip has to be up at the latest 3.9 + 0.2 = 4.1 s into the scene. The last wait of 10 s
    // gives the Play control time to come if the skipped cut scene were still running behind the
    // play.
    const auto run = Play(profile,
                          "wait 3.9\n"
                          "active Canvas/Objective/Skip\n"
                          "until Canvas/Objective/Skip active within 0.2\n"
                          "show\n"
                          "tap =GameStateManager.SkipCutScene\n"
                          "active Canvas/Objective\n"
                          "active Canvas/Gameplay\n"
                          "active Levels/Level_3/CutScene/StoryCamera\n"
                          "wait 10\n"
                          "active Canvas/Objective/Play\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("Canvas/Objective\n"
                                   "  text \"Mission Briefing\"\n"
                                   "  text \"Storm the hilltop outpost before the insurgents can call "
                                   "reinforcements.\"\n"
                                   "  [1] button \"Skip\" (Canvas/Objective/Skip)\n"
                                   "level: story 1, level 3\n"));
    // Skipping starts play; the cut scene's camera is gone and its Play control never comes.
    EXPECT_THAT(run.out, HasSubstr("  player not in the level yet\ninactive\nactive\ninactive\ninactive\n"));
}

TEST_F(LevelPlay, TheCutSceneOfLevelSixMustBeWatchedToItsEnd) {
    SetProfile(profile, 6);
    // The look at 5.9 s falls shortly before the end, when a Skip would have had time to appear;
    // Play must then come by 5.9 + 0.5 = 6.4 s.
    const auto run = Play(profile,
                          "wait 5.9\n"
                          "show\n"
                          "until Canvas/Objective/Play active within 0.5\n"
                          "active Canvas/Objective/Skip\n"
                          "tap Canvas/Objective/Play\n"
                          "active Canvas/Gameplay\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, Not(HasSubstr("button \"Skip\"")));
    // First the answer for Skip, still absent beside Play, then the gameplay display, which the
    // tap on Play has turned on.
    EXPECT_THAT(run.out, HasSubstr("\ninactive\nactive\n"));
}

// Two runs with the same seed must agree to the last character, the log included; a third with
// another seed must differ.
TEST_F(LevelPlay, ARunIsAPureFunctionOfItsSeedScriptAndStartingProfile) {
    struct Outcome {
        std::string out, profile;
    };
    // Each run gets a new database, since a second run on the first one's profile would start with
    // its cash and its opened level. The status is checked with EXPECT because ASSERT returns
    // without a value, which a lambda returning an Outcome does not allow.
    auto playOnce = [&](const std::string& name, const std::string& seed) {
        const auto db = dir / name;
        SetProfile(db, 1);
        const auto run = Play(db, kWinLevelOne, {"--seed", seed});
        EXPECT_EQ(run.status, 0) << run.err;
        return Outcome{run.out, test::ShownProfile(dir, db)};
    };
    const Outcome first = playOnce("first.db", "7");
    const Outcome second = playOnce("second.db", "7");
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.profile, second.profile);
    // The seed is what the enemies' aim draws on: another one fights another fight.
    EXPECT_NE(playOnce("third.db", "8").out, first.out);
}

// Staying at the first cover once its wave is down: the next wave fires on the player there
// at once, so the health that only regeneration raises falls again between the looks.
TEST_F(LevelPlay, AtTheFirstCoverTheSecondWaveOpensFireAsSoonAsTheFirstIsDown) {
    SetProfile(profile, 1);
    std::string script =
        "until Levels/Level_1/Covers/Cover_1/Hud active within 10\n"
        "shoot enemies 13\n"
        "active Levels/Level_1/Enemies/Wave_2/Rifleman_1\n";
    // Fifteen looks, 1 s apart, each printing the player's health once.
    for (int look = 0; look < 15; ++look) script += "wait 1\nshow\n";
    const auto run = Play(profile, script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("active\n"));
    std::vector<int> health;
    const std::string mark = "  player health ";
    // The number follows the mark directly, and stoi stops at the first character that is not a
    // digit: "392 of 400" gives 392.
    for (std::size_t at = run.out.find(mark); at != std::string::npos; at = run.out.find(mark, at + 1)) {
        health.push_back(std::stoi(run.out.substr(at + mark.size())));
    }
    // One reading for each look. A dead player is printed without a health figure, so a death
    // during the looks fails here and not in the comparison below.
    ASSERT_EQ(health.size(), 15u);
    bool hit = false;
    // Without hits the readings could only rise or stay level, so a single fall, say from 392 to
    // 380, proves that the player was shot at. It starts at 1 because each reading is compared
    // with the one before.
    for (std::size_t i = 1; i < health.size(); ++i) hit = hit || health[i] < health[i - 1];
    EXPECT_TRUE(hit) << "the second wave held its fire";
}

// Level 2's second wave is a truck alone once its riflemen fall: `fire` must take it then.
TEST_F(LevelPlay, FireTakesTheRunningWavesVehicleWhenNoCharacterIsInSight) {
    SetProfile(profile, 2);
    const auto run = Play(profile,
                          "until Levels/Level_2/Covers/Cover_1/Hud active within 10\n"
                          "fire 60\n"
                          "tap =StopAtWaypoint.TakeNextCover\n"
                          "until Levels/Level_2/Covers/Cover_2/Hud active within 20\n"
                          "fire 60\n"
                          "show\n"
                          "fire 5\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "");
    // The truck is the one enemy left in wave 2; the other 4 of the 5 belong to the wave still to
    // come.
    EXPECT_THAT(run.out, HasSubstr("  wave 2 of 3: 1 enemy in it, 5 left in all\n"));
    EXPECT_THAT(run.out,
                HasSubstr("  to fire: fire (the nearest enemy in sight) or shoot PATH|enemies [N]\n"));
    // Five shots are too few to destroy the truck, so the line reports what it has left, 50 of
    // 100, where a killed rifleman is reported dead.
    EXPECT_THAT(run.out,
                EndsWith("5 shots, 5 hits; Levels/Level_2/Enemies/Wave_2/Truck_1 has 50 of 100 left\n"));
}

}  // namespace
}  // namespace overmatch
