// The level controller from the level's start to play: the objective screen or the cut
// scene, the player's spawn, the countdown and its alarm, pause, and the settings toggles.

#include "LevelScene.h"

#include "actors/SlowMotionAbility.h"
#include "campaign/LevelManager.h"
#include "campaign/LevelProgress.h"
#include "platform/effects/Typewriter.h"
#include "platform/engine/media/AudioRecord.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/widgets/Slider.h"
#include "platform/engine/widgets/Text.h"
#include "platform/engine/widgets/Toggle.h"
#include "platform/kit/AmmoDisplay.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/FollowCamera.h"
#include "platform/kit/HealthBar.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/WaypointList.h"

#include <gmock/gmock.h>

namespace overmatch::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Starts a level scene through the fixture's StartLevel and reads the controller's results back
// from the canvas objects, text lines, log, recorded clips and stored preferences. Preferences are
// set before StartLevel, because the level, character, cash, toggles and sliders are taken from
// them during the start. A level without a cut scene is in play when StartLevel returns, while one
// with a cut scene stays at the objective screen until OkButton. After that, Step and Advance move
// the world's time, so each expected moment is a matter of arithmetic on the countdown. Table
// tests call StartLevel again for each row.
class GameStateManagerPlay : public LevelSceneTest {};

TEST_F(GameStateManagerPlay, ALevelWithoutCutScenePlaysAtOnceWithThePlayerSpawnedAndWired) {
    StartLevel();
    GameStateManager& g = gsm();
    EXPECT_TRUE(GameStateManager::isGameRunning(world));
    EXPECT_TRUE(g.timeCheck);
    EXPECT_FALSE(Active("Canvas/Objective"));
    EXPECT_FALSE(Active("Canvas/TimeBar"));  // no time limit
    EXPECT_TRUE(Active("Canvas/Pause"));
    EXPECT_TRUE(Active("Canvas/Gameplay"));
    EXPECT_TRUE(Active("Canvas/Swipe"));
    // The cut-scene objects belong to the level, not to the canvas, and must be off even though
    // this level has no cut scene to end.
    for (const char* cutScene : {"Level/StoryPath", "Level/StoryCamera", "Level/CutProp"}) {
        EXPECT_FALSE(Active(cutScene)) << cutScene;
    }
    // The cash is already set when play starts. The level chosen here pays 100, where level 2 pays
    // 200 and level 3 pays 300 in the tests below.
    EXPECT_EQ(g.levelCash, 100);
    EXPECT_EQ(g.currentActiveLevel.Get(), Object("Level").GetComponent<LevelManager>());
    EXPECT_EQ(g.currentProgressLevel.Get(), Object("Level").GetComponent<LevelProgress>());

    GameObject* player = g.player.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), "Ranger");
    // The position is compared exactly, while the 90-degree yaw gets a small tolerance.
    EXPECT_EQ(player->transform().position(), (Vec3{4, 0, 2}));
    EXPECT_NEAR(player->transform().eulerAngles().y, 90, 1e-3);
    // Comparing whole vectors also checks the order: W1 must come before W2, with no empty or
    // extra entry.
    EXPECT_EQ(player->GetComponent<WaypointList>()->waypoints,
              (std::vector<Ref<GameObject>>{world.Find("Level/Start/W1"), world.Find("Level/Start/W2")}));
    CharacterMotor* motor = player->GetComponent<CharacterMotor>();
    ASSERT_NE(g.mainCam.Get(), nullptr);
    // The three followers need different handles: the camera and the ammo display take the
    // player's CharacterMotor, the health bar takes the player object itself.
    EXPECT_EQ(g.mainCam->GetComponent<FollowCamera>()->target.Get(), motor);
    EXPECT_EQ(Object("Canvas/Gameplay/Health").GetComponent<HealthBar>()->target.Get(), player);
    EXPECT_EQ(Object("Canvas/Gameplay/Ammo").GetComponent<AmmoDisplay>()->motor.Get(), motor);
    // The stored sensitivity and view distance reach the spawned player and camera.
    EXPECT_FLOAT_EQ(player->GetComponent<PlayerInput>()->horizontalTurnSpeed, 1.3f);
    // The vertical speed is half of the stored sensitivity: 1.3 gives 0.65, just as 2.2 gives 1.1
    // and 0.8 gives 0.4 in the slider test.
    EXPECT_FLOAT_EQ(player->GetComponent<PlayerInput>()->verticalTurnSpeed, 0.65f);
    // The controller's camera must also be the world's main camera, since the view distance is
    // read through Camera::main on the next line.
    ASSERT_EQ(Camera::main(world), g.mainCam->GetComponent<Camera>());
    EXPECT_FLOAT_EQ(Camera::main(world)->farClipPlane, 60);

    // Without a time limit the countdown never runs.
    world.Advance(70);
    // The text starts empty and is filled by the countdown, so an empty line after more than a
    // minute means that no countdown frame ran.
    EXPECT_EQ(TextOf("Canvas/TimeBar/Time"), "");
    EXPECT_FALSE(Active("Canvas/Failed"));
}

TEST_F(GameStateManagerPlay, TheSelectedCharacterIsSpawnedAndAnIndexOutOfRangeFallsBackToTheFirst) {
    struct Case {
        int selected;
        const char* spawned;
        bool logged;
    };
    // Indices 0 and 1 have characters. 2 is just past the end and -1 lies before the start, so
    // both fall back to the Ranger at index 0 and leave a log line.
    for (const Case& c : {Case{1, "Sniper", false}, Case{2, "Ranger", true}, Case{-1, "Ranger", true}}) {
        SCOPED_TRACE(c.selected);
        // Without clearing, the line logged for index 2 would still be there for the next case.
        world.log().Clear();
        prefs().SetCurrentlySelectedAntiTerroristCharacter(c.selected);
        StartLevel();
        // The next line dereferences the player, so a failed spawn has to end the test here.
        ASSERT_NE(gsm().player.Get(), nullptr);
        EXPECT_EQ(gsm().player->name(), c.spawned);
        EXPECT_EQ(world.log().Contains("campaignCharacters has no entry"), c.logged);
    }
}

TEST_F(GameStateManagerPlay, AnotherMapThanTwoPlaysStoryOneAndIsWrittenBack) {
    // 0 lies below the two valid maps and 5 above them; both must end up as map 1.
    for (int map : {0, 5}) {
        SCOPED_TRACE(map);
        prefs().SetSMap(map);
        prefs().SetCurrentLevelOfStoryOne(3);
        StartLevel();
        EXPECT_EQ(prefs().GetMap(), 1);
        // Level 3 of story one pays 300, which shows that the fallback uses story one's current
        // level and not merely its map number.
        EXPECT_EQ(gsm().levelCash, 300);
        EXPECT_TRUE(world.log().Contains("story one is played"));
    }
    // Story one's level still stands at 3, which would pay 300, so 450 can come only from story
    // two's own level 4. Map 2 also needs its own scene name.
    prefs().SetSMap(2);
    prefs().SetCurrentLevelOfStoryTwo(4);
    StartLevel({}, "StoryTwo_Levels");
    EXPECT_EQ(gsm().levelCash, 450);
}

TEST_F(GameStateManagerPlay, ALevelOutsideTheCatalogueIsLoggedAndPaysNothingWithAnEmptyObjective) {
    // Level 19 has neither a cash entry nor an objective. The two lists are looked up separately,
    // so each leaves its own log line.
    prefs().SetCurrentLevelOfStoryOne(19);
    // The cut scene is needed to bring up the objective screen; a level without one goes straight
    // to play.
    StartLevel({.haveCutScene = true});
    EXPECT_EQ(gsm().levelCash, 0);
    EXPECT_TRUE(world.log().Contains("levelCash_StoryOne"));
    EXPECT_TRUE(world.log().Contains("levelObjectives_StoryOne"));
    // The wait matters: a check right after the start could pass merely because no text had been
    // written yet.
    world.Advance(2);
    EXPECT_EQ(TextOf("Canvas/Objective/Brief"), "");
}

TEST_F(GameStateManagerPlay, ACutSceneLevelShowsTheObjectiveAndWaitsForPlay) {
    prefs().SetCurrentLevelOfStoryOne(2);
    StartLevel({.useTime = true, .minutes = 1, .seconds = 0, .haveCutScene = true});
    GameStateManager& g = gsm();
    EXPECT_TRUE(Active("Canvas/Objective"));
    // Until Play the level counts as not running and there is no player, so code that runs in this
    // phase must cope with an empty player reference.
    EXPECT_FALSE(GameStateManager::isGameRunning(world));
    EXPECT_EQ(g.player.Get(), nullptr);
    EXPECT_FALSE(Active("Canvas/Gameplay"));
    EXPECT_FALSE(Active("Canvas/Pause"));
    EXPECT_FALSE(Active("Canvas/TimeBar"));
    EXPECT_TRUE(Active("Level/StoryCamera"));
    // The cash is settled during the start, before Play is pressed: level 2 pays 200.
    EXPECT_EQ(g.levelCash, 200);
    world.Advance(3);
    EXPECT_EQ(TextOf("Canvas/Objective/Brief"), "Story one objective 2");
    EXPECT_EQ(TextOf("Canvas/TimeBar/Time"), "");  // no countdown before Play

    g.CutSceneCompleted();
    // The end of the path does not start the level by itself; OkButton does. It closes the
    // objective screen, spawns the player, shows the time bar and switches off the story camera
    // and prop.
    g.OkButton();
    EXPECT_TRUE(GameStateManager::isGameRunning(world));
    EXPECT_FALSE(Active("Canvas/Objective"));
    EXPECT_TRUE(Active("Canvas/TimeBar"));
    EXPECT_TRUE(Active("Canvas/Gameplay"));
    EXPECT_NE(g.player.Get(), nullptr);
    EXPECT_FALSE(Active("Level/StoryCamera"));
    EXPECT_FALSE(Active("Level/CutProp"));
}

// The skip control and the Play control exclude each other: whichever comes first wins.
TEST_F(GameStateManagerPlay, SkipAndPlayAreNeverBothOffered) {
    struct Case {
        const char* name;
        bool mustWatch;
        // The moment at which the test itself reports the end of the path; no real path is
        // followed here.
        double pathSeconds;
        double skipAt;  // < 0: never
        double playAt;
    };
    // In the first row Skip comes at 4 s, so the path's end at 10 s must not bring Play. In the
    // second Play comes at 3 s, so the skip time at 4 s must pass without Skip. In the third
    // mustWatch suppresses Skip altogether and Play waits for the path's end at 10 s.
    const Case cases[] = {
        {"path 10 s, skip after 4 s", false, 10, 4, -1},
        {"path 3 s, skip after 4 s", false, 3, -1, 3},
        {"must watch, path 10 s", true, 10, -1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel({.haveCutScene = true, .mustWatch = c.mustWatch, .cutSceneSkipTime = 4});
        // Times are measured from here because the fixture has already used some world time to
        // start the level.
        const double begin = world.time();
        double skipSeen = -1;
        double playSeen = -1;
        bool pathEnded = false;
        // Twelve seconds reach past the latest event at 10 s, so a control that wrongly appears
        // second is still caught.
        while (world.time() - begin < 12) {
            world.Step();
            const double t = world.time() - begin;
            if (!pathEnded && t >= c.pathSeconds) {
                pathEnded = true;
                // Raised once and before the two checks below, so a Play control shown by this
                // call is recorded with this frame's time.
                gsm().CutSceneCompleted();  // the story path's end event
            }
            // Just the first sighting is kept; later frames with the control still showing leave
            // the time alone.
            if (skipSeen < 0 && Active("Canvas/Objective/Skip")) skipSeen = t;
            if (playSeen < 0 && Active("Canvas/Objective/Play")) playSeen = t;
        }
        if (c.skipAt < 0) {
            EXPECT_LT(skipSeen, 0);
        } else {
            // The events fall on frame boundaries, and a frame of 1/60 s is about 0.017 s, so 0.02
            // allows for one frame of delay.
            EXPECT_NEAR(skipSeen, c.skipAt, 0.02);
        }
        if (c.playAt < 0) {
            EXPECT_LT(playSeen, 0);
        } else {
            EXPECT_NEAR(playSeen, c.playAt, 0.02);
        }
    }
}

TEST_F(GameStateManagerPlay, SkippingTheCutSceneHidesTheSkipControlAtNormalSpeed) {
    StartLevel({.haveCutScene = true});
    // Just past the moment at which Skip is offered; the assert makes sure there is a control to
    // hide.
    world.Advance(4.1);
    ASSERT_TRUE(Active("Canvas/Objective/Skip"));
    // Slowing the world first makes the reset visible; at scale 1 the last check would pass
    // without it.
    world.SetTimeScale(0.5f);
    gsm().SkipCutScene();
    EXPECT_FALSE(Active("Canvas/Objective/Skip"));
    EXPECT_EQ(world.timeScale(), 1.0f);
}

TEST_F(GameStateManagerPlay, CountdownTexts) {
    struct Case {
        float minutes;
        float seconds;
        const char* text;  // after the level's first frame of 1/60 s
    };
    // One frame takes about 0.017 s: 9.5 becomes 9.483 and shows 09, padded to two digits, and
    // minutes are padded the same way. In the last row 0.01 becomes about -0.007, which must show
    // as 00 and must not borrow from the minute in that frame.
    const Case cases[] = {
        {0, 9.5f, "00:09"},   {0, 10.2f, "00:10"}, {2, 7.5f, "02:07"},
        {12, 30.5f, "12:30"}, {1, 0.01f, "01:00"},  // the seconds part of the negative frame shows 00
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        StartLevel({.useTime = true, .minutes = c.minutes, .seconds = c.seconds});
        EXPECT_EQ(TextOf("Canvas/TimeBar/Time"), c.text);
    }
}

TEST_F(GameStateManagerPlay, AWholeMinuteTurnsIntoFiftyNineSecondsWithoutWritingTheText) {
    StartLevel({.useTime = true, .minutes = 1, .seconds = 0});  // play starts in this frame
    // With the seconds at zero, this frame trades the minute for exactly 59 seconds. It takes no
    // frame time off and writes no text, so a limit of 1:00 really lasts about 59 seconds.
    EXPECT_EQ(gsm().minutes, 0);
    EXPECT_EQ(gsm().seconds, 59);
    EXPECT_EQ(TextOf("Canvas/TimeBar/Time"), "");
    world.Step();
    // 59 less one frame is about 58.98, and the display cuts the fraction off, so 00:59 is
    // skipped.
    EXPECT_EQ(TextOf("Canvas/TimeBar/Time"), "00:58");
}

TEST_F(GameStateManagerPlay, TheLastMinuteSoundsTheAlarmOnceAndRunsOutAtNormalSpeed) {
    StartLevel({.useTime = true, .minutes = 1, .seconds = 0});
    // The minute has become 59 seconds, so about 10.5 are left here and the alarm is not yet due.
    world.Advance(48.5);
    EXPECT_THAT(ControllerClips(), IsEmpty());
    // About 9.5 seconds are left now; the alarm has sounded as the count went through ten.
    world.Advance(1);
    EXPECT_THAT(ControllerClips(), ElementsAre("alarm"));
    // 58.5 of the 59 seconds are gone. The remaining half second already reads 00:00, but the
    // level has not failed yet.
    world.Advance(9);
    EXPECT_EQ(TextOf("Canvas/TimeBar/Time"), "00:00");
    EXPECT_FALSE(Active("Canvas/Failed"));
    // 59.5 seconds are now past the end. The alarm is still listed once, although the count spent
    // many frames below ten.
    world.Advance(1);
    EXPECT_THAT(ControllerClips(), ElementsAre("alarm", "lose"));
    EXPECT_TRUE(Active("Canvas/Failed"));
    EXPECT_TRUE(Active("Canvas/Failed/TimesUp"));
    EXPECT_EQ(TextOf("Canvas/Failed/TimesUp"), "Time Over.");
    EXPECT_EQ(TextOf("Canvas/TimeBar/Time"), "00:00");
    EXPECT_EQ(world.timeScale(), 1.0f);
    // timeCheck is what ends here, while the game still counts as running and no event is sent.
    // Code that asks isGameRunning therefore can't tell that time is up.
    EXPECT_FALSE(gsm().timeCheck);
    EXPECT_TRUE(GameStateManager::isGameRunning(world));
    EXPECT_THAT(events->events(), IsEmpty());
    // Time runs on behind the failed screen; the countdown stays at its end.
    const double before = world.time();
    world.Advance(2);
    EXPECT_NEAR(world.time() - before, 2, 0.02);
    EXPECT_EQ(TextOf("Canvas/TimeBar/Time"), "00:00");
    EXPECT_THAT(ControllerClips(), ElementsAre("alarm", "lose"));
}

TEST_F(GameStateManagerPlay, PauseFreezesTheCountdownAndTheWorldAndResumeRestoresThem) {
    StartLevel({.useTime = true, .minutes = 0, .seconds = 30});
    world.Advance(1);
    SlowMotionAbility& ability = *Object("Canvas/SloMo").GetComponent<SlowMotionAbility>();
    // Slow motion is started first so that the pause has something to switch off and the resume a
    // changed time scale to put right.
    ability.SlowMotion();
    ASSERT_TRUE(ability.startAbility);

    gsm().PauseGame();
    EXPECT_EQ(world.timeScale(), 0.0f);
    EXPECT_TRUE(Active("Canvas/PauseScreen"));
    EXPECT_FALSE(Active("Canvas/Pause"));
    EXPECT_FALSE(GameStateManager::isGameRunning(world));
    EXPECT_FALSE(ability.startAbility);
    const std::string shown = TextOf("Canvas/TimeBar/Time");
    const double gameTime = world.time();
    // Advance counts unscaled seconds, so ten of them pass while the scale of 0 keeps the game
    // time exactly where it was.
    world.Advance(10);
    EXPECT_EQ(TextOf("Canvas/TimeBar/Time"), shown);
    EXPECT_EQ(world.time(), gameTime);

    gsm().ResumeGame();
    // Resuming sets normal speed, not the speed from before the pause; the slow motion was ended
    // by PauseGame.
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_FALSE(Active("Canvas/PauseScreen"));
    EXPECT_TRUE(Active("Canvas/Pause"));
    EXPECT_TRUE(GameStateManager::isGameRunning(world));
    // The text shows whole seconds, so two seconds are sure to change it.
    world.Advance(2);
    EXPECT_NE(TextOf("Canvas/TimeBar/Time"), shown);
}

TEST_F(GameStateManagerPlay, SoundAndMusicFollowTheProfileWhenTheControllerIsActivated) {
    // In these settings 3 stands for on and 0 for off. One of each shows that the two toggles and
    // their audio objects don't share a value.
    prefs().SetAmbientSound(3);
    prefs().SetAmbientMusic(0);
    StartLevel();
    EXPECT_TRUE(Object("Canvas/Settings/Sound").GetComponent<Toggle>()->isOn());
    EXPECT_FALSE(Object("Canvas/Settings/Music").GetComponent<Toggle>()->isOn());
    EXPECT_TRUE(Active("Audio/Click"));
    EXPECT_FALSE(Active("Audio/Music"));
}

TEST_F(GameStateManagerPlay, TheInLevelSlidersLoadTheProfileAndReachThePlayerAndCameraSpawnedAfterThem) {
    // Both values differ from the 1.3 and 60 that the first test finds, so they can't be mistaken
    // for the defaults.
    prefs().SetSensitivity(2.2f);
    prefs().SetFAR(90);
    StartLevel();
    Slider& sensitivity = *Object("Canvas/PauseScreen/Settings/Sensitivity").GetComponent<Slider>();
    Slider& far = *Object("Canvas/PauseScreen/Settings/ViewDistance").GetComponent<Slider>();
    // Loaded on the controller's activation, while the pause screen is still hidden.
    EXPECT_FLOAT_EQ(sensitivity.value(), 2.2f);
    EXPECT_FLOAT_EQ(far.value(), 90);
    PlayerInput& input = *gsm().player->GetComponent<PlayerInput>();
    EXPECT_FLOAT_EQ(input.horizontalTurnSpeed, 2.2f);
    EXPECT_FLOAT_EQ(input.verticalTurnSpeed, 1.1f);
    ASSERT_EQ(Camera::main(world), gsm().mainCam->GetComponent<Camera>());
    EXPECT_FLOAT_EQ(Camera::main(world)->farClipPlane, 90);

    // Moved on the pause screen, they act on the spawned player and camera at once.
    gsm().PauseGame();
    // The view distance is stored as a whole number: 120.5 becomes 120, and the camera gets the
    // cut value, not the slider's raw one.
    ASSERT_TRUE(far.PlayerSetValue(120.5f));
    EXPECT_EQ(prefs().GetFAR(), 120);
    EXPECT_FLOAT_EQ(Camera::main(world)->farClipPlane, 120);
    ASSERT_TRUE(sensitivity.PlayerSetValue(0.8f));
    EXPECT_FLOAT_EQ(prefs().GetSensitivity(), 0.8f);
    EXPECT_FLOAT_EQ(input.horizontalTurnSpeed, 0.8f);
    EXPECT_FLOAT_EQ(input.verticalTurnSpeed, 0.4f);
}

TEST_F(GameStateManagerPlay, TheTogglesStoreTheirStateAndTheClickIsNotHeardWhenSoundGoesOff) {
    StartLevel();
    // Collects, in order of playing, whether each click could be heard. A click that was played
    // but silent still has an entry, with false.
    auto clicks = [&] {
        std::vector<bool> heard;
        for (const AudioRecord::Entry& e : world.State<AudioRecord>().entries) {
            if (e.source == "Audio/Click") heard.push_back(e.audible);
        }
        return heard;
    };
    Toggle& sound = *Object("Canvas/Settings/Sound").GetComponent<Toggle>();
    Toggle& music = *Object("Canvas/Settings/Music").GetComponent<Toggle>();
    Toggle& color = *Object("Canvas/Settings/Color").GetComponent<Toggle>();

    // Sound goes off and on again before the other toggles, so that their clicks are played with
    // sound enabled.
    ASSERT_TRUE(sound.PlayerSet(false));
    EXPECT_EQ(prefs().GetAmbientSound(), 0);
    EXPECT_FALSE(Active("Audio/Click"));
    ASSERT_TRUE(sound.PlayerSet(true));
    EXPECT_EQ(prefs().GetAmbientSound(), 3);
    EXPECT_TRUE(Active("Audio/Click"));

    ASSERT_TRUE(music.PlayerSet(false));
    EXPECT_EQ(prefs().GetAmbientMusic(), 0);
    EXPECT_FALSE(Active("Audio/Music"));
    ASSERT_TRUE(color.PlayerSet(true));
    EXPECT_EQ(prefs().GetAmbientColor(), 3);
    // Sound off gives false, because the click's object is inactive by then; sound on, music off
    // and color on give true. Exactly four entries also mean that loading the toggles at the start
    // makes no click.
    EXPECT_THAT(clicks(), ElementsAre(false, true, true, true));
}

TEST_F(GameStateManagerPlay, ObjectAndMessageHandlers) {
    StartLevel();
    GameStateManager& g = gsm();
    GameObject& rate = Object("Canvas/Rate");
    g.SetTrue(&rate);
    EXPECT_TRUE(rate.activeSelf());
    g.ToggleObject(&rate);
    EXPECT_FALSE(rate.activeSelf());
    // Switches the object back on, so that SetFalse has something to do.
    g.ToggleObject(&rate);
    g.SetFalse(&rate);
    EXPECT_FALSE(rate.activeSelf());
    // A null object must be accepted; the check is simply that the call returns.
    g.SetTrue(nullptr);

    g.SetInformation("Reach the roof");
    // Setting the message also shows its object, so callers need no separate SetTrue.
    EXPECT_TRUE(Active("Canvas/Info"));
    EXPECT_EQ(TextOf("Canvas/Info"), "Reach the roof");

    g.HideGameplayMenu();
    EXPECT_FALSE(Active("Canvas/Gameplay"));
    g.ShowGameplayMenu();
    EXPECT_TRUE(Active("Canvas/Gameplay"));
}

TEST_F(GameStateManagerPlay, ScenesBindTheHandlersByTheirNames) {
    const ComponentKind& kind = KindOf<GameStateManager>();
    // Handlers are found by their text, so renaming one in the code without its registered name
    // would leave a scene's binding without a target.
    const char* names[] = {"CutSceneCompleted",
                           "SkipCutScene",
                           "OkButton",
                           "PauseGame",
                           "ResumeGame",
                           "HideGameplayMenu",
                           "ShowGameplayMenu",
                           "Set_AmbientSound",
                           "Set_AmbientMusic",
                           "Set_AmplifyColor",
                           "SetTrue",
                           "SetFalse",
                           "ToggleObject",
                           "SetInformation",
                           "CalculateCashForLevel",
                           "DoubleRewardVideo",
                           "DoubleTheReward",
                           "SkipLevelWatchVideo",
                           "SkipTheLevel",
                           "RewardedVideoFailed",
                           "RetryButton",
                           "MainMenuButton",
                           "LevelsButton",
                           "NextButton",
                           "DisplayAds",
                           "LoadTheLevel"};
    for (const char* name : names) EXPECT_NE(kind.FindHandler(name), nullptr) << name;
    // The argument kind must match what a scene stores with the call: an object, a text or a whole
    // number.
    EXPECT_EQ(kind.FindHandler("SetTrue")->argument, ArgumentKind::Object);
    EXPECT_EQ(kind.FindHandler("SetInformation")->argument, ArgumentKind::String);
    EXPECT_EQ(kind.FindHandler("CalculateCashForLevel")->argument, ArgumentKind::Int);
}

TEST_F(GameStateManagerPlay, ALevelInASceneWithoutAControllerIsLoggedAndDoesNotStart) {
    // StartLevel is left out on purpose, since it would bring a controller with it. The level must
    // report the lack in its first frame and not create a controller of its own.
    world.CreateObject("Level").AddComponent<LevelManager>();
    world.Step();
    EXPECT_TRUE(world.log().Contains("no level controller"));
    EXPECT_EQ(GameStateManager::instance(world), nullptr);
}

}  // namespace
}  // namespace overmatch::test
