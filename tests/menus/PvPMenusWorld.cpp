/*
 * Builds the team battle menus in code, so that tests can drive real screens against an in-memory
 * profile, a recording device and fixed prices. The constructor installs the services, registers
 * the camera template and the scenes, and writes the starting profile; nothing is built until Load
 * runs the scene builder. That gap lets a test change the profile before the home screen reads it.
 * The builder wires the screens to shared figures, one click sound and one info dialog, with the
 * home screen as the only one active. Tests then switch screens with Open and reach objects by
 * path, so the names given here are part of what the tests rely on.
 */
#include "menus/PvPMenusWorld.h"

#include "ads/AnalyticsEvents.h"
#include "ads/VideoRewardTarget.h"
#include "campaign/InfoDialoge.h"
#include "menus/MenuLookups.h"
#include "menus/TopBarScript.h"
#include "platform/effects/OrbitCamera.h"
#include "platform/engine/content/FunctionSceneSource.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"
#include "platform/services/AnalyticsServices.h"
#include "profile/CatalogueServices.h"

#include <gtest/gtest.h>

namespace overmatch::test {

namespace {

// Switched off while still detached, so a screen built this way does not open when the scene loads
// but only when something activates it.
GameObject& AddHidden(World& w, const std::string& name, GameObject& parent) {
    GameObject& o = w.CreateDetached(name, &parent);
    o.SetActive(false);
    return o;
}

// Wires just the cash text; the bar's name and energy references stay unset in this scene.
Ref<TopBarScript> AddTopBar(World& w, GameObject& screen) {
    GameObject& bar = w.CreateDetached("TopBar", &screen);
    auto& topBar = bar.AddComponent<TopBarScript>();
    topBar.cashText = &AddText(w, "Cash", bar);
    return topBar;
}

// Always three, to match the three prices per side in the catalogue. The index in the name equals
// the character index, so "Terror_1" is terrorist character 1.
std::vector<Ref<GameObject>> Figures(World& w, GameObject& parent, const std::string& prefix) {
    std::vector<Ref<GameObject>> figures;
    for (int i = 0; i < 3; ++i) figures.emplace_back(w.CreateDetached(prefix + std::to_string(i), &parent));
    return figures;
}

// The parts both character shops share.
template <typename Shop>
void ShopParts(World& w, GameObject& screen, Shop& shop, AudioSource& click, InfoDialoge& info,
               GameObject& pose, GameObject& viewPos) {
    // A template because the two shops are separate types that only share these member names;
    // renaming one in either shop breaks the build here.
    shop.topBar = AddTopBar(w, screen);
    shop.characterPriceText = &AddText(w, "Cash", w.CreateDetached("Price", &screen));
    shop.lockImageOfChar = w.CreateDetached("Lock", &screen);
    shop.selectCharacterButton = AddButton(w, "Select", screen);
    shop.purchaseCharacterButton = AddButton(w, "Buy", screen);
    // The hand and the cash dialog start off, so a test that finds them on knows the shop did it.
    shop.rotHand = AddHidden(w, "RotHand", screen);
    shop.needCashDialoge = AddHidden(w, "NeedCash", screen);
    shop.buttonAudioSource = click;
    shop.infoDialoge = info;
    // Refers to the camera by name; the constructor must register a template called exactly
    // "PreviewCamera" for the shop to spawn one.
    shop.charCamera = TemplateRef("PreviewCamera");
    shop.charCameraIns = pose;
    shop.charCameraViewPos = viewPos;
}

// Runs whenever the "PvPMenus" scene is loaded and hands back only the root objects; everything
// else hangs below them.
std::vector<GameObject*> BuildMenus(World& w) {
    GameObject& analytics = w.CreateDetached("Analytics");
    analytics.AddComponent<AnalyticsEvents>();
    GameObject& clickObject = w.CreateDetached("Click");
    auto& click = clickObject.AddComponent<AudioSource>();
    // Keeps the click silent on load, so that it sounds only when a screen plays it.
    click.playOnAwake = false;
    GameObject& antiRoot = w.CreateDetached("Anti");
    GameObject& terrorRoot = w.CreateDetached("Terror");
    GameObject& soldierRoot = w.CreateDetached("Soldiers");
    const std::vector<Ref<GameObject>> anti = Figures(w, antiRoot, "Anti_");
    const std::vector<Ref<GameObject>> terror = Figures(w, terrorRoot, "Terror_");
    const std::vector<Ref<GameObject>> soldiers = Figures(w, soldierRoot, "Soldier_");
    GameObject& pose = w.CreateDetached("CameraPose");
    GameObject& viewPos = w.CreateDetached("ViewPos");
    std::vector<GameObject*> roots{&analytics,   &clickObject, &antiRoot, &terrorRoot,
                                   &soldierRoot, &pose,        &viewPos};

    GameObject& canvas = w.CreateDetached("Canvas");
    roots.push_back(&canvas);
    GameObject& home = w.CreateDetached("Home", &canvas);
    GameObject& squadScreen = AddHidden(w, "Squad", canvas);
    GameObject& shopScreen = AddHidden(w, "Characters", canvas);
    GameObject& campaignScreen = AddHidden(w, "Campaign", canvas);
    GameObject& mapScreen = AddHidden(w, "Maps", canvas);
    GameObject& dialog = w.CreateDetached("Dialog", &canvas);
    // The component sits on the active Dialog object and only its Panel is hidden, so the message
    // can open over any screen.
    auto& info = dialog.AddComponent<InfoDialoge>();
    GameObject& panel = AddHidden(w, "Panel", dialog);
    info.infoDialogeMenu = panel;
    info.infoText = &AddText(w, "Text", panel);

    auto& menu = home.AddComponent<PvPMainMenu>();
    menu.buttonAudioSource = click;
    menu.topBar = AddTopBar(w, home);
    menu.charCamera = TemplateRef("PreviewCamera");
    menu.charCameraIns = pose;
    menu.charCameraViewPos = viewPos;
    // The home screen and the team shop share these same figure objects, so just one of the two
    // should be open at a time.
    menu.charactersAntiTerrorists = anti;
    menu.charactersTerrorists = terror;
    // Has to match a scene the constructor registers, or going back to the campaign has nothing to
    // load.
    menu.campaignSceneName = "Menus";
    menu.infoDialoge = info;

    auto& shop = shopScreen.AddComponent<PvPCharacterSelection>();
    ShopParts(w, shopScreen, shop, click, info, pose, viewPos);
    shop.charactersAntiTerrorists = anti;
    shop.charactersTerrorists = terror;

    auto& squad = squadScreen.AddComponent<PvPSquadSelection>();
    squad.terroristButton = AddButton(w, "Terrorist", squadScreen);
    squad.selectedTerroristButton = AddHidden(w, "SelectedTerrorist", squadScreen);
    squad.antiTerroristButton = AddButton(w, "Anti", squadScreen);
    squad.selectedantiTerroristButton = AddHidden(w, "SelectedAnti", squadScreen);
    squad.dummyLoading = AddHidden(w, "DummyLoading", squadScreen);
    // The side choice sets the side on this shop and later opens it, so it must be the same
    // component that the tests read.
    squad.characterSelection = shop;
    squad.infoDia = info;

    auto& campaign = campaignScreen.AddComponent<CharacterSelection>();
    ShopParts(w, campaignScreen, campaign, click, info, pose, viewPos);
    // The campaign shop has figures of its own, although it shares ownership and selection with
    // the anti-terrorists.
    campaign.characters = soldiers;

    auto& maps = mapScreen.AddComponent<PvPEnvironmentSelection>();
    GameObject& loading = AddHidden(w, "Loading", mapScreen);
    maps.Loading = loading;
    maps.loadingRadial = &w.CreateDetached("Bar", &loading).AddComponent<Image>();
    maps.loadingText = &AddText(w, "Percent", loading);
    return roots;
}

}  // namespace

PvPMenusWorld::PvPMenusWorld() {
    world.State<ProfileServices>().store = store;
    world.State<AnalyticsServices>().sink = events;
    auto recording = std::make_unique<RecordingDevice>("com.test.game");
    device = recording.get();
    world.SetDevice(std::move(recording));
    auto data = std::make_shared<GameData>();
    // Indexed by character, one price for each of the three figures. The sides differ at 1 and 2,
    // so a price taken from the wrong list shows up in the tests.
    data->characterAntiTerroristPrices = {0, 200, 500};
    data->characterTerroristPrices = {0, 300, 600};
    world.State<CatalogueServices>().gameData = data;

    GameObject& camera = world.CreateDetached("PreviewCamera");
    camera.AddComponent<Camera>();
    camera.AddComponent<OrbitCamera>();
    world.AddTemplate(camera);

    auto source = std::make_shared<FunctionSceneSource>();
    // Only registers the builder; no menu object exists until the scene is loaded.
    source->Add("PvPMenus", BuildMenus);
    source->Add("Menus", [](World&) { return std::vector<GameObject*>{}; });
    source->Add("PvP_Desert", [](World&) { return std::vector<GameObject*>{}; });
    world.scenes().SetSource(source);
    // Lists the same three names as the source above; a scene added to one belongs in the other
    // too.
    world.scenes().SetBuildList({"Menus", "PvPMenus", "PvP_Desert"});
    // As the first run leaves the profile.
    prefs().SetCash(100);
    prefs().SetUnlockAntiTerroristCharacter(0, 3);
    prefs().SetCurrentlySelectedAntiTerroristCharacter(0);
    prefs().SetUnlockTerroristCharacter(0, 3);
    prefs().SetCurrentlySelectedTerroristCharacter(0);
    // Side 1 is the anti-terrorists, the side the home screen shows unless a test changes it.
    prefs().SetCurrentlySelectedCharacterType(1);
}

void PvPMenusWorld::Load() {
    // A failed load is reported but does not stop the test, so later path lookups may fail as a
    // result.
    EXPECT_TRUE(world.scenes().LoadNow("PvPMenus"));
    world.Step();
}

void PvPMenusWorld::Open(const std::string& screen) {
    // The home screen closes first because closing it hides the shared figures; done after opening
    // a shop, it would hide the character just shown.
    Object("Canvas/Home").SetActive(false);
    Object("Canvas/" + screen).SetActive(true);
    world.Step();
}

GameObject& PvPMenusWorld::Object(const std::string& path) { return test::ObjectAt(world, path); }

std::string PvPMenusWorld::Text(const std::string& path) { return test::TextAt(world, path); }

std::string PvPMenusWorld::Shown(const std::string& root) { return test::ShownChildren(world, root); }

void PvPMenusWorld::PayReward(RewardedVideoType type) {
    // Looks up which screen and handler a reward type belongs to and calls the handler by name, so
    // the test also covers that mapping. A failed ASSERT leaves only this helper: the calling test
    // goes on, and its cash checks then fail too.
    const auto target = VideoRewardTargetOf(type);
    ASSERT_TRUE(target);
    Component* screen = world.FindObjectOfKind(target->kindName);
    ASSERT_NE(screen, nullptr);
    const HandlerInfo* handler = screen->kind().FindHandler(target->handlerName);
    ASSERT_NE(handler, nullptr);
    // The argument is empty, so the amount of 50 comes from the screen's handler and not from
    // here.
    handler->invoke(ToErased(screen), HandlerArgument{});
}

}  // namespace overmatch::test
