/*
 * Runs one shop screen over two character lists, with characterType deciding which list, prices
 * and profile keys an operation uses. The shared state is currentCharacterIndex and cam: Item()
 * pairs the index with the side's size and prices, Preview() pairs the side's figures with the
 * camera, and both are built anew for each use. Opening loads the stored selection and paging goes
 * through Show; both end in CheckForLocks, which redraws the lock state from the profile.
 * Selecting and buying then act on the index that Item() reports.
 */
#include "menus/PvPCharacterSelection.h"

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

void PvPCharacterSelection::Reflect(Reflector<PvPCharacterSelection>& r) {
    using S = PvPCharacterSelection;
    // The index and the camera are registered as Live and not as Field, because the screen sets
    // them while it runs and OnEnable reloads the index from the profile.
    r.Field("characterType", &S::characterType)
        .Field("topBar", &S::topBar)
        .Field("charCamera", &S::charCamera)
        .Field("charCameraIns", &S::charCameraIns)
        .Field("charCameraViewPos", &S::charCameraViewPos)
        .Field("charactersAntiTerrorists", &S::charactersAntiTerrorists)
        .Field("charactersTerrorists", &S::charactersTerrorists)
        .Field("characterPriceText", &S::characterPriceText)
        .Field("lockImageOfChar", &S::lockImageOfChar)
        .Field("selectCharacterButton", &S::selectCharacterButton)
        .Field("purchaseCharacterButton", &S::purchaseCharacterButton)
        .Field("rotHand", &S::rotHand)
        .Field("buttonAudioSource", &S::buttonAudioSource)
        .Field("needCashDialoge", &S::needCashDialoge)
        .Field("infoDialoge", &S::infoDialoge)
        .Live("currentCharacterIndex", &S::currentCharacterIndex)
        .Live("cam", &S::cam)
        .Handler("SetCharacterType", &S::SetCharacterType)
        .Handler("NextCharacter", &S::NextCharacter)
        .Handler("PreviousCharacter", &S::PreviousCharacter)
        .Handler("SelectCharacterByIndex", &S::SelectCharacterByIndex)
        .Handler("CheckForLocks", &S::CheckForLocks)
        .Handler("SelectCharacter", &S::SelectCharacter)
        .Handler("BuyCharacter", &S::BuyCharacter)
        .Handler("GetFreeCoins", &S::GetFreeCoins)
        .Handler("NoPvPCharacterSelectionReward", &S::NoPvPCharacterSelectionReward)
        .Handler("YesPvPCharacterSelectionReward", &S::YesPvPCharacterSelectionReward);
}

const std::vector<Ref<GameObject>>& PvPCharacterSelection::figures() const {
    return anti() ? charactersAntiTerrorists : charactersTerrorists;
}

// Each call makes a new helper for the current side, so the camera reference has to live in this
// component: OnDisable can then destroy a camera that an earlier helper spawned.
CharacterPreview PvPCharacterSelection::Preview() {
    return CharacterPreview(*this, figures(), charCamera, charCameraIns, charCameraViewPos, cam);
}

// Without a catalogue the price pointer stays null, and ShopItem still gets the index and the list
// size. The pointer leads into the catalogue itself, so no price list is copied here. The last
// argument names the screen and side for log lines.
ShopItem PvPCharacterSelection::Item() const {
    const GameData* data = Catalogue(world());
    const std::vector<int>* prices = nullptr;
    if (data) prices = anti() ? &data->characterAntiTerroristPrices : &data->characterTerroristPrices;
    return ShopItem(currentCharacterIndex, figures().size(), prices, world().log(),
                    fmt::format("PvPCharacterSelection '{}' ({})", gameObject().Path(),
                                anti() ? "anti-terrorists" : "terrorists"));
}

void PvPCharacterSelection::OnEnable() {
    // Both lists are hidden, not just the current one, because characterType may have changed
    // since the last opening and Preview() reaches one side only.
    CharacterPreview(*this, charactersAntiTerrorists, charCamera, charCameraIns, charCameraViewPos, cam)
        .HideFigures();
    CharacterPreview(*this, charactersTerrorists, charCamera, charCameraIns, charCameraViewPos, cam)
        .HideFigures();
    if (TopBarScript* bar = topBar.Get()) bar->Initialization();
    const PlayerPrefsManager prefs = Prefs(world());
    // Has to come before Item() and Preview() are used below: the index belongs to the current
    // side's list, and Item() takes it from currentCharacterIndex at the moment of the call.
    currentCharacterIndex = anti() ? prefs.GetCurrentlySelectedAntiTerroristCharacter()
                                   : prefs.GetCurrentlySelectedTerroristCharacter();
    Preview().Show(Item().shown());
    CheckForLocks();
    if (GameObject* hint = rotHand.Get()) hint->SetActive(true);
}

// Hides both sides because SetCharacterType can change the side while the screen is open, after
// which Preview() would reach only the new side's figures. The camera is shared by both sides, so
// one DestroyCamera is enough.
void PvPCharacterSelection::OnDisable() {
    CharacterPreview(*this, charactersAntiTerrorists, charCamera, charCameraIns, charCameraViewPos, cam)
        .HideFigures();
    CharacterPreview(*this, charactersTerrorists, charCamera, charCameraIns, charCameraViewPos, cam)
        .HideFigures();
    Preview().DestroyCamera();
}

// Leaves the index and the figures on show untouched; OnEnable reloads them for the new side.
void PvPCharacterSelection::SetCharacterType(int value) {
    if (value == PlayerPrefsManager::AntiTerroristsSide) characterType = CharacterType::AntiTerrorists;
    if (value == PlayerPrefsManager::TerroristsSide) characterType = CharacterType::Terrorists;
    Prefs(world()).SetCurrentlySelectedCharacterType(value);
}

// The step is worked out from the index on show before Show overwrites it.
void PvPCharacterSelection::NextCharacter() { Show(Item().Stepped(1)); }

void PvPCharacterSelection::PreviousCharacter() { Show(Item().Stepped(-1)); }

void PvPCharacterSelection::SelectCharacterByIndex(int index) { Show(index); }

// The order matters: the old figure is hidden first, then the index moves, and only then is Item()
// built, since an item made earlier would still describe the previous character.
void PvPCharacterSelection::Show(int index) {
    Click();
    const CharacterPreview preview = Preview();
    preview.HideFigures();
    // Stored as given. SelectCharacterByIndex passes its argument straight through, so ShopItem,
    // which also knows the list size, decides through shown() which figure appears.
    currentCharacterIndex = index;
    preview.Show(Item().shown());
    CheckForLocks();
}

// An index means nothing without its side: index 3 reads one unlock flag for the anti-terrorists
// and a different one for the terrorists.
bool PvPCharacterSelection::Owned(int index) const {
    const PlayerPrefsManager prefs = Prefs(world());
    return PlayerPrefsManager::IsOn(anti() ? prefs.GetUnlockAntiTerroristCharacter(index)
                                           : prefs.GetUnlockTerroristCharacter(index));
}

// Reads ownership from the profile on every call, so calling it again after a purchase is enough
// to bring the lock, the buttons and the price up to date.
void PvPCharacterSelection::CheckForLocks() {
    const ShopItem item = Item();
    item.ShowLockState(Owned(item.index()), lockImageOfChar, selectCharacterButton, purchaseCharacterButton,
                       characterPriceText);
}

void PvPCharacterSelection::SelectCharacter() {
    Click();
    const ShopItem item = Item();
    // The range test comes first, so the profile is asked about ownership only for an index inside
    // the list. A refusal returns before anything is written.
    if (!item.inRange() || !Owned(item.index())) {
        world().log().Warning("PvPCharacterSelection '{}': character {} is not owned; the selection stays",
                              gameObject().Path(), item.index());
        return;
    }
    PlayerPrefsManager prefs = Prefs(world());
    // Each side keeps its own selection, so choosing a terrorist leaves the selected
    // anti-terrorist as it was.
    if (anti()) {
        prefs.SetCurrentlySelectedAntiTerroristCharacter(item.index());
    } else {
        prefs.SetCurrentlySelectedTerroristCharacter(item.index());
    }
}

void PvPCharacterSelection::BuyCharacter() {
    Click();
    const ShopItem item = Item();
    // The unlock setter is passed as a member pointer, so Buy can unlock on the right side without
    // knowing that there are two. Ownership is looked up beforehand and handed in with it.
    const ShopItem::Purchase result =
        item.Buy(world(), Owned(item.index()),
                 anti() ? &PlayerPrefsManager::SetUnlockAntiTerroristCharacter
                        : &PlayerPrefsManager::SetUnlockTerroristCharacter,
                 fmt::format("PvPCharacterSelection '{}'", gameObject().Path()));
    // Being short of cash is the one result that ends early, with the dialog and a vibration. Any
    // other result goes on to refresh the lock state and the top bar, even when nothing was
    // bought.
    if (result == ShopItem::Purchase::ShortOfCash) {
        if (GameObject* dialog = needCashDialoge.Get()) dialog->SetActive(true);
        if (anti()) AnalyticsEvents::Report(world(), "CharPvP_Unlock_Failed");
        world().device().Vibrate();
        return;
    }
    CheckForLocks();
    if (TopBarScript* bar = topBar.Get()) bar->Initialization();
    if (result == ShopItem::Purchase::Bought && anti())
        AnalyticsEvents::Report(world(), "CharPvP_Unlock_Success");
}

// Pays nothing itself. An offer that returns false goes straight to the no-video message, while
// the reward is paid in YesPvPCharacterSelectionReward, a handler of its own.
void PvPCharacterSelection::GetFreeCoins() {
    if (!OfferRewardedVideo(world(), RewardedVideoType::ForPvPCharacterSelection))
        NoPvPCharacterSelectionReward();
}

void PvPCharacterSelection::NoPvPCharacterSelectionReward() {
    ShowScreenMessage(*this, infoDialoge, "No video found! Try again later.");
}

void PvPCharacterSelection::YesPvPCharacterSelectionReward() { PayFreeCoins(*this, infoDialoge, topBar); }

void PvPCharacterSelection::Click() {
    if (AudioSource* click = buttonAudioSource.Get()) click->Play();
}

}  // namespace overmatch
