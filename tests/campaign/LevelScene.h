#pragma once
// A campaign level scene for the level controller's tests, built in C++ as content would
// lay it out: the controller, its audio, the interface panels, the settings toggles, the
// slow-motion button and one level with a spawn point, cut-scene objects and one enemy. A
// memory profile (story one, level 1, sound and music on), a small catalogue, the player and
// camera templates and a persistent analytics hook with a memory sink come with it.
//
// Object paths used by the tests:
//   Controller                 GameStateManager + its AudioSource
//   Audio/Click, Audio/Music   the click and the music sources
//   Canvas/Objective           objective screen: Play, Skip, Brief (Text + Typewriter)
//   Canvas/TimeBar/Time        countdown text
//   Canvas/Pause, Canvas/PauseScreen, Canvas/Gameplay (Health, Ammo), Canvas/Swipe
//   Canvas/PauseScreen/Settings  SlidersScript: Sensitivity (0.1..5), ViewDistance (20..200)
//   Canvas/Settings            Sound, Music, Color toggles bound to the controller
//   Canvas/Info                free message line
//   Canvas/Completed           Cash, Next, StoryDone, Double
//   Canvas/Failed/TimesUp, Canvas/Rate, Canvas/DoubleReward, Canvas/SkipLevel
//   Canvas/Loading             Bar, Percent
//   Canvas/Dialog              InfoDialoge; Dialog/Panel/Line
//   Canvas/SloMo               SlowMotionAbility with its gauge
//   Level                      LevelManager + LevelProgress; Start (W1, W2), StoryPath,
//                              StoryCamera, CutProp, Enemy

#include "campaign/GameStateManager.h"
#include "platform/engine/core/World.h"
#include "platform/services/MemoryAnalyticsSink.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/PlayerPrefsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace overmatch::test {

// What the level object authors.
struct LevelSetup {
    bool useTime = false;
    float minutes = 0;
    float seconds = 59;
    bool haveCutScene = false;
    bool mustWatch = false;
    int cutSceneSkipTime = 4;
};

// Build list: 0 "Menus", 1 "StoryOne_Levels", 2 "StoryTwo_Levels", 3 "StoryThree_Levels".
class LevelSceneTest : public ::testing::Test {
protected:
    World world;
    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    std::shared_ptr<MemoryAnalyticsSink> events = std::make_shared<MemoryAnalyticsSink>();
    LevelSetup setup;  // used by every build of a level scene

    void SetUp() override;

    PlayerPrefsManager prefs() { return PlayerPrefsManager(*store); }
    // Story one, level 1 open and current (story two likewise), sound and music on,
    // sensitivity 1.3, view distance 60; everything else unset.
    void NewProfile();
    // As the game loads a scene: it switches at the start of the next frame, in which the
    // level starts.
    void Load(const std::string& scene);
    void StartLevel(LevelSetup level = {}, const std::string& scene = "StoryOne_Levels");

    GameStateManager& gsm();
    GameObject& Object(std::string_view path);
    bool Active(std::string_view path) { return Object(path).activeInHierarchy(); }
    std::string TextOf(std::string_view path);
    // One-shot clips played on the controller's own source, in order.
    std::vector<std::string> ControllerClips();
};

}  // namespace overmatch::test
