/*
 * Runs the campaign character shop around one running index, currentCharacterIndex: paging changes
 * it and shows that figure, while selecting and buying act on whichever character it names.
 * Actions build short-lived helpers from the screen's fields, a CharacterPreview for the figures
 * and camera and a ShopItem for price, stepping and purchase. Ownership and selection live in the
 * profile, not here, so the lock state is read again from there after paging or a purchase. When
 * cash is short a dialog opens, from which a rewarded video can be offered.
 */
#include "menus/CharacterSelection.h"

#include "ads/Adverts.h"
#include "ads/AnalyticsEvents.h"
#include "campaign/InfoDialoge.h"
#include "menus/CharacterPreview.h"
#include "menus/FreeCoins.h"
#include "menus/ShopItem.h"
#include "menus/TopBarScript.h"
#include "platform/engine/core/DeviceServices.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Image.h"
#include "profile/CatalogueServices.h"
#include "profile/ProfileServices.h"

#include <fmt/format.h>

namespace overmatch {

// charSelectionScreen is listed as a field, yet Start overwrites it with this object, so an
// authored value lasts only until then.
void CharacterSelection::Reflect(Reflector<CharacterSelection>& r) {
    r.Field("topBar", &CharacterSelection::topBar)
        .Field("charCamera", &CharacterSelection::charCamera)
        .Field("charCameraIns", &CharacterSelection::charCameraIns)
        .Field("charCameraViewPos", &CharacterSelection::charCameraViewPos)
        .Field("characters", &CharacterSelection::characters)
        .Field("characterPriceText", &CharacterSelection::characterPriceText)
        .Field("lockImageOfChar", &CharacterSelection::lockImageOfChar)
        .Field("selectCharacterButton", &CharacterSelection::selectCharacterButton)
        .Field("purchaseCharacterButton", &CharacterSelection::purchaseCharacterButton)
        .Field("rotHand", &CharacterSelection::rotHand)
        .Field("buttonAudioSource", &CharacterSelection::buttonAudioSource)
        .Field("needCashDialoge", &CharacterSelection::needCashDialoge)
        .Field("infoDialoge", &CharacterSelection::infoDialoge)
        .Field("previousScreen", &CharacterSelection::previousScreen)
        .Field("charSelectionScreen", &CharacterSelection::charSelectionScreen)
        .Live("currentCharacterIndex", &CharacterSelection::currentCharacterIndex)
        .Live("cam", &CharacterSelection::cam)
        .Handler("NextCharacter", &CharacterSelection::NextCharacter)
        .Handler("PreviousCharacter", &CharacterSelection::PreviousCharacter)
        .Handler("SelectCharacterByIndex", &CharacterSelection::SelectCharacterByIndex)
        .Handler("SelectCharacter", &CharacterSelection::SelectCharacter)
        .Handler("BuyCharacter", &CharacterSelection::BuyCharacter)
        .Handler("GetFreeCoins", &CharacterSelection::GetFreeCoins)
        .Handler("NoCharacterSelectionReward", &CharacterSelection::NoCharacterSelectionReward)
        .Handler("YesCharacterSelectionReward", &CharacterSelection::YesCharacterSelectionReward)
        .Handler("TakeMyReference", &CharacterSelection::TakeMyReference)
        .Handler("GoToPreviousScreen", &CharacterSelection::GoToPreviousScreen);
}

// The helper keeps references to these fields, not copies, so it must not outlive the screen. cam
// goes in as a writable reference, which lets the helper keep this screen's camera field up to
// date.
CharacterPreview CharacterSelection::Preview() {
    return CharacterPreview(*this, characters, charCamera, charCameraIns, charCameraViewPos, cam);
}

// Reads currentCharacterIndex at the moment of the call, so the index has to be set first. The
// item count is the number of figures, not of prices, and the price list is null when there is no
// catalogue.
ShopItem CharacterSelection::Item() const {
    const GameData* data = Catalogue(world());
    return ShopItem(currentCharacterIndex, characters.size(),
                    data ? &data->characterAntiTerroristPrices : nullptr, world().log(),
                    fmt::format("CharacterSelection '{}'", gameObject().Path()));
}

void CharacterSelection::Start() { charSelectionScreen = gameObject(); }

// Starts from the profile's selected character, not from the one last paged to. The index is
// stored before Item() is called because Item() reads it. Unlike Show, this plays no click.
void CharacterSelection::OnEnable() {
    const CharacterPreview preview = Preview();
    preview.HideFigures();
    currentCharacterIndex = Prefs(world()).GetCurrentlySelectedAntiTerroristCharacter();
    const ShopItem item = Item();
    preview.Show(item.shown());
    if (TopBarScript* bar = topBar.Get()) bar->Initialization();
    UpdateLockState(item);
    if (GameObject* hint = rotHand.Get()) hint->SetActive(true);
}

void CharacterSelection::OnDisable() {
    const CharacterPreview preview = Preview();
    preview.HideFigures();
    preview.DestroyCamera();
}

// The step is worked out from the character still on show, before Show moves the index.
void CharacterSelection::NextCharacter() { Show(Item().Stepped(1)); }

void CharacterSelection::PreviousCharacter() { Show(Item().Stepped(-1)); }

void CharacterSelection::SelectCharacterByIndex(int index) { Show(index); }

// Hiding every figure first keeps the previous one from standing beside the new one. The index is
// stored unchecked: with 5 figures, an index of 7 leaves none on show and stays in
// currentCharacterIndex, which is why SelectCharacter tests the range again.
void CharacterSelection::Show(int index) {
    Click();
    const CharacterPreview preview = Preview();
    preview.HideFigures();
    currentCharacterIndex = index;
    const ShopItem item = Item();
    preview.Show(item.shown());
    UpdateLockState(item);
}

bool CharacterSelection::Owned(int index) const {
    return PlayerPrefsManager::IsOn(Prefs(world()).GetUnlockAntiTerroristCharacter(index));
}

// Ownership is looked up at the time of the call, so an item built before a purchase still shows
// the state after it.
void CharacterSelection::UpdateLockState(const ShopItem& item) const {
    item.ShowLockState(Owned(item.index()), lockImageOfChar, selectCharacterButton, purchaseCharacterButton,
                       characterPriceText);
}

void CharacterSelection::SelectCharacter() {
    Click();
    const ShopItem item = Item();
    // The range test comes first, so the profile is not asked about an index outside the list.
    if (!item.inRange() || !Owned(item.index())) {
        world().log().Warning("CharacterSelection '{}': character {} is not owned; the selection stays",
                              gameObject().Path(), item.index());
        return;
    }
    Prefs(world()).SetCurrentlySelectedAntiTerroristCharacter(item.index());
}

void CharacterSelection::BuyCharacter() {
    Click();
    const ShopItem item = Item();
    const ShopItem::Purchase result =
        item.Buy(world(), Owned(item.index()), &PlayerPrefsManager::SetUnlockAntiTerroristCharacter,
                 fmt::format("CharacterSelection '{}'", gameObject().Path()));
    // Only this result opens the dialog, reports a failure and vibrates. Every other result goes
    // on to refresh the lock state and top bar, but success is reported for Bought alone.
    if (result == ShopItem::Purchase::ShortOfCash) {
        if (GameObject* dialog = needCashDialoge.Get()) dialog->SetActive(true);
        AnalyticsEvents::Report(world(), "CharCampaign_Unlock_Failed");
        world().device().Vibrate();
        return;
    }
    UpdateLockState(item);
    if (TopBarScript* bar = topBar.Get()) bar->Initialization();
    if (result == ShopItem::Purchase::Bought) AnalyticsEvents::Report(world(), "CharCampaign_Unlock_Success");
}

void CharacterSelection::GetFreeCoins() {
    // A false return runs the no-video path at once. On true nothing more happens here, and paying
    // is left to YesCharacterSelectionReward.
    if (!OfferRewardedVideo(world(), RewardedVideoType::ForCharacterSelection)) NoCharacterSelectionReward();
}

void CharacterSelection::NoCharacterSelectionReward() {
    if (GameObject* dialog = needCashDialoge.Get()) dialog->SetActive(false);
    ShowScreenMessage(*this, infoDialoge, "No video found! Try again later.");
}

void CharacterSelection::YesCharacterSelectionReward() {
    if (GameObject* dialog = needCashDialoge.Get()) dialog->SetActive(false);
    PayFreeCoins(*this, infoDialoge, topBar);
}

void CharacterSelection::GoToPreviousScreen() {
    GameObject* previous = previousScreen.Get();
    // Tested before anything is hidden; otherwise this screen would close with no other to take
    // its place.
    if (!previous) {
        world().log().Warning("CharacterSelection '{}': no previous screen to return to; the shop stays",
                              gameObject().Path());
        return;
    }
    GameObject* root = charSelectionScreen.Get();
    (root ? *root : gameObject()).SetActive(false);
    previous->SetActive(true);
}

void CharacterSelection::Click() {
    if (AudioSource* click = buttonAudioSource.Get()) click->Play();
}

}  // namespace overmatch
