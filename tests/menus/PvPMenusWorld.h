#pragma once
// A small team-battle menu scene for the menus' tests, with a recording device, analytics sink,
// in-memory profile and a catalogue of its own (three characters a side: anti-terrorists
// priced 0, 200, 500, terrorists 0, 300, 600):
//
//   Analytics              AnalyticsEvents
//   Click                  AudioSource (the screens' click)
//   Anti, Terror           Anti_0..2 and Terror_0..2: the team battle screens' figures
//   Soldiers               Soldier_0..2: the campaign shop's figures
//   CameraPose, ViewPos    the preview camera's spawn pose and look-at point
//   Canvas
//     Home                 PvPMainMenu: TopBar/Cash; campaignSceneName "Menus"
//     Squad (inactive)     PvPSquadSelection: Terrorist, SelectedTerrorist (inactive),
//                          Anti, SelectedAnti (inactive), DummyLoading (inactive)
//     Characters (inactive) PvPCharacterSelection: TopBar/Cash, Price/Cash, Lock, Select, Buy,
//                          RotHand (inactive), NeedCash (inactive)
//     Campaign (inactive)  the campaign's CharacterSelection, with the same parts
//     Maps (inactive)      PvPEnvironmentSelection: Loading (inactive; Bar, Percent)
//     Dialog               InfoDialoge (Dialog/Panel inactive, Dialog/Panel/Text)
//   template PreviewCamera: Camera + OrbitCamera
//
// The build list is "Menus", "PvPMenus" (this scene) and "PvP_Desert" (an empty scene). The
// profile starts as the first run leaves it: 100 cash, character 0 of each side owned and
// selected, the menus' side 1.

#include "menus/CharacterSelection.h"
#include "menus/PvPCharacterSelection.h"
#include "menus/PvPEnvironmentSelection.h"
#include "menus/PvPMainMenu.h"
#include "menus/PvPSquadSelection.h"
#include "platform/engine/core/World.h"
#include "platform/services/MemoryAnalyticsSink.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "platform/services/RecordingDevice.h"
#include "profile/ProfileServices.h"
#include "profile/RewardedVideoType.h"

#include <memory>
#include <string>
#include <vector>

namespace overmatch::test {

struct PvPMenusWorld {
    World world;
    std::shared_ptr<MemoryAnalyticsSink> events = std::make_shared<MemoryAnalyticsSink>();
    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    RecordingDevice* device = nullptr;

    PvPMenusWorld();

    PlayerPrefsManager prefs() { return Prefs(world); }
    // Loads the scene and runs its first frame.
    void Load();
    // Shows one screen of Canvas in place of the home screen, as the screens' buttons do, and
    // runs a frame.
    void Open(const std::string& screen);

    GameObject& Object(const std::string& path);
    bool Active(const std::string& path) { return Object(path).activeInHierarchy(); }
    PvPMainMenu& home() { return *Object("Canvas/Home").GetComponent<PvPMainMenu>(); }
    PvPSquadSelection& squad() { return *Object("Canvas/Squad").GetComponent<PvPSquadSelection>(); }
    PvPCharacterSelection& shop() {
        return *Object("Canvas/Characters").GetComponent<PvPCharacterSelection>();
    }
    CharacterSelection& campaignShop() {
        return *Object("Canvas/Campaign").GetComponent<CharacterSelection>();
    }
    PvPEnvironmentSelection& maps() { return *Object("Canvas/Maps").GetComponent<PvPEnvironmentSelection>(); }
    std::string Text(const std::string& path);
    // The figures of `root` that are active, by name, in order.
    std::string Shown(const std::string& root);
    std::vector<std::string> Events() const { return events->events(); }
    // Calls the handler the advert manager pays the reward of `type` through.
    void PayReward(RewardedVideoType type);
};

}  // namespace overmatch::test
