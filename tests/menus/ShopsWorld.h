#pragma once
// A small menu scene for the shops' tests, with a recording device, analytics sink, in-memory
// profile and a catalogue of its own (three characters priced 0, 200, 500; twelve guns priced
// 0, 100, 200, ... 1100):
//
//   Analytics              AnalyticsEvents
//   Click                  AudioSource (the screens' click)
//   Figures                Soldier_0..2 (shown until a screen sets them up)
//   Guns                   Gun_0..11 likewise
//   CameraPose, ViewPos    the preview camera's spawn pose and look-at point
//   Canvas
//     Home                 the screen the shops are opened from; Play (a Button) and Meter
//                          (a Button that is never interactable)
//     Characters (inactive) CharacterSelection: TopBar/Cash, Price/Cash, Lock, Select, Buy,
//                          RotHand (inactive), NeedCash (inactive)
//     Shop (inactive)      GearSelection: the same, and Ammo, Recoil, Damage (each a Text with
//                          Value and Bar), Tabs/Tab_0..8 (Button + Image)
//     Dialog               InfoDialoge (Dialog/Panel inactive, Dialog/Panel/Text)
//   template PreviewCamera: Camera + OrbitCamera
//
// The profile starts as the first run leaves it: 100 cash, character 0 and gun 0 owned and
// selected.

#include "menus/CharacterSelection.h"
#include "menus/GearSelection.h"
#include "platform/engine/core/World.h"
#include "platform/services/MemoryAnalyticsSink.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "platform/services/RecordingDevice.h"
#include "profile/ProfileServices.h"

#include <memory>
#include <string>

namespace overmatch::test {

struct ShopsWorld {
    World world;
    std::shared_ptr<MemoryAnalyticsSink> events = std::make_shared<MemoryAnalyticsSink>();
    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    RecordingDevice* device = nullptr;

    ShopsWorld();

    PlayerPrefsManager prefs() { return Prefs(world); }
    // Loads the scene and runs its first frame.
    void Load();
    // Opens a shop from the home screen, as the home screen's buttons do, and runs a frame.
    CharacterSelection& OpenCharacters();
    GearSelection& OpenGuns();

    GameObject& Object(const std::string& path);
    bool Active(const std::string& path) { return Object(path).activeInHierarchy(); }
    CharacterSelection& characters() {
        return *Object("Canvas/Characters").GetComponent<CharacterSelection>();
    }
    GearSelection& guns() { return *Object("Canvas/Shop").GetComponent<GearSelection>(); }
    std::string Text(const std::string& path);
    // The figures (or gun models) of `root` that are active, by name, in order.
    std::string Shown(const std::string& root);
    std::vector<std::string> Events() const { return events->events(); }
    std::size_t Clicks();
};

}  // namespace overmatch::test
