// The end of a campaign level: win, loss, time-out and survival results with their pay and
// story progress, the rate offer, the rewarded-video offers without an advert manager, the
// leave buttons, and the rule that a level has one outcome.

#include "LevelScene.h"

#include "campaign/InfoDialoge.h"
#include "campaign/LevelProgress.h"
#include "platform/engine/widgets/Text.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace overmatch::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The world's time scale behind a result: almost stopped, but not zero. The cases compare it for
// exact equality, so it has to match the value the game sets to the last bit.
constexpr float kResultScale = 0.0000001f;

// A case stores the story progress it needs, starts a level, asks for an outcome through gsm() or
// progress(), and advances the clock past the delay. It then reads the canvas, the preferences,
// the time scale and the sent events. Preferences and the run's counters outlive StartLevel, so a
// case that plays several levels must call NewProfile or reset the counters where it wants a clean
// start.
class GameStateManagerOutcome : public LevelSceneTest {
protected:
    // Both helpers look their object up on each call, because StartLevel builds the level anew and
    // a kept reference would point into the previous one.
    InfoDialoge& dialog() { return *Object("Canvas/Dialog").GetComponent<InfoDialoge>(); }
    LevelProgress& progress() { return *Object("Level").GetComponent<LevelProgress>(); }
};

TEST_F(GameStateManagerOutcome, TheWinComesAfterItsDelayPaysAndOpensTheNextLevel) {
    // The level played is also the highest one open, so winning it opens level 4. It pays 3 * 100
    // = 300, which takes the cash from 1000 to 1300.
    prefs().SetCurrentLevelOfStoryOne(3);
    prefs().SetLevelsOfStory_One(3);
    prefs().SetCash(1000);
    StartLevel();
    gsm().LevelCompleted(4);
    // The countdown and the pause button stop as soon as the win is asked for, not when its screen
    // shows. Otherwise the time could still run out during the 4 s delay.
    EXPECT_FALSE(gsm().timeCheck);
    EXPECT_FALSE(Active("Canvas/Pause"));
    // 3.9 s is just inside the 4 s delay, and the 0.2 s after it reach 4.1 s.
    world.Advance(3.9);
    EXPECT_FALSE(Active("Canvas/Completed"));
    world.Advance(0.2);
    EXPECT_TRUE(Active("Canvas/Completed"));
    EXPECT_EQ(TextOf("Canvas/Completed/Cash"), "Cash earned : 300");
    EXPECT_EQ(prefs().GetCash(), 1300);
    EXPECT_EQ(prefs().GetLevelsOfStory_One(), 4);
    EXPECT_TRUE(Active("Canvas/Completed/Next"));
    EXPECT_THAT(ControllerClips(), ElementsAre("win"));
    EXPECT_THAT(events->events(), ElementsAre("Level_Complete_One3"));
    EXPECT_EQ(world.timeScale(), kResultScale);
    EXPECT_FALSE(GameStateManager::isGameRunning(world));
}

TEST_F(GameStateManagerOutcome, StoryProgressByMap) {
    struct Case {
        const char* name;
        int map;
        int current;
        int open;
        int openAfter;
        bool storyDone;  // Next hidden, the completion line shown
        int cash;
        const char* event;
    };
    // Story one pays 100 per level number and story two 50 more, so level 5 gives 500 or 550. The
    // open level rises by one only when the highest open level is won: playing 2 with 4 open
    // leaves 4. Pay and event name follow the level played, not the highest open one. Winning
    // level 18 still raises the count to 19, but there is no next level to offer.
    const Case cases[] = {
        {"highest open level", 1, 3, 3, 4, false, 300, "Level_Complete_One3"},
        {"an older level again", 1, 2, 4, 4, false, 200, "Level_Complete_One2"},
        {"story one's last but one", 1, 17, 17, 18, false, 1700, "Level_Complete_One17"},
        {"story one counts the level won", 1, 5, 18, 18, false, 500, "Level_Complete_One5"},
        {"story one's last", 1, 18, 18, 19, true, 1800, "Level_Complete_One18"},
        {"story two", 2, 5, 5, 6, false, 550, "Level_Complete_Two5"},
        {"story two counts the level won", 2, 17, 17, 18, false, 1750, "Level_Complete_Two17"},
        {"story two's last", 2, 18, 18, 19, true, 1850, "Level_Complete_Two18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events->Clear();
        // A new profile for each row, so the cash is the pay of one level and not a running sum.
        NewProfile();
        prefs().SetSMap(c.map);
        // Each story keeps its own current and open level, so only the pair of the map being
        // played is set.
        if (c.map == 1) {
            prefs().SetCurrentLevelOfStoryOne(c.current);
            prefs().SetLevelsOfStory_One(c.open);
        } else {
            prefs().SetCurrentLevelOfStoryTwo(c.current);
            prefs().SetLevelsOfStory_Two(c.open);
        }
        StartLevel({}, c.map == 1 ? "StoryOne_Levels" : "StoryTwo_Levels");
        // Without a delay the result is there when the call returns, so the clock need not
        // advance.
        gsm().LevelCompleted();
        EXPECT_EQ(c.map == 1 ? prefs().GetLevelsOfStory_One() : prefs().GetLevelsOfStory_Two(), c.openAfter);
        EXPECT_EQ(Active("Canvas/Completed/Next"), !c.storyDone);
        EXPECT_EQ(Active("Canvas/Completed/StoryDone"), c.storyDone);
        EXPECT_EQ(prefs().GetCash(), c.cash);
        EXPECT_THAT(events->events(), ElementsAre(c.event));
    }
}

TEST_F(GameStateManagerOutcome, ExtraCashEarnedInTheLevelIsPaidWithTheLevelsCash) {
    StartLevel();
    // The level itself is worth 100, and the two extras of 25 add up instead of replacing each
    // other: 100 + 25 + 25 = 150.
    gsm().CalculateCashForLevel(25);
    gsm().CalculateCashForLevel(25);
    gsm().LevelCompleted();
    EXPECT_EQ(TextOf("Canvas/Completed/Cash"), "Cash earned : 150");
    EXPECT_EQ(prefs().GetCash(), 150);
}

TEST_F(GameStateManagerOutcome, TheLossShowsTheFailedScreenAndPaysNothing) {
    prefs().SetCurrentLevelOfStoryOne(7);
    prefs().SetLevelsOfStory_One(7);
    StartLevel();
    // The death goes through LevelProgress, which asks for the loss with a delay of its own. The
    // screen is still hidden at 3.1 s and shown at 3.3 s.
    progress().Failed();  // the player died
    world.Advance(3.1);
    EXPECT_FALSE(Active("Canvas/Failed"));
    world.Advance(0.2);
    EXPECT_TRUE(Active("Canvas/Failed"));
    // The time's-up line belongs to the countdown running out, so a death must leave it hidden.
    EXPECT_FALSE(Active("Canvas/Failed/TimesUp"));
    EXPECT_EQ(world.timeScale(), kResultScale);
    EXPECT_FALSE(GameStateManager::isGameRunning(world));
    EXPECT_THAT(events->events(), ElementsAre("Level_Fail_One7"));
    EXPECT_EQ(prefs().GetCash(), 0);
    EXPECT_EQ(prefs().GetLevelsOfStory_One(), 7);
}

TEST_F(GameStateManagerOutcome, ALevelHasOneOutcome) {
    // LastKill and Death reach the manager through LevelProgress, while the others call it
    // directly. The rule has to hold for both routes and for any mix of them.
    enum class Ask { LastKill, Win, Death, LossNow, TimeOut, Survival };
    struct Case {
        const char* name;
        Ask first;
        Ask second;  // a second later
        bool completed;
        bool failed;
        std::vector<std::string> events;
        int cash;
    };
    // The first request decides the screen, the event and the pay, even if its result is still
    // waiting. A win of level one pays 100, and a survival run with 2 kills pays 2 * 30 = 60 and
    // sends no event.
    const Case cases[] = {
        {"a death during the win delay",
         Ask::LastKill,
         Ask::Death,
         true,
         false,
         {"Level_Complete_One1"},
         100},
        {"an explosive during the win delay",
         Ask::Win,
         Ask::LossNow,
         true,
         false,
         {"Level_Complete_One1"},
         100},
        {"the last kill during the loss delay",
         Ask::Death,
         Ask::LastKill,
         false,
         true,
         {"Level_Fail_One1"},
         0},
        {"the time running out during the loss delay",
         Ask::Death,
         Ask::TimeOut,
         false,
         true,
         {"Level_Fail_One1"},
         0},
        {"a second win", Ask::Win, Ask::Win, true, false, {"Level_Complete_One1"}, 100},
        {"a death after the survival run", Ask::Survival, Ask::Death, true, false, {}, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events->Clear();
        // Cleared for each row, so the refusal found at the end was logged in this row.
        world.log().Clear();
        NewProfile();
        StartLevel();
        auto ask = [&](Ask a) {
            switch (a) {
                case Ask::LastKill:
                    progress().EnemyDead(world.Find("Level/Enemy"));
                    break;
                case Ask::Win:
                    gsm().LevelCompleted(4);
                    break;
                case Ask::Death:
                    progress().Failed();
                    break;
                case Ask::LossNow:
                    gsm().LevelFailed();
                    break;
                case Ask::TimeOut:
                    gsm().TimeFailed();
                    break;
                case Ask::Survival:
                    gsm().SurvivalComplete(3.5f, 2);
                    break;
            }
        };
        ask(c.first);
        // One second is shorter than every delay used here, so the second request arrives while
        // the first result is pending. The 6 s afterwards would be enough for the second result to
        // appear too, had it been accepted.
        world.Advance(1);
        ask(c.second);
        world.Advance(6);
        EXPECT_EQ(Active("Canvas/Completed"), c.completed);
        EXPECT_EQ(Active("Canvas/Failed"), c.failed);
        EXPECT_EQ(events->events(), c.events);
        EXPECT_EQ(prefs().GetCash(), c.cash);
        EXPECT_TRUE(world.log().Contains("ignored: the level already has its outcome"));
    }
}

TEST_F(GameStateManagerOutcome, TheRateDialogComesWithEveryFourthWinUnlessTheGameWasRated) {
    for (int rated : {0, 3}) {
        SCOPED_TRACE(rated);
        std::vector<bool> shown;
        // The counter outlives level loads, so the second pass would otherwise carry on from the
        // first one's 9.
        world.State<GameStateManagerStatics>() = GameStateManagerStatics{};  // a new run
        prefs().SetRateGame(rated);
        for (int win = 1; win <= 8; ++win) {
            StartLevel();
            gsm().LevelCompleted();
            shown.push_back(Active("Canvas/Rate"));
        }
        if (rated == 3) {
            EXPECT_THAT(shown, ElementsAre(false, false, false, false, false, false, false, false));
        } else {
            // The counter starts at 1 and rises by one with each win, so it stands at 4 and 8 when
            // the fourth and eighth wins come, and at 9 after the last. It rises for a rated game
            // as well, where the dialog stays away.
            EXPECT_THAT(shown, ElementsAre(false, false, false, true, false, false, false, true));
        }
        EXPECT_EQ(world.State<GameStateManagerStatics>().rateScreenCounter, 9);
    }
}

TEST_F(GameStateManagerOutcome, TheSurvivalResultPaysPerKillAndOffersTheRateDialogEverySecondResult) {
    std::vector<bool> rateShown;
    for (int run = 0; run < 2; ++run) {
        // The new profile puts the cash back, so both runs end at 7 * 30 = 210. It does not reset
        // the count behind the rate offer, which is why the second run shows the dialog.
        NewProfile();
        prefs().SetLevelsOfStory_One(2);
        StartLevel();
        gsm().SurvivalComplete(3.5f, 7);
        EXPECT_FALSE(gsm().timeCheck);
        // 3.4 s and then 3.6 s lie on either side of the 3.5 s delay passed in.
        world.Advance(3.4);
        EXPECT_FALSE(Active("Canvas/Completed"));
        world.Advance(0.2);
        EXPECT_TRUE(Active("Canvas/Completed"));
        EXPECT_EQ(TextOf("Canvas/Completed/Cash"), "Cash earned : 210");
        EXPECT_EQ(prefs().GetCash(), 210);
        EXPECT_EQ(world.timeScale(), kResultScale);
        EXPECT_FALSE(GameStateManager::isGameRunning(world));
        rateShown.push_back(Active("Canvas/Rate"));
    }
    EXPECT_THAT(rateShown, ElementsAre(false, true));
    // A survival run is not a story level: it opens nothing and sends no completion event.
    EXPECT_EQ(prefs().GetLevelsOfStory_One(), 2);
    EXPECT_THAT(events->events(), IsEmpty());
}

TEST_F(GameStateManagerOutcome, TheDoubleRewardPaysTheLevelsCashASecondTime) {
    prefs().SetCurrentLevelOfStoryOne(2);
    prefs().SetLevelsOfStory_One(2);
    StartLevel();
    gsm().LevelCompleted();
    EXPECT_EQ(TextOf("Canvas/Completed/Cash"), "Cash earned : 200");
    EXPECT_EQ(prefs().GetCash(), 200);
    // Opened by hand, as the offer would have it, so that there is a panel to close with the
    // dialog.
    Object("Canvas/DoubleReward").SetActive(true);
    gsm().DoubleTheReward();
    // The line shows the new total of 400, but only the second 200 is added to the cash already
    // paid. Paying the shown total again would give 600.
    EXPECT_EQ(TextOf("Canvas/Completed/Cash"), "Cash earned : 400");
    EXPECT_EQ(prefs().GetCash(), 400);
    EXPECT_FALSE(Active("Canvas/Completed/Double"));
    EXPECT_TRUE(Active("Canvas/Dialog/Panel"));
    EXPECT_EQ(TextOf("Canvas/Dialog/Panel/Line"), "Doubled the reward");
    dialog().HideDialoges();
    EXPECT_FALSE(Active("Canvas/DoubleReward"));
}

TEST_F(GameStateManagerOutcome, WithoutAnAdvertManagerTheOffersShowTheirNoVideoMessages) {
    struct Case {
        void (GameStateManager::*offer)();
        const char* message;
        const char* panel;  // closes with the dialog; null for none
    };
    const Case cases[] = {
        {&GameStateManager::DoubleRewardVideo, "Video Failed to load", "Canvas/DoubleReward"},
        {&GameStateManager::SkipLevelWatchVideo, "Rewarded video can not loaded", "Canvas/SkipLevel"},
        {&GameStateManager::RewardedVideoFailed, "No video found! Try again later.", nullptr},
    };
    // One level serves all the rows, since a failed offer neither ends the level nor changes its
    // state.
    StartLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The panel is opened first, because one that was never open would pass the closing check
        // without proving anything.
        if (c.panel) Object(c.panel).SetActive(true);
        (gsm().*c.offer)();
        EXPECT_TRUE(Active("Canvas/Dialog/Panel"));
        EXPECT_EQ(TextOf("Canvas/Dialog/Panel/Line"), c.message);
        dialog().HideDialoges();
        EXPECT_FALSE(Active("Canvas/Dialog/Panel"));
        if (c.panel) {
            EXPECT_FALSE(Active(c.panel));
        }
    }
    EXPECT_EQ(prefs().GetCash(), 0);
}

TEST_F(GameStateManagerOutcome, SkippingAFailedLevelCountsItAsWonAndClosesTheScreensBehindTheDialog) {
    StartLevel({.haveCutScene = true});
    gsm().OkButton();
    gsm().PauseGame();
    gsm().ResumeGame();
    Object("Canvas/Objective").SetActive(true);  // screens a player may have left open
    Object("Canvas/PauseScreen").SetActive(true);
    // The loss is immediate and sends its event before the skip, which is why both events are
    // expected below, in this order.
    gsm().LevelFailed();
    Object("Canvas/SkipLevel").SetActive(true);

    // The one way a decided level changes its outcome: the failed level is now counted as won,
    // with the cash, the next level and the event of a normal win.
    gsm().SkipTheLevel();
    EXPECT_TRUE(Active("Canvas/Dialog/Panel"));
    EXPECT_EQ(TextOf("Canvas/Dialog/Panel/Line"), "You Skipped the Level !");
    EXPECT_TRUE(Active("Canvas/Completed"));
    EXPECT_EQ(prefs().GetCash(), 100);
    EXPECT_EQ(prefs().GetLevelsOfStory_One(), 2);
    EXPECT_THAT(events->events(), ElementsAre("Level_Fail_One1", "Level_Complete_One1"));

    // Closing the dialog clears away the screens behind it, but the result of the skipped level
    // must stay.
    dialog().HideDialoges();
    for (const char* screen :
         {"Canvas/Objective", "Canvas/SkipLevel", "Canvas/Failed", "Canvas/PauseScreen"}) {
        EXPECT_FALSE(Active(screen)) << screen;
    }
    EXPECT_TRUE(Active("Canvas/Completed"));

    gsm().SkipTheLevel();  // a second reward grants nothing more
    EXPECT_EQ(prefs().GetCash(), 100);
    EXPECT_EQ(prefs().GetLevelsOfStory_One(), 2);
}

TEST_F(GameStateManagerOutcome, PauseDoesNotRestartTheCountdownOrTheWorldBehindAResult) {
    // Two minutes are far more than this case lasts, so the countdown cannot end the level by
    // itself.
    StartLevel({.useTime = true, .minutes = 2, .seconds = 0});
    world.Advance(1);
    // Asked for during play: no pause until the result, which comes on time.
    gsm().LevelCompleted(4);
    // A pause here would freeze the pending delay and hold the result back, so the request is
    // ignored and time keeps its normal speed.
    gsm().PauseGame();
    EXPECT_FALSE(Active("Canvas/PauseScreen"));
    EXPECT_EQ(world.timeScale(), 1.0f);
    world.Advance(4.1);
    ASSERT_TRUE(Active("Canvas/Completed"));
    // A resume normally sets the speed back to 1 and restarts the countdown. Behind a result it
    // must do neither, or the level would play on under the screen.
    gsm().ResumeGame();
    EXPECT_EQ(world.timeScale(), kResultScale);
    EXPECT_FALSE(gsm().timeCheck);
    EXPECT_FALSE(GameStateManager::isGameRunning(world));
}

TEST_F(GameStateManagerOutcome, AResultAskedForDuringAPauseFollowsTheResume) {
    StartLevel({.useTime = true, .minutes = 2, .seconds = 0});
    world.Advance(1);
    gsm().PauseGame();
    progress().Failed();  // a designer's kill while paused
    // The delay runs on game time, which stands still in a pause: 5 s would be more than enough
    // for the loss, yet it does not show.
    world.Advance(5);
    EXPECT_FALSE(Active("Canvas/Failed"));
    // Kept to compare at the end, as the countdown must not move again after the resume.
    const std::string countdown = TextOf("Canvas/TimeBar/Time");

    // The resume gives back normal speed so that the loss delay can run, but not the countdown,
    // the pause button or the running state, because the outcome is already decided.
    gsm().ResumeGame();
    EXPECT_FALSE(Active("Canvas/PauseScreen"));
    EXPECT_FALSE(Active("Canvas/Pause"));
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_FALSE(gsm().timeCheck);
    EXPECT_FALSE(GameStateManager::isGameRunning(world));
    world.Advance(3.3);
    EXPECT_TRUE(Active("Canvas/Failed"));
    EXPECT_EQ(TextOf("Canvas/TimeBar/Time"), countdown);
}

TEST_F(GameStateManagerOutcome, TheLeaveButtonsLoadAtOnceAtNormalSpeed) {
    struct Case {
        void (GameStateManager::*button)();
        const char* scene;
        int showLevelsOrHome;
    };
    const Case cases[] = {
        {&GameStateManager::RetryButton, "StoryOne_Levels", 7},
        {&GameStateManager::MainMenuButton, "Menus", 0},
        {&GameStateManager::LevelsButton, "Menus", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // 7 is a value none of the buttons writes, so finding it again after Retry shows that
        // Retry left the preference alone.
        prefs().SetShowLevelsOrHomePref(7);
        StartLevel();
        // The failed level has slowed the world, so the speed of 1 checked below must come from
        // the button.
        gsm().LevelFailed();
        (gsm().*c.button)();
        EXPECT_TRUE(Active("Canvas/Loading"));
        EXPECT_EQ(world.timeScale(), 1.0f);
        EXPECT_EQ(prefs().GetShowLevelsOrHomePref(), c.showLevelsOrHome);
        // The button only asks for the scene, which changes in the next step. Until then the
        // loading screen covers the old one.
        world.Step();
        EXPECT_EQ(world.scenes().activeSceneName(), c.scene);
    }
    EXPECT_EQ(world.State<GameStateManagerStatics>().adsCounter, 0);  // no advert manager
}

TEST_F(GameStateManagerOutcome, NextPlaysTheFollowingLevelOfTheStoryInTheSceneThatHoldsIt) {
    struct Case {
        int map;
        int current;
        const char* playedIn;
        const char* scene;
    };
    // In both stories the first scene holds levels 1 to 7, the second 8 to 13 and the third 14 to
    // 18. The rows sit on those borders: from 6 the next level is 7, in the same scene, and from 7
    // it is 8, in the second scene.
    const Case cases[] = {
        {1, 3, "StoryOne_Levels", "StoryOne_Levels"},
        {1, 6, "StoryOne_Levels", "StoryOne_Levels"},
        {1, 7, "StoryOne_Levels", "StoryTwo_Levels"},
        {1, 12, "StoryTwo_Levels", "StoryTwo_Levels"},
        {1, 13, "StoryTwo_Levels", "StoryThree_Levels"},
        {2, 6, "StoryOne_Levels", "StoryOne_Levels"},
        {2, 7, "StoryOne_Levels", "StoryTwo_Levels"},
        {2, 12, "StoryTwo_Levels", "StoryTwo_Levels"},
        {2, 13, "StoryTwo_Levels", "StoryThree_Levels"},
        {2, 17, "StoryThree_Levels", "StoryThree_Levels"},
        {1, 17, "StoryThree_Levels", "StoryThree_Levels"},
        {0, 3, "StoryOne_Levels", "StoryOne_Levels"},  // another map plays story one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("map {}, level {} in {}", c.map, c.current, c.playedIn));
        prefs().SetSMap(c.map);
        // The story not being played is set to level 1, so that a change to the wrong story's
        // level would show below.
        prefs().SetCurrentLevelOfStoryOne(c.map == 2 ? 1 : c.current);
        prefs().SetCurrentLevelOfStoryTwo(c.map == 2 ? c.current : 1);
        prefs().SetShowLevelsOrHomePref(0);
        StartLevel({}, c.playedIn);
        gsm().LevelCompleted();
        world.Step();
        // Stored again right before the button, so that Next decides by this row's map whatever
        // the start and the win left there.
        prefs().SetSMap(c.map);
        gsm().NextButton();
        EXPECT_TRUE(Active("Canvas/Loading"));
        EXPECT_EQ(world.timeScale(), 1.0f);
        EXPECT_EQ(prefs().GetShowLevelsOrHomePref(), 3);
        EXPECT_EQ(c.map == 2 ? prefs().GetCurrentLevelOfStoryTwo() : prefs().GetCurrentLevelOfStoryOne(),
                  c.current + 1);
        EXPECT_EQ(c.map == 2 ? prefs().GetCurrentLevelOfStoryOne() : prefs().GetCurrentLevelOfStoryTwo(), 1);
        world.Step();
        EXPECT_EQ(world.scenes().activeSceneName(), c.scene);
        // Map 0 plays story one, and after Next the stored map reads 1.
        EXPECT_EQ(prefs().GetMap(), c.map == 2 ? 2 : 1);
    }
}

TEST_F(GameStateManagerOutcome, CountersLiveForTheRunAndANewWorldStartsThemAfresh) {
    StartLevel();
    gsm().LevelCompleted();
    gsm().RetryButton();
    world.Step();
    // The win raised the counter from 1 to 2, and the retry's scene load did not reset it.
    EXPECT_EQ(world.State<GameStateManagerStatics>().rateScreenCounter, 2);
    // The counters are state of a world and not of the process, so a second world starts at 1
    // while the first still stands at 2. No level has started in it, so it has no manager instance
    // either.
    World fresh;
    const GameStateManagerStatics& statics = fresh.State<GameStateManagerStatics>();
    EXPECT_EQ(statics.rateScreenCounter, 1);
    EXPECT_EQ(statics.adsCounter, 0);
    EXPECT_FALSE(statics.isGameRunning);
    EXPECT_EQ(statics.instance.Get(), nullptr);
}

}  // namespace
}  // namespace overmatch::test
