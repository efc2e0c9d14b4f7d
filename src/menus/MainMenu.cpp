/*
 * Drives the home screen and the ways out of it. Enabling it first decides, from a profile flag,
 * whether to stay or hand over to the level selection, and then prepares the character preview,
 * the top bar, the name dialog and the settings in either case. The button handlers are
 * independent of each other: they pass the work to the gun shop, the advert, store and device
 * services, or the scene loading routine. The profile is the state shared with the other screens,
 * while the preview camera is kept in this component between opening and leaving.
 */
#include "menus/MainMenu.h"

#include "ads/Adverts.h"
#include "ads/AnalyticsEvents.h"
#include "campaign/InfoDialoge.h"
#include "campaign/SceneLoadingRoutine.h"
#include "menus/CharacterPreview.h"
#include "menus/FreeCoins.h"
#include "menus/GearSelection.h"
#include "menus/Settings.h"
#include "menus/TopBarScript.h"
#include "platform/engine/core/DeviceServices.h"
#include "platform/engine/core/World.h"
#include "profile/ProfileServices.h"
#include "profile/StorePages.h"

namespace overmatch {

namespace {
// Two of the profile's flags, as this screen reads them.
constexpr int kShowLevelSelection = PlayerPrefsManager::FlagOn;
constexpr int kNameIsSet = PlayerPrefsManager::FlagOn;
}  // namespace

void MainMenu::Reflect(Reflector<MainMenu>& r) {
    r.Field("buttonAudioSource", &MainMenu::buttonAudioSource)
        .Field("mainMenuScreen", &MainMenu::mainMenuScreen)
        .Field("levelSelection", &MainMenu::levelSelection)
        .Field("gearSelection", &MainMenu::gearSelection)
        .Field("topBar", &MainMenu::topBar)
        .Field("settings", &MainMenu::settings)
        .Field("nameDialouge", &MainMenu::nameDialouge)
        .Field("exitButton", &MainMenu::exitButton)
        .Field("PvPSceneName", &MainMenu::PvPSceneName)
        .Field("infoDialoge", &MainMenu::infoDialoge)
        .Field("characters", &MainMenu::characters)
        .Field("charCamera", &MainMenu::charCamera)
        .Field("charCameraIns", &MainMenu::charCameraIns)
        .Field("charCameraViewPos", &MainMenu::charCameraViewPos)
        .Field("cam", &MainMenu::cam)
        .Field("currentCharacterIndex", &MainMenu::currentCharacterIndex)
        .Field("Loading", &MainMenu::Loading)
        .Field("loadingRadial", &MainMenu::loadingRadial)
        .Field("loadingText", &MainMenu::loadingText)
        .Handler("OnDisableCustom", &MainMenu::OnDisableCustom)
        .Handler("CharacterSelection", &MainMenu::CharacterSelection)
        .Handler("GetFreeCoins", &MainMenu::GetFreeCoins)
        .Handler("NoMainMenuReward", &MainMenu::NoMainMenuReward)
        .Handler("YesMainMenuReward", &MainMenu::YesMainMenuReward)
        .Handler("Exit", &MainMenu::Exit)
        .Handler("RateUs", &MainMenu::RateUs)
        .Handler("Promotion", &MainMenu::Promotion)
        .Handler("MoreGames", &MainMenu::MoreGames)
        .Handler("OpenSocialPage", &MainMenu::OpenSocialPage)
        .Handler("ToggleObject", &MainMenu::ToggleObject)
        .Handler("OpenURL", &MainMenu::OpenURL)
        .Handler("LoadPvPMode", &MainMenu::LoadPvPMode);
}

// Runs after the first OnEnable, which therefore relies on the fallback in screen(). Any object
// content put in the field is replaced.
void MainMenu::Start() { mainMenuScreen = gameObject(); }

GameObject& MainMenu::screen() const {
    GameObject* root = mainMenuScreen.Get();
    return root ? *root : gameObject();
}

CharacterPreview MainMenu::Preview() {
    return CharacterPreview(*this, characters, charCamera, charCameraIns, charCameraViewPos, cam);
}

void MainMenu::OnEnable() {
    PlayerPrefsManager prefs = Prefs(world());
    // The flag is cleared before any screen is switched, so the next opening of the menu shows the
    // home screen again unless a level sets it anew.
    if (prefs.GetShowLevelsOrHomePref() == kShowLevelSelection) {
        // Back from a level that asked for the levels: jump there once, and only once.
        prefs.SetShowLevelsOrHomePref(0);
        // Home screen and gun shop are switched off before the levels are switched on, so the
        // screens do not overlap.
        screen().SetActive(false);
        if (GearSelection* shop = gearSelection.Get()) shop->screenRoot().SetActive(false);
        if (GameObject* levels = levelSelection.Get()) levels->SetActive(true);
    } else {
        // Written only when the home screen stays. LevelSelect stores story one's map when it
        // opens, and clearing the map after the jump could undo that.
        prefs.SetSMap(PlayerPrefsManager::NoStoryMap);
    }
    // The rest still runs when the jump above hid this screen: it is ready for the way back.
    const CharacterPreview preview = Preview();
    preview.HideFigures();
    currentCharacterIndex = Prefs(world()).GetCurrentlySelectedAntiTerroristCharacter();
    preview.Show(currentCharacterIndex);
    // Each opening puts the profile back in campaign mode, whichever mode was stored before.
    Prefs(world()).SetMode(PlayerPrefsManager::CampaignMode);
    if (TopBarScript* bar = topBar.Get()) bar->Initialization();
    // Any value but the set flag opens the dialog. NameManager::SetName stores that flag once a
    // name is accepted, so the dialog stays away from then on.
    if (Prefs(world()).GetIsPlayerNameSet() != kNameIsSet) {
        if (GameObject* dialog = nameDialouge.Get()) dialog->SetActive(true);
    }
    if (GameObject* exit = exitButton.Get()) exit->SetActive(true);
    if (Settings* panel = settings.Get()) panel->Initialization();
    AnalyticsEvents::Report(world(), "Game_Start");
}

// currentCharacterIndex needs no reset, because OnEnable reads it afresh from the profile.
void MainMenu::OnDisableCustom() {
    const CharacterPreview preview = Preview();
    preview.HideFigures();
    preview.DestroyCamera();
}

void MainMenu::CharacterSelection() {
    if (GearSelection* shop = gearSelection.Get()) {
        shop->Open(&screen());
    } else {
        world().log().Error("MainMenu '{}': no gear selection to open", gameObject().Path());
    }
}

void MainMenu::GetFreeCoins() {
    Click();
    // False means no video could be offered, and the player is told at once. The reward itself is
    // paid only through YesMainMenuReward.
    if (!OfferRewardedVideo(world(), RewardedVideoType::ForCashMainMenu)) NoMainMenuReward();
}

void MainMenu::NoMainMenuReward() {
    ShowScreenMessage(*this, infoDialoge, "No video found! Try again later.");
}

void MainMenu::YesMainMenuReward() { PayFreeCoins(*this, infoDialoge, topBar); }

void MainMenu::Exit() {
    Click();
    world().device().Quit();
}

void MainMenu::RateUs() {
    Click();
    AnalyticsEvents::Report(world(), "Rate_Us_Menu");
    // The running application's own identifier is used here, while Promotion opens the same kind
    // of page for the package its control names.
    OpenAppDetailsPage(world(), world().device().applicationIdentifier());
}

void MainMenu::Promotion(const std::string& packageIdentifier) {
    Click();
    OpenAppDetailsPage(world(), packageIdentifier);
}

void MainMenu::MoreGames() {
    Click();
    AnalyticsEvents::Report(world(), "More_Games_Button");
    OpenDeveloperPage(world());
}

void MainMenu::OpenSocialPage() {
    Click();
    AnalyticsEvents::Report(world(), "Social_Button");
    // The qualification is needed: inside the class the plain name finds this member, which takes
    // no argument and hides the free function.
    overmatch::OpenSocialPage(world());
}

void MainMenu::ToggleObject(GameObject* object) {
    Click();
    if (object) {
        // The new state comes from the object's present one, so a single control can both open and
        // close a panel.
        object->SetActive(!object->activeSelf());
    } else {
        world().log().Warning("MainMenu '{}': ToggleObject without an object", gameObject().Path());
    }
}

void MainMenu::OpenURL(const std::string& address) {
    Click();
    // A refusal by the device is only logged; the player stays on this screen.
    if (!world().device().OpenURL(address)) world().log().Warning("the device did not open {}", address);
}

void MainMenu::LoadPvPMode() {
    // PvPSceneName can be set by content, so the target may differ from the default given in the
    // class.
    StartCoroutine(
        SceneLoadingRoutine::Start(world(), PvPSceneName, {Loading, loadingRadial, loadingText}, ao));
}

void MainMenu::Click() {
    // The click sound is optional: without an audio source the handlers do their work silently.
    if (AudioSource* click = buttonAudioSource.Get()) click->Play();
}

}  // namespace overmatch
