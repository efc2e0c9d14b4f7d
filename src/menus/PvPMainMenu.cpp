/*
 * Builds the team battle home screen from the profile on each enable and takes the character
 * preview down on disable. The stored side sets characterType, which in turn picks the figure list
 * and the stored index that Preview() shows; cam carries the preview camera from one helper to the
 * next. The remaining handlers serve the buttons, and the way back to the campaign runs as a
 * coroutine on this component.
 */
#include "menus/PvPMainMenu.h"

#include "ads/Adverts.h"
#include "ads/AnalyticsEvents.h"
#include "campaign/InfoDialoge.h"
#include "campaign/SceneLoadingRoutine.h"
#include "menus/CharacterPreview.h"
#include "menus/FreeCoins.h"
#include "menus/Settings.h"
#include "menus/TopBarScript.h"
#include "platform/engine/core/DeviceServices.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Image.h"
#include "profile/ProfileServices.h"
#include "profile/StorePages.h"

namespace overmatch {

void PvPMainMenu::Reflect(Reflector<PvPMainMenu>& r) {
    using M = PvPMainMenu;
    r.Field("characterType", &M::characterType)
        .Field("buttonAudioSource", &M::buttonAudioSource)
        .Field("mainMenuScreen", &M::mainMenuScreen)
        .Field("topBar", &M::topBar)
        .Field("settings", &M::settings)
        .Field("charCamera", &M::charCamera)
        .Field("charCameraIns", &M::charCameraIns)
        .Field("charCameraViewPos", &M::charCameraViewPos)
        .Field("charactersAntiTerrorists", &M::charactersAntiTerrorists)
        .Field("charactersTerrorists", &M::charactersTerrorists)
        .Field("campaignSceneName", &M::campaignSceneName)
        .Field("infoDialoge", &M::infoDialoge)
        .Field("Loading", &M::Loading)
        .Field("loadingRadial", &M::loadingRadial)
        .Field("loadingText", &M::loadingText)
        .Live("currentCharacterIndex", &M::currentCharacterIndex)
        .Live("cam", &M::cam)
        .Handler("GetFreeCoins", &M::GetFreeCoins)
        .Handler("NoPvPMainMenuReward", &M::NoPvPMainMenuReward)
        .Handler("YesPvPMainMenuReward", &M::YesPvPMainMenuReward)
        .Handler("BackToCampaign", &M::BackToCampaign)
        .Handler("OpenURL", &M::OpenURL)
        .Handler("RateUs", &M::RateUs);
}

CharacterPreview PvPMainMenu::Preview() {
    return CharacterPreview(*this, anti() ? charactersAntiTerrorists : charactersTerrorists, charCamera,
                            charCameraIns, charCameraViewPos, cam);
}

// Clears both lists, since the side in the profile may differ from the one shown at the last
// opening and Preview() covers only the current side.
void PvPMainMenu::HideAllFigures() {
    CharacterPreview(*this, charactersAntiTerrorists, charCamera, charCameraIns, charCameraViewPos, cam)
        .HideFigures();
    CharacterPreview(*this, charactersTerrorists, charCamera, charCameraIns, charCameraViewPos, cam)
        .HideFigures();
}

void PvPMainMenu::OnEnable() {
    PlayerPrefsManager prefs = Prefs(world());
    prefs.SetMode(PlayerPrefsManager::TeamBattleMode);
    if (TopBarScript* bar = topBar.Get()) bar->Initialization();
    const int side = prefs.GetCurrentlySelectedCharacterType();
    // A stored value that matches neither side leaves characterType as it was, either authored or
    // set by an earlier opening.
    if (side == PlayerPrefsManager::AntiTerroristsSide) characterType = CharacterType::AntiTerrorists;
    if (side == PlayerPrefsManager::TerroristsSide) characterType = CharacterType::Terrorists;
    HideAllFigures();
    // Needs the side settled above: for the terrorists, the index comes from their own selection
    // and counts within charactersTerrorists.
    currentCharacterIndex = anti() ? prefs.GetCurrentlySelectedAntiTerroristCharacter()
                                   : prefs.GetCurrentlySelectedTerroristCharacter();
    Preview().Show(currentCharacterIndex);
    // The panel's own OnEnable does the same work, but calling it here makes the toggles and the
    // sound follow the profile before the player opens the settings.
    if (Settings* panel = settings.Get()) panel->Initialization();
}

void PvPMainMenu::Start() {
    // The time scale belongs to the world and not to this screen, so a slowed or stopped value set
    // earlier would otherwise carry on into the menu.
    world().SetTimeScale(1.0f);
    // Replaces whatever the scene set in this field with the controller's own object.
    mainMenuScreen = gameObject();
    AnalyticsEvents::Report(world(), "PvP_Menu_Stars");
}

// The camera is reached through the current side's helper, but cam is the same for both sides, so
// a change of side does not matter here.
void PvPMainMenu::OnDisable() {
    HideAllFigures();
    Preview().DestroyCamera();
}

void PvPMainMenu::GetFreeCoins() {
    // Only a failed offer is handled here; the payment waits for the separate YesPvPMainMenuReward
    // handler.
    if (!OfferRewardedVideo(world(), RewardedVideoType::ForPvPMainMenu)) NoPvPMainMenuReward();
}

void PvPMainMenu::NoPvPMainMenuReward() {
    ShowScreenMessage(*this, infoDialoge, "No video found! Try again later.");
}

void PvPMainMenu::YesPvPMainMenuReward() { PayFreeCoins(*this, infoDialoge, topBar); }

void PvPMainMenu::BackToCampaign() {
    Click();
    // The load's handle is kept in ao, a member, so it outlives this call while the routine drives
    // the loading widgets.
    StartCoroutine(SceneLoadingRoutine::Start(world(), campaignSceneName.value,
                                              {Loading, loadingRadial, loadingText}, ao));
}

void PvPMainMenu::OpenURL(const std::string& address) {
    Click();
    // A refusal by the device is only logged; the player sees no message.
    if (!world().device().OpenURL(address)) world().log().Warning("the device did not open {}", address);
}

// Unlike the button of the rate dialog, this one does not set the rate flag in the profile itself.
void PvPMainMenu::RateUs() {
    Click();
    AnalyticsEvents::Report(world(), "Rate_Us_Menu");
    OpenAppDetailsPage(world(), world().device().applicationIdentifier());
}

void PvPMainMenu::Click() {
    if (AudioSource* click = buttonAudioSource.Get()) click->Play();
}

}  // namespace overmatch
