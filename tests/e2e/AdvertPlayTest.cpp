// Rewarded videos on a campaign level through the built program and its simulated advert
// networks: the level scene's own advert manager pays a watched video once. What a designer
// inspects there: the manager's running state and the level's, as they change.

#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace overmatch {
namespace {

using test::TempDirectory;
using ::testing::HasSubstr;
using ::testing::Not;

// Plays level scenes from a profile that SetUp prepares. Play passes no --fresh, so the run starts
// from that profile and ShownProfile can read afterwards what the run stored in it.
class AdvertPlay : public ::testing::Test {
protected:
    void SetUp() override { test::SetLevelSelectedProfile(dir, profile, 1); }
    test::ProgramRun Play(std::string_view script) {
        return test::PlayShipped(dir, profile, dir / "level.txt", script, {"--scene", "StoryOne_Levels"});
    }
    static int LevelOneCash() { return test::ShippedLevelCash(1); }

    TempDirectory dir;
    // Initialised from dir, so it must stay declared after it: members are built in declaration
    // order.
    const std::filesystem::path profile = dir / "profile.db";
};

TEST_F(AdvertPlay, AWonLevelsRewardIsDoubledByAWatchedVideoEvenWhenTheNetworkReportsItTwice) {
    // The viewer watches the video, but its closing is reported twice. The first "show" catches
    // the advert on screen, and the second, after a wait long enough for the video to end, shows
    // the result.
    const auto run = Play(
        "ads closing twice\n"
        "until Levels/Level_1/Covers/Cover_1/Hud active within 10\n"
        "shoot enemies 13\n"
        "tap =StopAtWaypoint.TakeNextCover\n"
        "until Levels/Level_1/Covers/Cover_2/Hud active within 20\n"
        "shoot enemies 13\n"
        "until Canvas/Completed active within 5\n"
        "tap Canvas/Completed/Double\n"
        "tap =GameStateManager.DoubleRewardVideo\n"
        "show\n"
        "wait 32\n"
        "show\n"
        "events\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("advert on screen: primary rewarded video rewardedVideo"));
    // The expected sum is twice the level's cash: a level worth 100 must show 200. Paying again
    // for the second closing report would go past that.
    EXPECT_THAT(run.out, HasSubstr("  text \"Cash earned : " + std::to_string(2 * LevelOneCash()) + "\"\n"));
    EXPECT_THAT(run.out, HasSubstr("  text \"Doubled the reward\"\n"));
    // The screen text could be right while the stored sum is wrong, so the profile is checked
    // separately.
    EXPECT_THAT(test::ShownProfile(dir, profile),
                HasSubstr("Cash int " + std::to_string(2 * LevelOneCash()) + "\n"));
}

TEST_F(AdvertPlay, AFailedLevelIsSkippedByAVideoOfTheSecondaryNetworkClosedEarly) {
    // With no primary video to offer, the request has to fall through to the secondary network.
    // The viewer closes that video early, and the skip must still go through.
    const auto run = Play(
        "ads primary video none\n"
        "ads viewer close\n"
        "until Levels/Level_1/Covers/Cover_1/Hud active within 10\n"
        "kill player\n"
        "until Canvas/Failed/Options active within 20\n"
        "tap Canvas/Failed/Options/Skip\n"
        "tap =GameStateManager.SkipLevelWatchVideo\n"
        "show\n"
        "wait 5\n"
        "until Canvas/Completed active within 1\n"
        "show\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("advert on screen: secondary rewarded video"));
    EXPECT_THAT(run.out, HasSubstr("  text \"You Skipped the Level !\"\n"));
    EXPECT_THAT(run.out, Not(HasSubstr("Rewarded video can not loaded")));
    const std::string shown = test::ShownProfile(dir, profile);
    // A skipped level pays its plain cash once, not doubled, and the next line expects the story's
    // stored level number to have moved on to 2.
    EXPECT_THAT(shown, HasSubstr("Cash int " + std::to_string(LevelOneCash()) + "\n"));
    EXPECT_THAT(shown, HasSubstr("LevelsOfStory_One int 2\n"));
}

// The live fields of `kind` in each `inspect` answer of a --json run, in order.
std::vector<nlohmann::json> LiveOf(const std::string& out, const std::string& kind) {
    std::vector<nlohmann::json> live;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // With exceptions switched off, a line that is not JSON gives a discarded value instead of
        // throwing. The is_object test below drops it, and must come first because value() throws
        // on anything but an object.
        const nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
        if (!answer.is_object() || answer.value("command", "") != "inspect") continue;
        for (const nlohmann::json& component : answer["components"]) {
            // A component without live fields adds a null instead of being left out, so positions
            // in the result still match the order of the inspect commands.
            if (component["kind"] == kind) live.push_back(component.value("live", nlohmann::json()));
        }
    }
    return live;
}

TEST_F(AdvertPlay, InspectShowsTheLiveStateOfTheAdvertManagerAndOfTheLevel) {
    const nlohmann::json& scene = test::ShippedJson("scenes/StoryOne_Levels.json");
    // The enemies' names come from the shipped scene, so the kill commands follow the authored
    // first wave. The first child of "Levels" is taken as the level being played.
    std::vector<std::string> firstWave;
    for (const nlohmann::json& root : scene["objects"]) {
        if (root.value("name", "") != "Levels") continue;
        for (const nlohmann::json& component : root["children"][0]["components"]) {
            if (component["kind"] == "LevelProgress") firstWave = component["enemy"][0]["enemyWave"];
        }
    }
    // Two enemies are needed for an answer that falls after a kill but before the wave is cleared.
    // With one, the check of progress[size - 1] further down would only look at the answer from
    // before the first kill.
    ASSERT_GE(firstWave.size(), 2u);
    std::string killFirstWave;
    for (const std::string& enemy : firstWave)
        killFirstWave += "kill " + enemy + "\ninspect Levels/Level_1\n";

    // Calls PlayShipped directly because LiveOf needs --json, which Play does not pass. The order
    // of the inspect commands fixes the indexes used below, so adding or moving one means changing
    // the checks as well.
    const auto run = test::PlayShipped(dir, profile, dir / "level.txt",
                                       "inspect AdsManager\n"
                                       "inspect Controller\n"
                                       "wait 2   # the networks load\n"
                                       "inspect AdsManager\n"
                                       "tap Canvas/PlayControls/Pause\n"
                                       "wait 5.5   # the pause's interstitial\n"
                                       "tap =GameStateManager.RetryButton   # a step of the rotation\n"
                                       "wait 6\n"
                                       "until Levels/Level_1 active within 5\n"
                                       "inspect Controller\n"
                                       "until Levels/Level_1/Covers/Cover_1/Hud active within 10\n"
                                       "inspect Levels/Level_1\n" +
                                           killFirstWave +
                                           "tap Levels/Level_1/Covers/Cover_1/Hud/MoveUp\n"
                                           "until Levels/Level_1/Covers/Cover_2/Hud active within 30\n"
                                           "inspect Levels/Level_1\n"
                                           "kill player\n"
                                           "until Canvas/Failed/Options active within 20\n"
                                           "tap Canvas/Failed/Options/Skip\n"
                                           "tap =GameStateManager.SkipLevelWatchVideo\n"
                                           "inspect AdsManager\n",
                                       {"--scene", "StoryOne_Levels", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;

    const std::vector<nlohmann::json> manager = LiveOf(run.out, "AdsManager");
    // The three answers are from the start, after the two-second wait, and while the skip video is
    // on screen.
    ASSERT_EQ(manager.size(), 3u) << run.out;
    EXPECT_EQ(manager[0]["isSecondaryRewardedVideoLoaded"], false);
    EXPECT_EQ(manager[0]["isPrimaryRewardedAdAvailable"], false);
    EXPECT_EQ(manager[0]["rewardedVideoType"], "None");
    EXPECT_EQ(manager[1]["isSecondaryRewardedVideoLoaded"], true);
    EXPECT_EQ(manager[1]["isSecondaryInterstitialLoaded"], true);
    EXPECT_EQ(manager[1]["isPrimaryRewardedAdAvailable"], true);
    EXPECT_EQ(manager[2]["rewardedVideoType"], "FOrSkipLevel");
    EXPECT_EQ(manager[2]["isPrimaryRewardedAdAvailable"], false) << "its video is on screen";
    EXPECT_EQ(manager[2]["IsPreloadingRewardedVideo"], false);

    const std::vector<nlohmann::json> controller = LiveOf(run.out, "GameStateManager");
    ASSERT_EQ(controller.size(), 2u);
    EXPECT_EQ(controller[0]["adsCounter"], 0);
    EXPECT_EQ(controller[1]["adsCounter"], 1) << "the retry ran the rotation's first step";

    const std::vector<nlohmann::json> progress = LiveOf(run.out, "LevelProgress");
    // One answer at the first cover, one after each kill and one at the second cover. A wave of
    // three gives five: index 0 at the cover, 1 to 3 after the kills, and 4 at the end.
    ASSERT_EQ(progress.size(), firstWave.size() + 2);
    const nlohmann::json& atCover = progress.front();
    EXPECT_EQ(atCover["index"], 0);
    EXPECT_EQ(atCover["enemyKilledCounter"], 0);
    EXPECT_EQ(atCover["coverReached"], 0);
    EXPECT_EQ(atCover["coverIndex"], 0);
    EXPECT_EQ(atCover["inCover"], true);
    EXPECT_EQ(atCover["currentActiveEnemies"], nlohmann::json(firstWave));
    // Taken before the first kill, so the loop can count down from it: with a total of 10, the
    // answer after the third kill must say 7.
    const int total = atCover["remainingTotalEnemies"];
    for (std::size_t killed = 1; killed <= firstWave.size(); ++killed) {
        SCOPED_TRACE("killed " + std::to_string(killed));
        EXPECT_EQ(progress[killed]["enemyKilledCounter"], killed);
        EXPECT_EQ(progress[killed]["remainingTotalEnemies"], total - static_cast<int>(killed));
    }
    // One enemy of the wave is still alive in this answer, so the index must not have moved yet;
    // the next answer, after the last kill, must show 1.
    EXPECT_EQ(progress[firstWave.size() - 1]["index"], 0);
    const nlohmann::json& cleared = progress[firstWave.size()];
    EXPECT_EQ(cleared["index"], 1) << "the second wave runs once the first is cleared";
    EXPECT_THAT(cleared["currentActiveEnemies"].dump(), Not(HasSubstr(firstWave.front())));
    EXPECT_EQ(progress.back()["coverReached"], 1) << "the player walked on to the second cover";

    // As text, the running state follows the authored fields, each line marked.
    const auto text = Play("inspect Levels/Level_1\n");
    ASSERT_EQ(text.status, 0) << text.err;
    // Between the authored mode line and the first live line, only further indented field lines
    // may stand.
    EXPECT_THAT(text.out, ::testing::ContainsRegex("    mode = \"NormalMode\"\n(    [a-z][^\n]*\n)*"
                                                   "    index = 0 \\(live\\)\n"));
    // The reverse order is ruled out as well: none of these authored fields may directly follow a
    // line marked live.
    EXPECT_THAT(text.out, Not(::testing::ContainsRegex("\\(live\\)\n    (mode|covers|enemy) =")));
}

}  // namespace
}  // namespace overmatch
