/*
 * Builds, entirely in code, the world that the level scene tests run in. SetUp installs the
 * profile store, analytics sink, catalogue and character and camera templates, then registers
 * scene builders that run when a scene is loaded. StartLevel stores the level's settings and loads
 * a scene; BuildLevelScene reads those settings and returns a controller, audio, canvas and level
 * already wired together. The remaining helpers look up objects, texts and played clips in the
 * loaded scene, so they are of use only after a load.
 */
#include "LevelScene.h"

#include "platform/engine/media/AudioRecord.h"

#include "actors/SlowMotionAbility.h"
#include "ads/AnalyticsEvents.h"
#include "campaign/InfoDialoge.h"
#include "campaign/LevelManager.h"
#include "campaign/LevelProgress.h"
#include "menus/SlidersScript.h"
#include "platform/effects/Typewriter.h"
#include "platform/engine/content/FunctionSceneSource.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Slider.h"
#include "platform/engine/widgets/Text.h"
#include "platform/engine/widgets/Toggle.h"
#include "platform/kit/AmmoDisplay.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/FollowCamera.h"
#include "platform/kit/HealthBar.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/WaypointList.h"
#include "platform/services/AnalyticsServices.h"
#include "profile/CatalogueServices.h"
#include "profile/ProfileServices.h"

namespace overmatch::test {

namespace {

// The new object is detached from the world but owned by its parent's tree, so it enters the scene
// with its root. Pass false for screens that must start closed.
GameObject& Child(World& w, GameObject& parent, const char* name, bool active = true) {
    GameObject& o = w.CreateDetached(name, &parent);
    o.SetActive(active);
    return o;
}

Text& AddText(GameObject& o) { return o.AddComponent<Text>(); }

AudioSource& AddSource(GameObject& o, const char* clip) {
    AudioSource& s = o.AddComponent<AudioSource>();
    s.clip = clip;
    // Off, so a source plays only when code asks it to.
    s.playOnAwake = false;
    return s;
}

// Wires a toggle to a controller method by name. The lookup result is dereferenced unchecked, so
// the name must be one the controller's kind registers.
void Bind(Toggle& toggle, GameStateManager& controller, const char* handler) {
    toggle.onValueChanged.bindings().Add(Binding::Call(controller, *controller.kind().FindHandler(handler)));
}

// The limits are set before the handler is bound, so setting them cannot call it. As in Bind, the
// handler name must exist on the SlidersScript.
Slider& AddSlider(GameObject& o, float min, float max, SlidersScript& sliders, const char* handler) {
    Slider& slider = o.AddComponent<Slider>();
    slider.SetMinValue(min);
    slider.SetMaxValue(max);
    slider.onValueChanged.bindings().Add(Binding::Call(sliders, *sliders.kind().FindHandler(handler)));
    return slider;
}

// Makes one level scene with the fields the controller and level manager use filled in. It runs
// again on each load, so a test gets fresh objects and the settings current at that moment.
std::vector<GameObject*> BuildLevelScene(World& w, const LevelSetup& setup) {
    GameObject& controllerObject = w.CreateDetached("Controller");
    GameStateManager& g = controllerObject.AddComponent<GameStateManager>();
    // The controller's own source sits on its object; ControllerClips later picks out the
    // one-shots recorded under the name Controller.
    AddSource(controllerObject, "");
    g.alarm = "alarm";
    g.loseEffect = "lose";
    g.winEffect = "win";

    GameObject& audio = w.CreateDetached("Audio");
    g.buttonAudioSource = &AddSource(Child(w, audio, "Click"), "click");
    g.bgMusicAudioSource = &AddSource(Child(w, audio, "Music"), "music");

    GameObject& canvas = w.CreateDetached("Canvas");
    GameObject& objective = Child(w, canvas, "Objective", false);
    g.levelObjectiveScreen = &objective;
    g.playButton = &Child(w, objective, "Play", false);
    g.skipButton = &Child(w, objective, "Skip", false);
    GameObject& brief = Child(w, objective, "Brief");
    // The Text goes on before the Typewriter that shares its object.
    AddText(brief);
    g.objectiveTyper = &brief.AddComponent<Typewriter>();

    GameObject& timeBar = Child(w, canvas, "TimeBar");
    g.timeBar = &timeBar;
    g.timeText = &AddText(Child(w, timeBar, "Time"));
    g.pauseButton = &Child(w, canvas, "Pause");
    GameObject& pauseScreen = Child(w, canvas, "PauseScreen", false);
    g.gamePauseScreen = &pauseScreen;
    GameObject& sliderPanel = Child(w, pauseScreen, "Settings");
    SlidersScript& sliders = sliderPanel.AddComponent<SlidersScript>();
    // The ranges contain the values NewProfile stores, 1.3 for sensitivity and 60 for view
    // distance, so neither slider has to clamp them.
    sliders.sensitivitySlider =
        &AddSlider(Child(w, sliderPanel, "Sensitivity"), 0.1f, 5, sliders, "OnChangeSensitivity");
    sliders.farSlider = &AddSlider(Child(w, sliderPanel, "ViewDistance"), 20, 200, sliders, "OnChangeFOV");
    g.sensitivity = &sliders;
    GameObject& gameplay = Child(w, canvas, "Gameplay");
    g.gameplayScreen = &gameplay;
    GameObject& health = Child(w, gameplay, "Health");
    health.AddComponent<Image>();
    g.playerHealth = &health.AddComponent<HealthBar>();
    GameObject& ammo = Child(w, gameplay, "Ammo");
    AddText(ammo);
    g.playerGunAmmo = &ammo.AddComponent<AmmoDisplay>();
    g.swipeTutorials = &Child(w, canvas, "Swipe", false);

    GameObject& settings = Child(w, canvas, "Settings");
    g.ambientSound = &Child(w, settings, "Sound").AddComponent<Toggle>();
    g.ambientMusic = &Child(w, settings, "Music").AddComponent<Toggle>();
    g.amplifyColor = &Child(w, settings, "Color").AddComponent<Toggle>();
    Bind(*g.ambientSound, g, "Set_AmbientSound");
    Bind(*g.ambientMusic, g, "Set_AmbientMusic");
    Bind(*g.amplifyColor, g, "Set_AmplifyColor");

    GameObject& info = Child(w, canvas, "Info", false);
    g.infoText = &AddText(info);

    GameObject& completed = Child(w, canvas, "Completed", false);
    g.levelCompletedScreen = &completed;
    g.currentEarnedCash = &AddText(Child(w, completed, "Cash"));
    g.nextButton = &Child(w, completed, "Next");
    g.levelCompleteText = &Child(w, completed, "StoryDone", false);
    g.doubleRewardBtn = &Child(w, completed, "Double");
    GameObject& failed = Child(w, canvas, "Failed", false);
    g.levelFailScreen = &failed;
    g.timesUpText = &AddText(Child(w, failed, "TimesUp"));
    g.gameRateScreen = &Child(w, canvas, "Rate", false);
    g.doubleReward = &Child(w, canvas, "DoubleReward", false);
    g.skipLevel = &Child(w, canvas, "SkipLevel", false);

    GameObject& loading = Child(w, canvas, "Loading", false);
    g.loading = &loading;
    g.loadingRadial = &Child(w, loading, "Bar").AddComponent<Image>();
    g.loadingText = &AddText(Child(w, loading, "Percent"));

    // The dialog script sits on an object that stays active, and only its panel starts closed.
    GameObject& dialogObject = Child(w, canvas, "Dialog");
    InfoDialoge& dialog = dialogObject.AddComponent<InfoDialoge>();
    GameObject& panel = Child(w, dialogObject, "Panel", false);
    dialog.infoDialogeMenu = &panel;
    dialog.infoText = &AddText(Child(w, panel, "Line"));
    g.infoDialoge = &dialog;

    GameObject& sloMo = Child(w, canvas, "SloMo");
    sloMo.AddComponent<Button>();
    SlowMotionAbility& ability = sloMo.AddComponent<SlowMotionAbility>();
    ability.abilityFB = &Child(w, sloMo, "Gauge").AddComponent<Image>();
    ability.speed = 0.1f;
    ability.timeForWait = 20;
    g.sloMo = &ability;

    GameObject& levelObject = w.CreateDetached("Level");
    LevelManager& level = levelObject.AddComponent<LevelManager>();
    level.useTime = setup.useTime;
    level.minutes = setup.minutes;
    level.seconds = setup.seconds;
    level.haveCutScene = setup.haveCutScene;
    level.mustWatch = setup.mustWatch;
    level.cutSceneSkipTime = setup.cutSceneSkipTime;
    // A position off the origin and a quarter turn about the vertical axis tell a character placed
    // here from one left at the default pose.
    GameObject& start = Child(w, levelObject, "Start");
    start.transform().SetPosition({4, 0, 2});
    start.transform().SetEulerAngles({0, 90, 0});
    WaypointList& route = start.AddComponent<WaypointList>();
    route.waypoints = {&Child(w, start, "W1"), &Child(w, start, "W2")};
    level.playerInsPos = &start;
    level.storyPath = &Child(w, levelObject, "StoryPath");
    level.storyCamera = &Child(w, levelObject, "StoryCamera");
    // The second slot is null, so code that walks this list meets an empty entry.
    level.cutSceneObjects = {&Child(w, levelObject, "CutProp"), nullptr};
    LevelProgress& progress = levelObject.AddComponent<LevelProgress>();
    // One wave of one bare object with no character components on it.
    progress.enemy = {EnemyWave{{&Child(w, levelObject, "Enemy")}}};
    level.levelProgress = &progress;

    // Only the four roots are returned; everything else hangs below one of them. A new root has to
    // be added here to be part of the scene.
    return {&controllerObject, &audio, &canvas, &levelObject};
}

// The least a playable character needs here: movement, input, and a waypoint list of its own, left
// empty.
GameObject& CharacterTemplate(World& w, const char* name) {
    GameObject& t = w.CreateDetached(name);
    t.AddComponent<CharacterMotor>();
    t.AddComponent<PlayerInput>();
    t.AddComponent<WaypointList>();
    return t;
}

}  // namespace

// Services and templates go in before any scene is loaded, because the level's components look
// them up by then. No level is loaded here; that is left to StartLevel or Load.
void LevelSceneTest::SetUp() {
    world.State<ProfileServices>().store = store;
    world.State<AnalyticsServices>().sink = events;

    auto data = std::make_shared<GameData>();
    // Pay tells both level and story apart: level 3 pays 300 in story one and 350 in story two.
    // Level n is at index n - 1.
    for (int level = 1; level <= kLevelsPerStory; ++level) {
        data->levelCash_StoryOne.push_back(level * 100);
        data->levelCash_StoryTwo.push_back(level * 100 + 50);
        data->levelObjectives_StoryOne.push_back("Story one objective " + std::to_string(level));
        data->levelObjectives_StoryTwo.push_back("Story two objective " + std::to_string(level));
    }
    // These references go by name and must match the templates added below.
    data->campaignCharacters = {TemplateRef("Ranger"), TemplateRef("Sniper")};
    data->campaignMainCamera = TemplateRef("PlayerCamera");
    world.State<CatalogueServices>().gameData = data;

    world.AddTemplate(CharacterTemplate(world, "Ranger"));
    world.AddTemplate(CharacterTemplate(world, "Sniper"));
    GameObject& camera = world.CreateDetached("PlayerCamera");
    // The tag marks the camera as the main one, so each copy made from the template carries it
    // too.
    camera.SetTag(std::string(Camera::kMainCameraTag));
    camera.AddComponent<Camera>();
    camera.AddComponent<FollowCamera>();
    world.AddTemplate(camera);

    auto source = std::make_shared<FunctionSceneSource>();
    source->Add("Menus", [](World& w) { return std::vector<GameObject*>{&w.CreateDetached("MenusRoot")}; });
    for (const char* scene : {"StoryOne_Levels", "StoryTwo_Levels", "StoryThree_Levels"}) {
        // The lambda reads the fixture's setup when the scene loads, not now, so a test can change
        // it up to that point. All three stories share this one builder.
        source->Add(scene, [this](World& w) { return BuildLevelScene(w, setup); });
    }
    world.scenes().SetSource(source);
    world.scenes().SetBuildList({"Menus", "StoryOne_Levels", "StoryTwo_Levels", "StoryThree_Levels"});

    world.CreateObject("Analytics").AddComponent<AnalyticsEvents>();
    world.Step();  // the hook's first tick keeps it through scene loads
    NewProfile();
}

// Wipes the store, then writes a player at the first level of both stories with Map 1. The wipe
// must come first or it would take the new values with it. A test can call this again to start
// over.
void LevelSceneTest::NewProfile() {
    store->DeleteAll();
    PlayerPrefsManager p = prefs();
    p.SetSMap(1);
    p.SetCurrentLevelOfStoryOne(1);
    p.SetLevelsOfStory_One(1);
    p.SetCurrentLevelOfStoryTwo(1);
    p.SetLevelsOfStory_Two(1);
    p.SetAmbientSound(3);
    p.SetAmbientMusic(3);
    p.SetSensitivity(1.3f);
    p.SetFAR(60);
}

// The step after the load lets the new scene come up before the test looks at it.
void LevelSceneTest::Load(const std::string& scene) {
    world.scenes().LoadScene(scene);
    world.Step();
}

// The settings are stored before the load because the scene builder copies them into the
// LevelManager. A failed assertion here ends only this function, so a calling test carries on
// unless it checks for the failure.
void LevelSceneTest::StartLevel(LevelSetup level, const std::string& scene) {
    setup = level;
    Load(scene);
    ASSERT_NE(GameStateManager::instance(world), nullptr);
}

// Valid only while a scene with a controller is loaded; there is no null check.
GameStateManager& LevelSceneTest::gsm() { return *GameStateManager::instance(world); }

// A path that is not found fails the test without ending it and yields a new empty object, so the
// caller still gets a valid reference.
GameObject& LevelSceneTest::Object(std::string_view path) {
    GameObject* o = world.Find(path);
    if (!o) ADD_FAILURE() << "no object " << path;
    return o ? *o : world.CreateObject("missing");
}

// The path must name the object that holds the Text itself, not its parent.
std::string LevelSceneTest::TextOf(std::string_view path) { return Object(path).GetComponent<Text>()->text; }

// Gives the controller's one-shot clips in the order played, repeats included. Sounds from other
// sources, such as click and music, are left out, as is any other action of the controller's own
// source.
std::vector<std::string> LevelSceneTest::ControllerClips() {
    std::vector<std::string> clips;
    for (const AudioRecord::Entry& e : world.State<AudioRecord>().entries) {
        if (e.source == "Controller" && e.action == AudioAction::PlayOneShot) clips.push_back(e.clip);
    }
    return clips;
}

}  // namespace overmatch::test
