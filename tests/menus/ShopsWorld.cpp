/*
 * Builds the world that the shop tests run in and gives them shortcuts for loading it, opening a
 * shop and reading the result. The constructor puts the in-memory store, sink, device and
 * catalogue into the world, then registers the camera template and BuildShops as the source of the
 * scene "Menus". The objects come into being when Load asks for that scene, so a test constructs
 * the world, calls Load, and then opens a shop. Later lookups go by object path, which ties the
 * names given in BuildShops to the paths used by the accessors and the tests.
 */
#include "menus/ShopsWorld.h"

#include "ads/AnalyticsEvents.h"
#include "campaign/InfoDialoge.h"
#include "menus/MenuLookups.h"
#include "menus/TopBarScript.h"
#include "platform/effects/OrbitCamera.h"
#include "platform/engine/content/FunctionSceneSource.h"
#include "platform/engine/media/AudioRecord.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Slider.h"
#include "platform/engine/widgets/Text.h"
#include "platform/services/AnalyticsServices.h"
#include "profile/CatalogueServices.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace overmatch::test {

namespace {

// The parts both shops share, wired into either's fields.
template <typename Shop>
void ShopParts(World& w, GameObject& screen, Shop& shop, Ref<overmatch::Text>& price, AudioSource& click,
               InfoDialoge& info) {
    // Both shops use the same field names for these parts, so one template serves them. The price
    // text is the exception: its field is named differently in each shop, and the caller passes
    // that field by reference to be filled here.
    GameObject& bar = w.CreateDetached("TopBar", &screen);
    auto& topBar = bar.AddComponent<TopBarScript>();
    topBar.cashText = &AddText(w, "Cash", bar);
    shop.topBar = topBar;
    // This text is also named Cash, like the one in the top bar. Only the parent in the path,
    // Price/Cash or TopBar/Cash, tells them apart.
    price = &AddText(w, "Cash", w.CreateDetached("Price", &screen));
    shop.lockImageOfChar = w.CreateDetached("Lock", &screen);
    shop.selectCharacterButton = AddButton(w, "Select", screen);
    shop.purchaseCharacterButton = AddButton(w, "Buy", screen);
    GameObject& hint = w.CreateDetached("RotHand", &screen);
    hint.SetActive(false);
    shop.rotHand = hint;
    GameObject& needCash = w.CreateDetached("NeedCash", &screen);
    needCash.SetActive(false);
    shop.needCashDialoge = needCash;
    shop.buttonAudioSource = click;
    shop.infoDialoge = info;
}

// Creates everything detached and wires it before the scene takes it over, so components find
// their fields filled when they first become active. The order follows from the wiring: the click
// source, figures, pose and dialog must exist before the shops that refer to them.
std::vector<GameObject*> BuildShops(World& w) {
    GameObject& analytics = w.CreateDetached("Analytics");
    analytics.AddComponent<AnalyticsEvents>();
    GameObject& clickObject = w.CreateDetached("Click");
    auto& click = clickObject.AddComponent<AudioSource>();
    // Keeps loading the scene from playing the click, which would otherwise add to what Clicks
    // counts.
    click.playOnAwake = false;

    GameObject& figures = w.CreateDetached("Figures");
    std::vector<Ref<GameObject>> soldiers;
    for (int i = 0; i < 3; ++i)
        soldiers.emplace_back(w.CreateDetached("Soldier_" + std::to_string(i), &figures));
    GameObject& gunModels = w.CreateDetached("Guns");
    std::vector<Ref<GameObject>> guns;
    // Twelve models to match the twelve gun prices in the constructor; the index in the name is
    // also the index of the price.
    for (int i = 0; i < 12; ++i) guns.emplace_back(w.CreateDetached("Gun_" + std::to_string(i), &gunModels));
    GameObject& pose = w.CreateDetached("CameraPose");
    pose.transform().SetLocalPosition({0, 1.5f, -4});
    GameObject& viewPos = w.CreateDetached("ViewPos");

    GameObject& canvas = w.CreateDetached("Canvas");
    GameObject& home = w.CreateDetached("Home", &canvas);
    AddButton(w, "Play", home);
    AddButton(w, "Meter", home).GetComponent<Button>()->interactable = false;
    GameObject& characterScreen = w.CreateDetached("Characters", &canvas);
    // Made inactive before the shop component is added, so the shop starts only when a test opens
    // its screen.
    characterScreen.SetActive(false);
    GameObject& gunScreen = w.CreateDetached("Shop", &canvas);
    gunScreen.SetActive(false);
    GameObject& dialog = w.CreateDetached("Dialog", &canvas);
    auto& info = dialog.AddComponent<InfoDialoge>();
    GameObject& panel = w.CreateDetached("Panel", &dialog);
    // Only the panel is hidden. The Dialog object holding the InfoDialoge stays active, so the
    // component is live before any message is shown.
    panel.SetActive(false);
    info.infoDialogeMenu = panel;
    info.infoText = &AddText(w, "Text", panel);

    auto& characters = characterScreen.AddComponent<CharacterSelection>();
    ShopParts(w, characterScreen, characters, characters.characterPriceText, click, info);
    characters.characters = soldiers;
    characters.charCamera = TemplateRef("PreviewCamera");
    characters.charCameraIns = pose;
    characters.charCameraViewPos = viewPos;

    auto& gear = gunScreen.AddComponent<GearSelection>();
    ShopParts(w, gunScreen, gear, gear.gunPriceText, click, info);
    gear.guns = guns;
    gear.gunCamera = TemplateRef("PreviewCamera");
    gear.gunCameraIns = pose;
    gear.gunCameraViewPos = viewPos;
    // Builds one row, such as Ammo with Ammo/Value and Ammo/Bar, and fills the two fields passed
    // by reference. All three rows reuse the child names, so the row name has to differ.
    const auto stat = [&](const char* name, Ref<overmatch::Text>& value, Ref<Slider>& bar) {
        GameObject& row = w.CreateDetached(name, &gunScreen);
        value = &AddText(w, "Value", row);
        bar = &w.CreateDetached("Bar", &row).AddComponent<Slider>();
    };
    stat("Ammo", gear.ammoTxt, gear.ammoSlider);
    stat("Recoil", gear.recoilTxt, gear.recoilSlider);
    stat("Damage", gear.damageTxt, gear.damageSlider);
    gear.selectedgun = "selected";
    gear.unselectedgun = "plain";
    GameObject& tabs = w.CreateDetached("Tabs", &gunScreen);
    // The bound is inclusive because kLastTab is an index, not a count. Backgrounds are appended
    // in tab order, so gunBG[i] belongs to Tab_i.
    for (int i = 0; i <= GearSelection::kLastTab; ++i) {
        GameObject& tab = AddButton(w, "Tab_" + std::to_string(i), tabs);
        gear.gunBG.emplace_back(tab.AddComponent<Image>());
    }
    // Lists the root objects only; screens, figures and guns come along as children of these. A
    // new root has to be added here to become part of the scene.
    return {&analytics, &clickObject, &figures, &gunModels, &pose, &viewPos, &canvas};
}

}  // namespace

ShopsWorld::ShopsWorld() {
    world.State<ProfileServices>().store = store;
    world.State<AnalyticsServices>().sink = events;
    auto recording = std::make_unique<RecordingDevice>("com.test.game");
    // The raw pointer is taken before ownership moves into the world. It stays usable for as long
    // as the world keeps this device.
    device = recording.get();
    world.SetDevice(std::move(recording));
    auto data = std::make_shared<GameData>();
    data->characterAntiTerroristPrices = {0, 200, 500};
    // Gun 0 is free, gun 1 costs 100 and gun 11 costs 1100. The starting cash of 100 therefore
    // covers gun 1 exactly, but not the 200 of character 1.
    for (int i = 0; i < 12; ++i) data->gunPrice.push_back(100 * i);
    world.State<CatalogueServices>().gameData = data;

    GameObject& camera = world.CreateDetached("PreviewCamera");
    camera.AddComponent<Camera>();
    camera.AddComponent<OrbitCamera>();
    // The shops refer to this camera by the name "PreviewCamera" through TemplateRef, so it is
    // registered with the world and is not among the scene's roots.
    world.AddTemplate(camera);

    auto source = std::make_shared<FunctionSceneSource>();
    source->Add("Menus", BuildShops);
    world.scenes().SetSource(source);
    world.scenes().SetBuildList({"Menus"});
    // As the first run leaves the profile.
    prefs().SetCash(100);
    prefs().SetUnlockAntiTerroristCharacter(0, 3);
    prefs().SetCurrentlySelectedAntiTerroristCharacter(0);
    prefs().SetUnlockGun(0, 3);
    prefs().SetCurrentlySelectedGun(0);
}

void ShopsWorld::Load() {
    // A failed load is recorded as a test failure but does not stop the test, so later errors
    // about lookups may only be its consequence.
    EXPECT_TRUE(world.scenes().LoadNow("Menus"));
    world.Step();
}

// The shop is fetched and given the home screen while its own screen is still inactive, so it
// already has that reference when activation starts it. The frame that follows lets it finish
// setting up before the test looks.
CharacterSelection& ShopsWorld::OpenCharacters() {
    CharacterSelection& shop = characters();
    shop.TakeMyReference(&Object("Canvas/Home"));
    Object("Canvas/Home").SetActive(false);
    Object("Canvas/Characters").SetActive(true);
    world.Step();
    return shop;
}

GearSelection& ShopsWorld::OpenGuns() {
    GearSelection& shop = guns();
    // Open receives the home screen and does the switch itself, so unlike OpenCharacters nothing
    // is activated by hand here.
    shop.Open(&Object("Canvas/Home"));
    world.Step();
    return shop;
}

GameObject& ShopsWorld::Object(const std::string& path) { return test::ObjectAt(world, path); }

std::string ShopsWorld::Text(const std::string& path) { return test::TextAt(world, path); }

std::string ShopsWorld::Shown(const std::string& root) { return test::ShownChildren(world, root); }

// Counts plays from the whole record, audible or not, and leaves the record as it is. A second
// call includes the plays of the first, so tests of a single action compare the counts before and
// after it.
std::size_t ShopsWorld::Clicks() {
    const auto& entries = world.State<AudioRecord>().entries;
    return static_cast<std::size_t>(std::count_if(
        entries.begin(), entries.end(),
        [](const AudioRecord::Entry& e) { return e.source == "Click" && e.action == AudioAction::Play; }));
}

}  // namespace overmatch::test
