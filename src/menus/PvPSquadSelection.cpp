/*
 * Turns a tap on a side into stored choices and a delayed hand-over to the character shop. Once
 * the win check for the terrorists has passed, both handlers meet in Choose, which marks the
 * side's button, writes the side to two profile keys and to the shop, and schedules
 * OpenCharacterSelection. The shop must have its side before it is activated, because its OnEnable
 * picks the character list by characterType. OnEnable here resets the buttons, so a later visit
 * starts with no side marked.
 */
#include "menus/PvPSquadSelection.h"

#include "ads/AnalyticsEvents.h"
#include "campaign/InfoDialoge.h"
#include "menus/FreeCoins.h"
#include "menus/PvPCharacterSelection.h"
#include "platform/engine/core/World.h"
#include "profile/ProfileServices.h"

namespace overmatch {

namespace {

// An empty reference is skipped silently, so a scene may leave any of these widgets unbound.
void SetActive(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.Get()) o->SetActive(on);
}
}  // namespace

void PvPSquadSelection::Reflect(Reflector<PvPSquadSelection>& r) {
    using S = PvPSquadSelection;
    r.Field("terroristButton", &S::terroristButton)
        .Field("selectedTerroristButton", &S::selectedTerroristButton)
        .Field("antiTerroristButton", &S::antiTerroristButton)
        .Field("selectedantiTerroristButton", &S::selectedantiTerroristButton)
        .Field("dummyLoading", &S::dummyLoading)
        .Field("characterSelection", &S::characterSelection)
        .Field("infoDia", &S::infoDia)
        .Handler("SelectTerrorist", &S::SelectTerrorist)
        .Handler("SelectAntiTerrorist", &S::SelectAntiTerrorist)
        .Handler("OpenCharacterSelection", &S::OpenCharacterSelection);
}

void PvPSquadSelection::OnEnable() {
    SetActive(terroristButton, true);
    SetActive(selectedTerroristButton, false);
    SetActive(antiTerroristButton, true);
    SetActive(selectedantiTerroristButton, false);
    SetActive(dummyLoading, false);
}

void PvPSquadSelection::SelectTerrorist() {
    // The counter is compared with 2: at 0 or 1 the message appears and nothing is stored, and
    // from 2 on the choice goes through.
    if (Prefs(world()).GetPvPCounter() < kWinsToUnlockTerrorists) {
        ShowScreenMessage(*this, infoDia, "Win 2 PvP Matches as Anti-Terrorists to Play this mode.");
        return;
    }
    Choose(false);
}

void PvPSquadSelection::SelectAntiTerrorist() { Choose(true); }

void PvPSquadSelection::Choose(bool anti) {
    SetActive(anti ? antiTerroristButton : terroristButton, false);
    SetActive(anti ? selectedantiTerroristButton : selectedTerroristButton, true);
    SetActive(dummyLoading, true);
    const int side = anti ? PlayerPrefsManager::AntiTerroristsSide : PlayerPrefsManager::TerroristsSide;
    PlayerPrefsManager prefs = Prefs(world());
    // Two separate keys take the same side: this one is the match's side, and the key written
    // further down is the side the menus show.
    prefs.SetPvPType(side);
    // Sets the field directly and does not go through SetCharacterType, so the profile write below
    // happens whether or not a shop is bound.
    if (PvPCharacterSelection* shop = characterSelection.Get()) {
        shop->characterType = anti ? PvPCharacterSelection::CharacterType::AntiTerrorists
                                   : PvPCharacterSelection::CharacterType::Terrorists;
    } else {
        world().log().Error("PvPSquadSelection '{}': no character shop to open", gameObject().Path());
    }
    prefs.SetCurrentlySelectedCharacterType(side);
    // The pause is drawn anew for each choice. The call comes back on this component after the
    // player has had time to leave, which is why the target checks the screen again.
    Invoke(&PvPSquadSelection::OpenCharacterSelection,
           static_cast<double>(world().random().Range(kShopDelayMin, kShopDelayMax)));
    AnalyticsEvents::Report(world(), anti ? "Blue_Team_Selected" : "Red_Team_Selected");
}

void PvPSquadSelection::OpenCharacterSelection() {
    // The player may have gone back while the side screen was loading: the shop then opens on
    // nothing, over whatever screen is up now.
    if (!gameObject().activeInHierarchy()) {
        world().log().Info("PvPSquadSelection '{}': the side screen was left before the shop opened",
                           gameObject().Path());
        return;
    }
    // Switching the shop on is what makes it load its character, using the side that Choose left
    // in it.
    if (PvPCharacterSelection* shop = characterSelection.Get()) shop->gameObject().SetActive(true);
    gameObject().SetActive(false);
}

}  // namespace overmatch
