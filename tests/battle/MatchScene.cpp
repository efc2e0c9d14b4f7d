/*
 * Builds a playable team battle out of code, so that match tests need no shipped content. SetUp
 * fills the world with services, rules, combatant templates, a camera and two scenes; StartMatch
 * then stores the wanted setup and loads "Match", and only at that load does BuildMatchScene
 * create the controller, the match manager with its spawn points, and the canvas. The combatants
 * are not part of the scene: the catalogue refers to them by template name. The remaining helpers
 * act on a started match, so StartMatch has to come before EndCountdown or Living.
 */
#include "MatchScene.h"

#include "ads/AnalyticsEvents.h"
#include "battle/BattleRules.h"
#include "battle/PvPCharacterIdentity.h"
#include "battle/PvPEnemyType.h"
#include "battle/PvPPlayerIdentity.h"
#include "campaign/CharacterRules.h"
#include "platform/effects/Outline.h"
#include "platform/engine/content/FunctionSceneSource.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"
#include "platform/engine/widgets/Toggle.h"
#include "platform/kit/AIFighterBrain.h"
#include "platform/kit/ActorSide.h"
#include "platform/kit/AmmoDisplay.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Crosshair.h"
#include "platform/kit/FollowCamera.h"
#include "platform/kit/HealthBar.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/services/AnalyticsServices.h"
#include "profile/CatalogueServices.h"
#include "profile/GameData.h"
#include "profile/ProfileServices.h"

namespace overmatch::test {

namespace {

// The child is made detached, under a parent that is itself not in a scene yet, so its components
// can be filled in before the scene takes it.
GameObject& Child(World& w, GameObject& parent, const std::string& name, bool active = true) {
    GameObject& o = w.CreateDetached(name, &parent);
    o.SetActive(active);
    return o;
}

Text& AddText(GameObject& o, const char* text = "") {
    Text& t = o.AddComponent<Text>();
    t.text = text;
    return t;
}

AudioSource& AddSource(GameObject& o, const char* clip) {
    AudioSource& s = o.AddComponent<AudioSource>();
    s.clip = clip;
    // Off, so that a source is silent until something plays it.
    s.playOnAwake = false;
    return s;
}

// The handler is looked up by name and dereferenced unchecked, so the name must be one that the
// controller's kind knows.
void Bind(Toggle& toggle, PvPGameStateManager& controller, const char* handler) {
    toggle.onValueChanged.bindings().Add(Binding::Call(controller, *controller.kind().FindHandler(handler)));
}

// Points spread along x at depth z, so that each stands at its own place.
std::vector<Ref<GameObject>> Points(World& w, GameObject& match, const char* group, int count, float z) {
    GameObject& parent = Child(w, match, group);
    std::vector<Ref<GameObject>> points;
    for (int i = 0; i < count; ++i) {
        GameObject& point = Child(w, parent, "P_" + std::to_string(i));
        // Points 0, 1 and 2 stand at x 0, 3 and 6. Points with the same index in two groups share
        // x, so the groups must differ in z.
        point.transform().SetPosition({static_cast<float>(i) * 3, 0, z});
        points.emplace_back(&point);
    }
    return points;
}

// Runs at each load of "Match", so every match gets new objects built from the setup of that
// moment.
std::vector<GameObject*> BuildMatchScene(World& w, const MatchSetup& setup) {
    GameObject& controllerObject = w.CreateDetached("Controller");
    PvPGameStateManager& g = controllerObject.AddComponent<PvPGameStateManager>();
    AddSource(controllerObject, "");
    g.winEffect = "win";
    // Must be the name under which SetUp registers the other scene, in both the source and the
    // build list.
    g.canvasSceneName = "Menus";

    GameObject& audio = w.CreateDetached("Audio");
    g.buttonAudioSource = &AddSource(Child(w, audio, "Click"), "click");
    g.bgMusicAudioSource = &AddSource(Child(w, audio, "Music"), "music");

    GameObject& matchObject = w.CreateDetached("Match");
    PvPMatchManager& m = matchObject.AddComponent<PvPMatchManager>();
    m.matchType = setup.matchType;
    m.largestMatchType = setup.largestMatchType;
    m.maxKillInMatch = setup.maxKillInMatch;
    // The anti-terrorist groups lie at negative z and the terrorist ones at positive z. On either
    // side the player's points are two units further out than the AI's, 12 against 10, so no two
    // groups overlap.
    m.playerAntiTerroristSpawnPoints = Points(w, matchObject, "PlayerAnti", setup.playerPoints, -12);
    m.antiTerroristSpawnPoints = Points(w, matchObject, "Anti", setup.aiPoints, -10);
    m.playerTerroristSpawnPoints = Points(w, matchObject, "PlayerTerror", setup.playerPoints, 12);
    m.terroristSpawnPoints = Points(w, matchObject, "Terror", setup.aiPoints, 10);

    GameObject& canvas = w.CreateDetached("Canvas");
    g.countDownText = &AddText(Child(w, canvas, "Countdown"), "10");
    GameObject& hud = Child(w, canvas, "Hud");
    GameObject& health = Child(w, hud, "Health");
    health.AddComponent<Image>();
    g.playerHealth = &health.AddComponent<HealthBar>();
    GameObject& ammo = Child(w, hud, "Ammo");
    AddText(ammo);
    g.playerGunAmmo = &ammo.AddComponent<AmmoDisplay>();
    GameObject& crosshair = Child(w, hud, "Crosshair");
    crosshair.AddComponent<Image>();
    crosshair.AddComponent<Crosshair>();
    g.playerKillCount = &AddText(Child(w, hud, "PlayerKills"));
    g.enemyKillCount = &AddText(Child(w, hud, "EnemyKills"));
    GameObject& controls = Child(w, canvas, "Controls");
    g.touchControls = {&controls};
    // A child of the touch controls, so hiding those hides the pause button with them.
    g.pauseButton = &Child(w, controls, "Pause");
    // The pause, victory, defeat, rating and loading screens start inactive, so a test that finds
    // one active knows the match has shown it.
    GameObject& pause = Child(w, canvas, "PauseScreen", false);
    g.ambientSound = &Child(w, pause, "Sound").AddComponent<Toggle>();
    g.ambientMusic = &Child(w, pause, "Music").AddComponent<Toggle>();
    Bind(*g.ambientSound, g, "Set_AmbientSound");
    Bind(*g.ambientMusic, g, "Set_AmbientMusic");
    GameObject& victory = Child(w, canvas, "Victory", false);
    g.levelCompletedScreen = &victory;
    g.currentEarnedCash = &AddText(Child(w, victory, "Cash"));
    g.levelFailScreen = &Child(w, canvas, "Defeat", false);
    g.gameRateScreen = &Child(w, canvas, "Rate", false);
    GameObject& loading = Child(w, canvas, "Loading", false);
    g.loading = &loading;
    g.loadingRadial = &Child(w, loading, "Bar").AddComponent<Image>();
    g.loadingText = &AddText(Child(w, loading, "Percent"));

    // Only the roots are listed; everything else hangs below one of them and comes into the scene
    // with it.
    return {&controllerObject, &audio, &matchObject, &canvas};
}

// The kit's parts a combatant needs here, with its outline on as the templates keep it.
GameObject& Combatant(World& w, const std::string& name, int side) {
    GameObject& t = w.CreateDetached(name);
    t.AddComponent<CharacterHealth>();
    t.AddComponent<CharacterMotor>();
    t.AddComponent<ActorSide>().side = side;
    t.AddComponent<PvPEnemyType>();
    t.AddComponent<Outline>();
    return t;
}

void AddPlayerTemplate(World& w, const std::string& name) {
    // The side goes by team and not by character: the Terror templates get the player's side too,
    // since the player may be either.
    GameObject& t = Combatant(w, name, PvPMatchManager::kPlayerTeamSide);
    t.AddComponent<PlayerInput>();
    t.AddComponent<PlayerController>();
    WeaponDescription pistol;
    pistol.name = "Pistol";
    WeaponDescription rifle;
    rifle.name = "Rifle";
    t.AddComponent<WeaponInventory>().weapons = {pistol, rifle};
    t.GetComponent<PvPEnemyType>()->isPlayer = true;
    // The reference is to the template's own outline. The identity tests rely on an instance
    // hiding its own outline, not the template's.
    t.AddComponent<PvPPlayerIdentity>().outlines = {t.GetComponent<Outline>()};
    w.AddTemplate(t);
}

void AddAITemplate(World& w, const std::string& name) {
    // Both AI templates begin on the opposing side, though a match uses AI as teammates as well.
    GameObject& t = Combatant(w, name, PvPMatchManager::kOpposingTeamSide);
    // Disabled in the template, so a placed combatant does not fight until something turns its
    // brain on; BrainOn reads this switch.
    t.AddComponent<AIFighterBrain>().SetEnabled(false);
    PvPCharacterIdentity& identity = t.AddComponent<PvPCharacterIdentity>();
    // Left active on purpose for the tests: the marker's delay can be seen only if the identity
    // itself hides the dot first.
    Image& dot = Child(w, t, "Dot").AddComponent<Image>();
    dot.sprite = "grey";
    identity.dot = &dot;
    identity.red = "red";
    identity.blue = "blue";
    identity.outlines = {t.GetComponent<Outline>()};
    w.AddTemplate(t);
}

}  // namespace

void MatchSceneTest::SetUp() {
    // The store and the event sink belong to the fixture, so a test can look at what the match
    // saved and reported.
    world.State<ProfileServices>().store = store;
    world.State<AnalyticsServices>().sink = events;
    InstallCharacterRules(world);
    InstallBattleRules(world);

    auto data = std::make_shared<GameData>();
    // These references are names only. They must match the names the templates are registered
    // under below, or the match has nothing to place.
    data->pvPAntiTerroristCharacters = {TemplateRef("Anti_0"), TemplateRef("Anti_1")};
    data->pvPTerroristCharacters = {TemplateRef("Terror_0"), TemplateRef("Terror_1")};
    data->pvPAIAntiTerroristCharacters = {TemplateRef("AIAnti")};
    data->pvPAITerroristCharacters = {TemplateRef("AITerror")};
    data->pvPMainCamera = TemplateRef("MatchCamera");
    world.State<CatalogueServices>().gameData = data;
    for (const char* name : {"Anti_0", "Anti_1", "Terror_0", "Terror_1"}) AddPlayerTemplate(world, name);
    AddAITemplate(world, "AIAnti");
    AddAITemplate(world, "AITerror");
    GameObject& camera = world.CreateDetached("MatchCamera");
    // The match scene has no camera of its own; this template, named in the catalogue, carries the
    // main camera's tag so that a lookup by tag finds its instance.
    camera.SetTag(std::string(Camera::kMainCameraTag));
    camera.AddComponent<Camera>();
    camera.AddComponent<FollowCamera>();
    world.AddTemplate(camera);

    auto source = std::make_shared<FunctionSceneSource>();
    source->Add("Menus", [](World& w) { return std::vector<GameObject*>{&w.CreateDetached("MenusRoot")}; });
    // Captures the fixture and not a copy of the setup, so the scene is built from whatever
    // StartMatch stored last.
    source->Add("Match", [this](World& w) { return BuildMatchScene(w, setup); });
    world.scenes().SetSource(source);
    world.scenes().SetBuildList({"Menus", "Match"});

    world.CreateObject("Analytics").AddComponent<AnalyticsEvents>();
    world.Step();  // the hook's first tick keeps it through scene loads

    // Set here and not in StartMatch, so a test can choose another side or sound setting between
    // the two.
    PlayerPrefsManager p = prefs();
    p.SetMode(PlayerPrefsManager::TeamBattleMode);
    p.SetPvPType(PlayerPrefsManager::AntiTerroristsSide);
    p.SetAmbientSound(PlayerPrefsManager::FlagOn);
    p.SetAmbientMusic(PlayerPrefsManager::FlagOn);
}

void MatchSceneTest::StartMatch(MatchSetup match) {
    // Stored before the load, because the scene's function reads it while building.
    setup = match;
    world.SetTimeScale(1);  // as the menus leave it
    world.scenes().LoadScene("Match");
    // The requested load is carried out in this frame; after it both managers must exist.
    world.Step();
    ASSERT_NE(PvPMatchManager::instance(world), nullptr);
    ASSERT_NE(PvPGameStateManager::instance(world), nullptr);
}

void MatchSceneTest::EndCountdown() {
    // One frame at a time, so the test goes on from the very frame in which the countdown ends.
    // The limit turns a countdown that never ends into a failure instead of a hang.
    for (int frame = 0; frame < 10000 && !controller().isTimeCompleted(); ++frame) world.Step();
    ASSERT_TRUE(controller().isTimeCompleted());
}

GameObject& MatchSceneTest::Object(std::string_view path) {
    GameObject* o = world.Find(path);
    if (!o) ADD_FAILURE() << "no object " << path;
    // The failure is already recorded; a new empty object gives the caller a valid reference to
    // return with.
    return o ? *o : world.CreateObject("missing");
}

std::string MatchSceneTest::TextOf(std::string_view path) { return Object(path).GetComponent<Text>()->text; }

// Uses Kill and not a large Hit, since spawn protection would swallow a hit in the first three
// seconds.
void MatchSceneTest::Kill(GameObject& combatant) { combatant.GetComponent<CharacterHealth>()->Kill(); }

// False both for a combatant whose brain is off and for one without a brain, such as the player.
bool MatchSceneTest::BrainOn(const GameObject& combatant) {
    const AIFighterBrain* brain = combatant.GetComponent<AIFighterBrain>();
    return brain && brain->enabled();
}

// Goes through the match's list of active AI in its order and picks one team by its flag.
std::vector<GameObject*> MatchSceneTest::Living(bool teammates) {
    std::vector<GameObject*> found;
    for (const Ref<GameObject>& ref : match().currentlyActiveAI()) {
        GameObject* o = ref.Get();
        // The null check must come first, as the list may still refer to an object that is gone.
        // Inactive and dead combatants are passed over too.
        if (!o || !o->activeInHierarchy() || o->GetComponent<CharacterHealth>()->isDead()) continue;
        const PvPEnemyType* type = o->GetComponent<PvPEnemyType>();
        if (teammates ? type->isPlayerAI : type->isEnemy) found.push_back(o);
    }
    return found;
}

}  // namespace overmatch::test
