#pragma once
// A small menu scene for the menu screens' tests, with empty level scenes to load and a
// recording device, catalogue, analytics sink and in-memory profile:
//
//   Analytics            AnalyticsEvents
//   Click                AudioSource (the screens' click)
//   Canvas
//     Home               MainMenu
//       TopBar           TopBarScript (Name, Cash, Energy/Fill, Energy/Timer)
//       Exit
//     Levels (inactive)  LevelSelect
//       TopBar           TopBarScript (Cash, Energy/Fill)
//       StorySelection
//       StoryOne         Level_1..3: Button + Image, children Label and Lock
//       StoryTwo         Level_1..3 likewise
//     Shop (inactive)    GearSelection
//     Settings (inactive) Settings (Music toggle)
//     NameDialog (inactive)
//     Dialog             InfoDialoge (Dialog/Panel inactive, Dialog/Panel/Text)
//     Loading (inactive) Fill, Text
//   Figures              Soldier_0, Soldier_1 (both shown until a screen sets them up)
//   CameraPose, ViewPos  the preview camera's spawn pose and look-at point
//   template PreviewCamera: Camera + OrbitCamera
//
// Scenes "Menus", "StoryOne_Levels", "StoryTwo_Levels", "StoryThree_Levels" in that order.

#include "menus/GearSelection.h"
#include "menus/LevelSelect.h"
#include "menus/MainMenu.h"
#include "menus/Settings.h"
#include "menus/TopBarScript.h"
#include "platform/engine/core/World.h"
#include "platform/services/MemoryAnalyticsSink.h"
#include "platform/services/RecordingDevice.h"
#include "profile/ProfileServices.h"

#include <memory>
#include <string>
#include <vector>

namespace overmatch::test {

struct MenusWorld {
    World world;
    std::shared_ptr<MemoryAnalyticsSink> events = std::make_shared<MemoryAnalyticsSink>();
    RecordingDevice* device = nullptr;

    MenusWorld();

    PlayerPrefsManager prefs() { return Prefs(world); }
    // Loads the menu scene and runs its first frame.
    void Open();
    // Runs frames until the active scene is `name`, at most a second's worth.
    bool LoadsScene(const std::string& name);

    GameObject& Object(const std::string& path);
    MainMenu& home() { return *Object("Canvas/Home").GetComponent<MainMenu>(); }
    LevelSelect& levels() { return *Object("Canvas/Levels").GetComponent<LevelSelect>(); }
    GearSelection& shop() { return *Object("Canvas/Shop").GetComponent<GearSelection>(); }
    std::string Text(const std::string& path);
    int Count(const std::string& event) const;
    std::size_t Clicks();
};

}  // namespace overmatch::test
