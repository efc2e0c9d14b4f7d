// The match controller through a match scene's frames: the start countdown, the kill counts,
// pause and resume, the toggles as the scene opens, the results with their pay and the rate
// prompt, and the way back to the menus with the interstitial rotation.

#include "MatchScene.h"

#include "ads/AdvertService.h"
#include "ads/Adverts.h"
#include "campaign/GameStateManager.h"
#include "platform/engine/media/AudioRecord.h"
#include "platform/engine/widgets/Toggle.h"
#include "platform/kit/Crosshair.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace overmatch {
namespace {

using ::testing::ElementsAre;

// Steps its caller's counter round the three interstitials, as the advert manager does.
class RotatingAdverts : public Component, public AdvertService {
public:
    // No video is ever on offer.
    bool OfferRewardedVideo(RewardedVideoType) override { return false; }
    // The counter is a reference, so the caller's own state moves: 0, 1, 2, then 0 again.
    void ShowInterstitialStep(int& adsCounter) override { adsCounter = (adsCounter + 1) % 3; }
    void ShowSecondaryInterstitial() override {}
    void ShowBanner() override {}
    void PreloadOrShowRewardedInterstitial() override {}
};

class PvPGameStateManagerTest : public test::MatchSceneTest {
protected:
    // Asks the component whether it draws, which is separate from whether its object is active.
    bool CrosshairShown() { return Object("Canvas/Hud/Crosshair").GetComponent<Crosshair>()->isVisible(); }
    // The state belongs to the world and outlives a scene load, which is why the tests can follow
    // its counters over several matches.
    PvPGameStateManagerStatics& statics() { return world.State<PvPGameStateManagerStatics>(); }
    // A match won or lost at once by the deciding kill, its result shown.
    void PlayToResult(bool win) {
        // With a target of 1, the first death decides.
        StartMatch({.maxKillInMatch = 1});
        EndCountdown();
        // A team's death counts for the other team: a dead opponent wins the match, and the one
        // teammate of a 2v2 loses it.
        Kill(win ? *Opponents().front() : *Teammates().front());
        // Just past the 5 s between the deciding kill and its result.
        world.Advance(5.1);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(Active(win ? "Canvas/Victory" : "Canvas/Defeat"));
    }
};

TEST_F(PvPGameStateManagerTest, TheCountdownReadsNineFirstZeroInItsLastSecondAndStartsBelowZero) {
    StartMatch();
    EXPECT_EQ(TextOf("Canvas/Countdown"), "9");
    EXPECT_EQ(TextOf("Canvas/Hud/PlayerKills"), "0");
    EXPECT_EQ(TextOf("Canvas/Hud/EnemyKills"), "0");
    EXPECT_FALSE(Active("Canvas/Controls"));
    EXPECT_FALSE(PvPGameStateManager::isGameRunning(world));
    EXPECT_FALSE(CrosshairShown());

    // The text shows whole seconds, so "0" stays up through the last one while the countdown is
    // still going.
    world.Advance(9.05);
    EXPECT_EQ(TextOf("Canvas/Countdown"), "0");
    int frames = 0;
    // Goes frame by frame to catch the exact frame of the start. Exactly 0 s left still counts as
    // waiting.
    while (controller().timeToWait >= 0) {
        ASSERT_FALSE(controller().isTimeCompleted())
            << "started with " << controller().timeToWait << " s left";
        EXPECT_EQ(TextOf("Canvas/Countdown"), "0");
        world.Step();
        // Ends the test instead of looping for ever if the time stops falling.
        ASSERT_LT(++frames, 100);
    }
    // The first frame with less than 0 s left.
    EXPECT_TRUE(controller().isTimeCompleted());
    EXPECT_TRUE(Active("Canvas/Controls"));
    EXPECT_FALSE(Active("Canvas/Countdown"));
    EXPECT_TRUE(PvPGameStateManager::isGameRunning(world));
    for (GameObject* bot : Teammates()) EXPECT_TRUE(BrainOn(*bot));
    for (GameObject* bot : Opponents()) EXPECT_TRUE(BrainOn(*bot));
    // The crosshair is looked at one frame after the start, not in the starting frame itself.
    world.Step();
    EXPECT_TRUE(CrosshairShown());
    // The exact list: the start is reported once.
    EXPECT_EQ(events->events(), std::vector<std::string>{"PvP_Stars"});
}

TEST_F(PvPGameStateManagerTest, PauseHidesTheCrosshairButTheClockGoesOn) {
    StartMatch({.maxKillInMatch = 1});
    // A Resume during the countdown sets the match running; the countdown still ends it.
    controller().OnClick_Resume();
    // The running flag and the end of the countdown are separate: here the first is set while the
    // second is still false.
    EXPECT_TRUE(PvPGameStateManager::isGameRunning(world));
    EXPECT_FALSE(controller().isTimeCompleted());
    EndCountdown();
    EXPECT_TRUE(PvPGameStateManager::isGameRunning(world));
    controller().OnClick_Pause();
    world.Step();
    EXPECT_FALSE(CrosshairShown());
    // Pausing leaves the time scale alone, so timed work such as the result's delay runs on behind
    // the panel.
    EXPECT_EQ(world.timeScale(), 1.0f);
    controller().OnClick_Resume();
    world.Step();
    EXPECT_TRUE(CrosshairShown());

    // Paused, the deciding kill's result still comes 5 s later; the pause control goes at
    // once, and a Resume behind the result never sets the match running again.
    controller().OnClick_Pause();
    // The target is 1, so this kill decides the match while it is paused.
    Kill(*Opponents().front());
    EXPECT_FALSE(Active("Canvas/Controls/Pause"));
    controller().OnClick_Resume();
    EXPECT_FALSE(PvPGameStateManager::isGameRunning(world));
    world.Advance(5.1);
    EXPECT_TRUE(Active("Canvas/Victory"));
    controller().OnClick_Resume();
    EXPECT_FALSE(PvPGameStateManager::isGameRunning(world));
}

TEST_F(PvPGameStateManagerTest, TheTogglesShowTheProfileAsTheSceneOpensWithoutFiringTheirEvents) {
    // Written before the scene opens, since the toggles take their state then. The two settings
    // differ, so mixing them up would show.
    prefs().SetAmbientSound(0);
    prefs().SetAmbientMusic(PlayerPrefsManager::FlagOn);
    StartMatch();
    EXPECT_FALSE(Object("Canvas/PauseScreen/Sound").GetComponent<Toggle>()->isOn());
    EXPECT_TRUE(Object("Canvas/PauseScreen/Music").GetComponent<Toggle>()->isOn());
    EXPECT_FALSE(Object("Audio/Click").activeSelf());
    EXPECT_TRUE(Object("Audio/Music").activeSelf());
    EXPECT_EQ(prefs().GetAmbientSound(), 0);
    // Setting a toggle from the profile must stay silent. If it fired the toggle's event, the
    // click would be recorded here.
    EXPECT_TRUE(world.State<AudioRecord>().entries.empty()) << "no click, nothing stored";

    // A player's switch stores it, switches its source and clicks.
    Object("Canvas/PauseScreen").SetActive(true);
    // Unlike the silent setting at the start, this goes through the toggle's event: music goes
    // from on to 0 and its source is switched off.
    Object("Canvas/PauseScreen/Music").GetComponent<Toggle>()->PlayerToggle();
    EXPECT_EQ(prefs().GetAmbientMusic(), 0);
    EXPECT_FALSE(Object("Audio/Music").activeSelf());
}

TEST_F(PvPGameStateManagerTest, AVictoryPaysExactlyThreeHundredAndCountsOneWinADefeatNothing) {
    // Starting from 50 tells adding from overwriting: 50 + 300 = 350.
    prefs().SetCash(50);
    PlayToResult(true);
    EXPECT_EQ(prefs().GetCash(), 350);
    EXPECT_EQ(prefs().GetPvPCounter(), 1);
    EXPECT_EQ(TextOf("Canvas/Victory/Cash"), "Cash earned : 300");
    EXPECT_FALSE(PvPGameStateManager::isGameRunning(world));
    // Time almost stops under the result, but the scale is not 0.
    EXPECT_EQ(world.timeScale(), 1e-7f);
    EXPECT_THAT(events->events(), ElementsAre("PvP_Stars", "PvP_Complete"));
    std::vector<std::string> clips;
    for (const AudioRecord::Entry& e : world.State<AudioRecord>().entries) {
        // Only one-shots from the controller's own source count; other sources may have entries
        // too.
        if (e.source == "Controller" && e.action == AudioAction::PlayOneShot) clips.push_back(e.clip);
    }
    EXPECT_THAT(clips, ElementsAre("win"));

    // A second match in the same world: cash and wins must stay as they were, while the event list
    // keeps growing.
    PlayToResult(false);
    EXPECT_EQ(prefs().GetCash(), 350);
    EXPECT_EQ(prefs().GetPvPCounter(), 1);
    EXPECT_THAT(events->events(), ElementsAre("PvP_Stars", "PvP_Complete", "PvP_Stars", "PvP_Fail"));
}

TEST_F(PvPGameStateManagerTest, TheWinCounterStaysAtTheLargestIntAndTheWinStillPays) {
    // One more win would overflow a signed int, so the counter has to hold at this value. The pay
    // does not depend on it: 0 + 300.
    prefs().SetPvPCounter(2147483647);
    PlayToResult(true);
    EXPECT_EQ(prefs().GetPvPCounter(), 2147483647);
    EXPECT_EQ(prefs().GetCash(), 300);
}

TEST_F(PvPGameStateManagerTest, TheRatePromptComesWithTheSecondAndFourthResultOfARunUntilRated) {
    // Wins and defeats are mixed to show that both count: the prompt comes with a defeat the
    // second time and with a win the fourth.
    const bool wins[] = {true, false, false, true, true};
    std::vector<bool> shown;
    for (bool win : wins) {
        PlayToResult(win);
        shown.push_back(Active("Canvas/Rate"));
    }
    EXPECT_THAT(shown, ElementsAre(false, true, false, true, false));
    EXPECT_EQ(world.State<GameStateManagerStatics>().rateScreenCounter, 1) << "the campaign keeps its own";

    prefs().SetRateGame(PlayerPrefsManager::FlagOn);
    // By the alternation above a sixth result would show the prompt, so its absence is due to the
    // rating alone.
    PlayToResult(false);
    EXPECT_FALSE(Active("Canvas/Rate")) << "the sixth result, but the player has rated";
}

TEST_F(PvPGameStateManagerTest, LeavingStepsTheMatchsOwnRotationAndLoadsTheMenusAtFullSpeed) {
    GameObject& ads = world.CreateObject("Ads");
    // Each round loads the match and then the menus. Without this the advert object would go with
    // its scene and leave the stored pointer dangling.
    world.DontDestroyOnLoad(ads);
    world.State<AdvertServices>().manager = &ads.AddComponent<RotatingAdverts>();
    // Differs from the match's own starting 0, so stepping the wrong counter would be noticed.
    world.State<GameStateManagerStatics>().adsCounter = 1;
    std::vector<int> steps;
    for (int i = 0; i < 3; ++i) {
        PlayToResult(true);
        // Set again in every round because leaving clears it; otherwise the later rounds would
        // prove nothing.
        prefs().SetShowLevelsOrHomePref(PlayerPrefsManager::FlagOn);
        controller().MainMenuButton();
        steps.push_back(statics().adsCounter);
        // The result had left the scale at 1e-7, and the button puts it back at once.
        EXPECT_EQ(world.timeScale(), 1.0f);
        EXPECT_EQ(prefs().GetShowLevelsOrHomePref(), 0);
        EXPECT_TRUE(Active("Canvas/Loading"));
        // The load takes some frames. The limit of 100 keeps a failed load from hanging the test.
        for (int frame = 0; frame < 100 && world.scenes().activeSceneName() != "Menus"; ++frame) world.Step();
        EXPECT_EQ(world.scenes().activeSceneName(), "Menus");
    }
    EXPECT_THAT(steps, ElementsAre(1, 2, 0));
    EXPECT_EQ(world.State<GameStateManagerStatics>().adsCounter, 1) << "the campaign's counter is its own";
}

TEST_F(PvPGameStateManagerTest, AMissingMenuSceneIsLoggedAndTakesTheLoadingPanelDown) {
    PlayToResult(true);
    // A name that is not in the build list, so the load cannot succeed.
    controller().canvasSceneName = "PvPMenus";
    controller().MainMenuButton();
    world.Step();
    EXPECT_FALSE(Active("Canvas/Loading"));
    EXPECT_TRUE(world.log().Contains("PvPMenus"));
    // A failed load leaves the player in the match scene.
    EXPECT_EQ(world.scenes().activeSceneName(), "Match");
}

TEST_F(PvPGameStateManagerTest, TheCountersLiveForTheRunAndANewWorldStartsThemAfresh) {
    PlayToResult(true);
    // Counting starts at 1, so one result makes it 2.
    EXPECT_EQ(statics().rateScreenCounter, 2);
    // A second world has its own state, so nothing carries over from the match just played, which
    // a process-wide static would allow.
    World fresh;
    const PvPGameStateManagerStatics& started = fresh.State<PvPGameStateManagerStatics>();
    EXPECT_EQ(started.rateScreenCounter, 1);
    EXPECT_EQ(started.adsCounter, 0);
    EXPECT_FALSE(started.isGameRunning);
    EXPECT_EQ(started.instance.Get(), nullptr);
}

}  // namespace
}  // namespace overmatch
