/*
 * Runs the gun shop around currentGunIndex, the gun on show, which is separate from the gun the
 * player carries: only SelectCharacter writes that one to the profile. Tabs, arrows and the
 * showcase all go through Show, which swaps the model and camera, then redraws statistics and lock
 * state. Buying goes through a ShopItem built for the current gun, and a shortage of cash leads to
 * a dialog and a rewarded video. The showcase is a coroutine that records and disables buttons
 * while it pages, and both its end and the closing of the shop hand them back.
 */
#include "menus/GearSelection.h"

#include "ads/Adverts.h"
#include "ads/AnalyticsEvents.h"
#include "campaign/InfoDialoge.h"
#include "menus/CharacterPreview.h"
#include "menus/FreeCoins.h"
#include "menus/GunStatistics.h"
#include "menus/ShopItem.h"
#include "menus/TopBarScript.h"
#include "platform/engine/core/DeviceServices.h"
#include "platform/engine/core/World.h"
#include "profile/CatalogueServices.h"
#include "profile/ProfileServices.h"

#include <fmt/format.h>

#include <algorithm>

namespace overmatch {

// The showcase flag is private, so it is exposed through a function that reads it rather than as a
// member.
void GearSelection::Reflect(Reflector<GearSelection>& r) {
    r.Field("gunCamera", &GearSelection::gunCamera)
        .Field("gunCameraIns", &GearSelection::gunCameraIns)
        .Field("gunCameraViewPos", &GearSelection::gunCameraViewPos)
        .Field("ammoBox", &GearSelection::ammoBox)
        .Field("guns", &GearSelection::guns)
        .Field("rotHand", &GearSelection::rotHand)
        .Field("lockImageOfChar", &GearSelection::lockImageOfChar)
        .Field("selectCharacterButton", &GearSelection::selectCharacterButton)
        .Field("purchaseCharacterButton", &GearSelection::purchaseCharacterButton)
        .Field("ammoSlider", &GearSelection::ammoSlider)
        .Field("recoilSlider", &GearSelection::recoilSlider)
        .Field("damageSlider", &GearSelection::damageSlider)
        .Field("ammoTxt", &GearSelection::ammoTxt)
        .Field("recoilTxt", &GearSelection::recoilTxt)
        .Field("damageTxt", &GearSelection::damageTxt)
        .Field("selectedgun", &GearSelection::selectedgun)
        .Field("unselectedgun", &GearSelection::unselectedgun)
        .Field("gunBG", &GearSelection::gunBG)
        .Field("topBar", &GearSelection::topBar)
        .Field("gunPriceText", &GearSelection::gunPriceText)
        .Field("buttonAudioSource", &GearSelection::buttonAudioSource)
        .Field("previousScreen", &GearSelection::previousScreen)
        .Field("gunSelectionScreen", &GearSelection::gunSelectionScreen)
        .Field("needCashDialoge", &GearSelection::needCashDialoge)
        .Field("infoDialoge", &GearSelection::infoDialoge)
        .Live("currentGunIndex", &GearSelection::currentGunIndex)
        .Live("cam", &GearSelection::cam)
        .Live("showcase", [](const GearSelection& g) { return g.showcaseRunning(); })
        .Handler("ChangeImageForSelected", &GearSelection::ChangeImageForSelected)
        .Handler("NextCharacter", &GearSelection::NextCharacter)
        .Handler("PreviousCharacter", &GearSelection::PreviousCharacter)
        .Handler("SelectCharacterByIndex", &GearSelection::SelectCharacterByIndex)
        .Handler("SetWeaponIndex", &GearSelection::SetWeaponIndex)
        .Handler("SelectSkin", &GearSelection::SelectSkin)
        .Handler("SelectCharacter", &GearSelection::SelectCharacter)
        .Handler("BuyCharacter", &GearSelection::BuyCharacter)
        .Handler("GetFreeCoins", &GearSelection::GetFreeCoins)
        .Handler("NoGunSelectionReward", &GearSelection::NoGunSelectionReward)
        .Handler("YesGunSelectionReward", &GearSelection::YesGunSelectionReward)
        .Handler("ForTurorial", &GearSelection::ForTurorial)
        .Handler("TakeMyReference", &GearSelection::TakeMyReference)
        .Handler("GoToPreviousScreen", &GearSelection::GoToPreviousScreen);
}

void GearSelection::Start() { gunSelectionScreen = gameObject(); }

GameObject& GearSelection::screenRoot() const {
    GameObject* root = gunSelectionScreen.Get();
    return root ? *root : gameObject();
}

// The caller is remembered before it closes, so GoToPreviousScreen can bring it back. With a null
// caller nothing is closed, and the back button then only logs a warning.
void GearSelection::Open(GameObject* from) {
    previousScreen = from;
    if (from) from->SetActive(false);
    screenRoot().SetActive(true);
}

// The helper refers to this screen's fields without copying them, so use it within the call that
// made it.
CharacterPreview GearSelection::Preview() {
    return CharacterPreview(*this, guns, gunCamera, gunCameraIns, gunCameraViewPos, cam);
}

// Describes the gun in currentGunIndex at the moment of the call; set the index first. The range
// is that of the guns list, whatever the length of the price list.
ShopItem GearSelection::Item() const {
    const GameData* data = Catalogue(world());
    return ShopItem(currentGunIndex, guns.size(), data ? &data->gunPrice : nullptr, world().log(),
                    fmt::format("GearSelection '{}'", gameObject().Path()));
}

bool GearSelection::Owned(int gun) const {
    return PlayerPrefsManager::IsOn(Prefs(world()).GetUnlockGun(gun));
}

// The profile's gun is set up first, but the closing call to tab 0 then pages to gun 0, with its
// click, statistics and lock state. So the shop opens on gun 0, while the gun saved in the profile
// stays as it was.
void GearSelection::OnEnable() {
    const CharacterPreview preview = Preview();
    preview.HideFigures();
    currentGunIndex = Prefs(world()).GetCurrentlySelectedGun();
    SetCharacterStats(currentGunIndex);
    const ShopItem item = Item();
    preview.Show(item.shown());
    if (TopBarScript* bar = topBar.Get()) bar->Initialization();
    UpdateLockState(item);
    if (GameObject* hint = rotHand.Get()) hint->SetActive(true);
    ChangeImageForSelected(0);
}

void GearSelection::OnDisable() {
    const CharacterPreview preview = Preview();
    preview.HideFigures();
    if (GameObject* box = ammoBox.Get()) box->SetActive(false);
    preview.DestroyCamera();
    // A showcase cut short by the shop closing gives the buttons back all the same.
    ReleaseButtons();
}

// The tab number doubles as the gun index. This is the only path that moves the highlight: the
// arrows, SelectCharacterByIndex and the showcase change the gun and leave the tabs alone.
void GearSelection::ChangeImageForSelected(int tab) {
    Show(tab);
    HighlightTab(tab);
}

void GearSelection::NextCharacter() { Show(Item().Stepped(1)); }

void GearSelection::PreviousCharacter() { Show(Item().Stepped(-1)); }

void GearSelection::SelectCharacterByIndex(int gun) { Show(gun); }

// Item() reads currentGunIndex, so it is built after the assignment; built earlier, it would price
// and unlock the previous gun.
void GearSelection::Show(int gun) {
    Click();
    const CharacterPreview preview = Preview();
    preview.HideFigures();
    currentGunIndex = gun;
    const ShopItem item = Item();
    preview.Show(item.shown());
    SetCharacterStats(currentGunIndex);
    UpdateLockState(item);
}

// Redraws the texts, bars and lock state for the current gun without touching the model or camera.
void GearSelection::SetWeaponIndex() {
    SetCharacterStats(currentGunIndex);
    UpdateLockState(Item());
}

// The argument is ignored: the current gun is shown again under a fresh camera, with no click and
// no change to statistics or lock state.
void GearSelection::SelectSkin(int) {
    const CharacterPreview preview = Preview();
    preview.HideFigures();
    preview.Show(Item().shown());
}

void GearSelection::SetCharacterStats(int gun) const {
    const GunStatistics* stats = GunStatistics::Of(gun);
    // A gun without statistics leaves the texts and bars as they were.
    if (!stats) return;
    if (Text* t = ammoTxt.Get()) t->text = std::string(stats->ammo);
    if (Text* t = recoilTxt.Get()) t->text = std::string(stats->recoil);
    if (Text* t = damageTxt.Get()) t->text = std::string(stats->damage);
    if (Slider* s = ammoSlider.Get()) s->SetValue(stats->ammoBar);
    if (Slider* s = recoilSlider.Get()) s->SetValue(stats->recoilBar);
    if (Slider* s = damageSlider.Get()) s->SetValue(stats->damageBar);
}

void GearSelection::UpdateLockState(const ShopItem& item) const {
    item.ShowLockState(Owned(item.index()), lockImageOfChar, selectCharacterButton, purchaseCharacterButton,
                       gunPriceText);
}

// Tabs 0 to 7 map to themselves and anything else to 8, so tab 3 lights background 3, while 12 and
// -1 both light 8. If that background is missing from the list, the warning is logged and the loop
// gives all the others the unselected sprite.
void GearSelection::HighlightTab(int tab) const {
    const int highlighted = tab >= 0 && tab < kLastTab ? tab : kLastTab;
    if (static_cast<std::size_t>(highlighted) >= gunBG.size()) {
        world().log().Warning("GearSelection '{}': no tab background {} ({} set)", gameObject().Path(),
                              highlighted, gunBG.size());
    }
    for (std::size_t i = 0; i < gunBG.size(); ++i) {
        if (Image* background = gunBG[i].Get())
            background->sprite = static_cast<int>(i) == highlighted ? selectedgun : unselectedgun;
    }
}

void GearSelection::SelectCharacter() {
    Click();
    const ShopItem item = Item();
    // The range is tested before ownership, so an index outside the list is refused without asking
    // the profile about it.
    if (!item.inRange() || !Owned(item.index())) {
        world().log().Warning("GearSelection '{}': gun {} is not owned; the selected gun stays",
                              gameObject().Path(), item.index());
        return;
    }
    Prefs(world()).SetCurrentlySelectedGun(item.index());
}

void GearSelection::BuyCharacter() {
    Click();
    const ShopItem item = Item();
    const ShopItem::Purchase result =
        item.Buy(world(), Owned(item.index()), &PlayerPrefsManager::SetUnlockGun,
                 fmt::format("GearSelection '{}'", gameObject().Path()));
    // Leaves early, as the shop has nothing new to draw. The other results all refresh the lock
    // state and top bar, including those that bought nothing; only Bought reports a success.
    if (result == ShopItem::Purchase::ShortOfCash) {
        if (GameObject* dialog = needCashDialoge.Get()) dialog->SetActive(true);
        AnalyticsEvents::Report(world(), "Gun_Unlock_Failed");
        AnalyticsEvents::Report(world(), "Gun_Unlock_Coins_Open");
        world().device().Vibrate();
        return;
    }
    UpdateLockState(item);
    if (TopBarScript* bar = topBar.Get()) bar->Initialization();
    if (result == ShopItem::Purchase::Bought) AnalyticsEvents::Report(world(), "Gun_Unlock_Success");
}

void GearSelection::GetFreeCoins() {
    Click();
    // With no video to offer, the player gets the message straight away. The event below is
    // reported in either case, so it counts requests, not videos watched.
    if (!OfferRewardedVideo(world(), RewardedVideoType::ForGearSelection)) NoGunSelectionReward();
    AnalyticsEvents::Report(world(), "Gun_Unlock_Coins_Yes");
}

void GearSelection::NoGunSelectionReward() {
    if (GameObject* dialog = needCashDialoge.Get()) dialog->SetActive(false);
    ShowScreenMessage(*this, infoDialoge, "No video found! Try again later.");
}

void GearSelection::YesGunSelectionReward() {
    if (GameObject* dialog = needCashDialoge.Get()) dialog->SetActive(false);
    PayFreeCoins(*this, infoDialoge, topBar);
}

void GearSelection::ForTurorial() {
    // A second run would record the buttons as already disabled, and the release would then leave
    // them that way.
    if (showcaseRunning_) {
        world().log().Warning("GearSelection '{}': the showcase is running already", gameObject().Path());
        return;
    }
    StartCoroutine(Showcase());
}

// Each gun stays for kShowcaseStep, so 10 guns take 15 seconds, and gun 0 is on show at the end.
// The buttons are released last, after that final change.
Routine GearSelection::Showcase() {
    HoldButtons();
    for (int gun = 0; static_cast<std::size_t>(gun) < guns.size(); ++gun) {
        SelectCharacterByIndex(gun);
        co_await Wait(kShowcaseStep);
    }
    SelectCharacterByIndex(0);
    ReleaseButtons();
}

void GearSelection::HoldButtons() {
    showcaseRunning_ = true;
    std::vector<Button*> buttons = world().FindObjectsOfType<Button>();
    // The buy and select buttons may be hidden now and shown by a gun on the way.
    for (const Ref<GameObject>* shown : {&purchaseCharacterButton, &selectCharacterButton}) {
        GameObject* object = shown->Get();
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        // A button must be listed once only. Listed twice, it would be recorded as true and then,
        // already disabled, as false; the release runs in the same order and would end on false.
        if (button && std::find(buttons.begin(), buttons.end(), button) == buttons.end())
            buttons.push_back(button);
    }
    for (Button* button : buttons) {
        // The state is recorded before the next line overwrites it. The button is held through a
        // Ref, so one destroyed during the showcase is skipped on release.
        heldButtons_.emplace_back(*button, button->interactable);
        button->interactable = false;
    }
}

// Also called by OnDisable when no showcase has run; the list is then empty and nothing changes.
// Clearing it keeps a later call from putting back outdated states.
void GearSelection::ReleaseButtons() {
    // Each button gets its own state back: one that was not usable before stays so.
    for (auto& [button, interactable] : heldButtons_) {
        if (Button* b = button.Get()) b->interactable = interactable;
    }
    heldButtons_.clear();
    showcaseRunning_ = false;
}

void GearSelection::GoToPreviousScreen() {
    GameObject* previous = previousScreen.Get();
    // Tested before the shop is hidden, so a missing previous screen leaves the shop open instead
    // of closing it with nothing to return to.
    if (!previous) {
        world().log().Warning("GearSelection '{}': no previous screen to return to; the shop stays",
                              gameObject().Path());
        return;
    }
    screenRoot().SetActive(false);
    previous->SetActive(true);
}

void GearSelection::Click() {
    if (AudioSource* click = buttonAudioSource.Get()) click->Play();
}

}  // namespace overmatch
