#include "menus/MenusWorld.h"

#include "ads/AnalyticsEvents.h"
#include "campaign/InfoDialoge.h"
#include "menus/MenuLookups.h"
#include "platform/effects/OrbitCamera.h"
#include "platform/engine/content/FunctionSceneSource.h"
#include "platform/engine/media/AudioRecord.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"
#include "platform/engine/widgets/Toggle.h"
#include "platform/services/AnalyticsServices.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/CatalogueServices.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace overmatch::test {

namespace {

// Only the home screen's bar asks for a name. On the level selection nameText stays unset, and the
// script has to cope with that.
TopBarScript& TopBar(World& w, GameObject& screen, bool withName) {
    GameObject& bar = w.CreateDetached("TopBar", &screen);
    auto& script = bar.AddComponent<TopBarScript>();
    if (withName) script.nameText = &w.CreateDetached("Name", &bar).AddComponent<overmatch::Text>();
    script.cashText = &w.CreateDetached("Cash", &bar).AddComponent<overmatch::Text>();
    GameObject& energy = w.CreateDetached("Energy", &bar);
    energy.AddComponent<Button>();
    script.energyBar = energy;
    script.energyBarImg = &w.CreateDetached("Fill", &energy).AddComponent<Image>();
    w.CreateDetached("Timer", &energy);
    return script;
}

// The list is in level order, so index 0 is Level_1. Every Lock starts out active and every button
// enabled, a mix that neither an open nor a locked level has, so the screen's set-up must change
// each button one way or the other.
std::vector<Ref<GameObject>> LevelButtons(World& w, GameObject& story) {
    std::vector<Ref<GameObject>> buttons;
    for (int level = 1; level <= 3; ++level) {
        GameObject& b = w.CreateDetached("Level_" + std::to_string(level), &story);
        b.AddComponent<Button>();
        b.AddComponent<Image>();
        w.CreateDetached("Label", &b).AddComponent<overmatch::Text>().text = std::to_string(level);
        w.CreateDetached("Lock", &b);
        buttons.emplace_back(b);
    }
    return buttons;
}

// Runs on each load of the menus, so pointers from an earlier Open() must not be kept. The tree is
// wired completely before its roots are returned, and the screens start with their fields filled.
std::vector<GameObject*> BuildMenus(World& w) {
    GameObject& analytics = w.CreateDetached("Analytics");
    analytics.AddComponent<AnalyticsEvents>();
    GameObject& clickObject = w.CreateDetached("Click");
    auto& click = clickObject.AddComponent<AudioSource>();
    // Otherwise loading the scene could play the sound by itself and add to what Clicks() counts.
    click.playOnAwake = false;

    GameObject& figures = w.CreateDetached("Figures");
    std::vector<Ref<GameObject>> soldiers{w.CreateDetached("Soldier_0", &figures),
                                          w.CreateDetached("Soldier_1", &figures)};
    GameObject& pose = w.CreateDetached("CameraPose");
    pose.transform().SetLocalPosition({0, 1.5f, -4});
    GameObject& viewPos = w.CreateDetached("ViewPos");
    viewPos.transform().SetLocalPosition({0, 1, 0});

    GameObject& canvas = w.CreateDetached("Canvas");
    GameObject& home = w.CreateDetached("Home", &canvas);
    GameObject& levels = w.CreateDetached("Levels", &canvas);
    // Home is the only screen left active, so it starts first and decides whether the level
    // selection opens.
    levels.SetActive(false);
    GameObject& shop = w.CreateDetached("Shop", &canvas);
    shop.SetActive(false);
    auto& gear = shop.AddComponent<GearSelection>();
    GameObject& settingsPanel = w.CreateDetached("Settings", &canvas);
    settingsPanel.SetActive(false);
    auto& settings = settingsPanel.AddComponent<Settings>();
    settings.AmbientMusic = &w.CreateDetached("Music", &settingsPanel).AddComponent<Toggle>();
    GameObject& nameDialog = w.CreateDetached("NameDialog", &canvas);
    nameDialog.SetActive(false);
    GameObject& dialog = w.CreateDetached("Dialog", &canvas);
    auto& info = dialog.AddComponent<InfoDialoge>();
    GameObject& panel = w.CreateDetached("Panel", &dialog);
    panel.SetActive(false);
    info.infoDialogeMenu = panel;
    info.infoText = &w.CreateDetached("Text", &panel).AddComponent<overmatch::Text>();
    GameObject& loading = w.CreateDetached("Loading", &canvas);
    loading.SetActive(false);
    auto& fill = w.CreateDetached("Fill", &loading).AddComponent<Image>();
    auto& percent = w.CreateDetached("Text", &loading).AddComponent<overmatch::Text>();

    auto& menu = home.AddComponent<MainMenu>();
    menu.buttonAudioSource = click;
    menu.levelSelection = levels;
    menu.gearSelection = gear;
    menu.topBar = TopBar(w, home, true);
    menu.settings = settings;
    menu.nameDialouge = nameDialog;
    GameObject& exit = w.CreateDetached("Exit", &home);
    exit.AddComponent<Button>();
    // Starts hidden so that a test can see the home screen's set-up switch it on.
    exit.SetActive(false);
    menu.exitButton = exit;
    menu.infoDialoge = info;
    menu.characters = soldiers;
    // Found by name among the world's templates, where the constructor puts it before any scene is
    // loaded.
    menu.charCamera = TemplateRef("PreviewCamera");
    menu.charCameraIns = pose;
    menu.charCameraViewPos = viewPos;
    menu.Loading = loading;
    menu.loadingRadial = fill;
    menu.loadingText = percent;

    // No level details panel is assigned. ChooseLevel() is expected to log that and carry on.
    auto& select = levels.AddComponent<LevelSelect>();
    select.gearSelection = gear;
    select.topBar = TopBar(w, levels, false);
    select.storySelection = w.CreateDetached("StorySelection", &levels);
    GameObject& one = w.CreateDetached("StoryOne", &levels);
    select.storyOne = one;
    select.levelsOfStoryOne = LevelButtons(w, one);
    select.levelsOfStoryTwo = LevelButtons(w, w.CreateDetached("StoryTwo", &levels));
    select.characters = soldiers;
    select.charCamera = TemplateRef("PreviewCamera");
    select.charCameraIns = pose;
    select.charCameraViewPos = viewPos;
    select.buttonAudioSource = click;
    select.Loading = loading;
    select.loadingRadial = fill;
    select.loadingText = percent;
    select.infoDialoge = info;

    // Only the roots are returned. Screens, panels and figures come along as children of these six
    // objects.
    return {&analytics, &clickObject, &canvas, &figures, &pose, &viewPos};
}

}  // namespace

MenusWorld::MenusWorld() {
    // Preferences live in memory and belong to this world, so no test sees what another has
    // stored.
    world.State<ProfileServices>().store = std::make_shared<MemoryPreferenceStore>();
    world.State<AnalyticsServices>().sink = events;
    auto recording = std::make_unique<RecordingDevice>("com.test.game");
    // The pointer is taken before the move, which leaves recording empty. The world owns the
    // device from then on, and the tests only look at it.
    device = recording.get();
    world.SetDevice(std::move(recording));
    auto data = std::make_shared<GameData>();
    data->storeAddress = "https://store.test";
    data->developerName = "Test Maker";
    data->socialPage = "https://social.test/maker";
    world.State<CatalogueServices>().gameData = data;

    GameObject& camera = world.CreateDetached("PreviewCamera");
    camera.AddComponent<Camera>();
    // The tests find and count preview cameras by this component, so the template must carry it.
    camera.AddComponent<OrbitCamera>();
    world.AddTemplate(camera);

    auto source = std::make_shared<FunctionSceneSource>();
    source->Add("Menus", BuildMenus);
    for (const char* level : {"StoryOne_Levels", "StoryTwo_Levels", "StoryThree_Levels"}) {
        // The level scenes hold a single bare object, which is enough for LoadsScene() to see them
        // become active.
        source->Add(level, [](World& w) { return std::vector<GameObject*>{&w.CreateDetached("LevelRoot")}; });
    }
    world.scenes().SetSource(source);
    world.scenes().SetBuildList({"Menus", "StoryOne_Levels", "StoryTwo_Levels", "StoryThree_Levels"});
    // As the first run leaves the profile.
    prefs().SetLevelsOfStory_One(1);
    prefs().SetLevelsOfStory_Two(1);
    prefs().SetIsPlayerNameSet(3);
}

void MenusWorld::Open() {
    EXPECT_TRUE(world.scenes().LoadNow("Menus"));
    // The first frame lets the active screens tick once before a test uses them.
    world.Step();
}

bool MenusWorld::LoadsScene(const std::string& name) {
    // The name is checked before each step, so a scene that is already active costs no frame.
    // After 60 frames without it the result is false, and the caller's expectation reports the
    // failure.
    for (int frame = 0; frame < 60 && world.scenes().activeSceneName() != name; ++frame) world.Step();
    return world.scenes().activeSceneName() == name;
}

GameObject& MenusWorld::Object(const std::string& path) { return test::ObjectAt(world, path); }

std::string MenusWorld::Text(const std::string& path) { return test::TextAt(world, path); }

int MenusWorld::Count(const std::string& event) const {
    return static_cast<int>(std::count(events->events().begin(), events->events().end(), event));
}

// The record belongs to the world and not to a scene, so the count keeps growing over scene
// changes. Only Play entries of the shared Click object are counted.
std::size_t MenusWorld::Clicks() {
    const auto& entries = world.State<AudioRecord>().entries;
    return static_cast<std::size_t>(std::count_if(
        entries.begin(), entries.end(),
        [](const AudioRecord::Entry& e) { return e.source == "Click" && e.action == AudioAction::Play; }));
}

}  // namespace overmatch::test
