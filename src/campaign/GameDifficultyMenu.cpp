/*
 * A choice is written to the profile first, then the toggles are locked and Confirm redraws them
 * from the profile before the delayed close. The toggles only mirror the stored number, so
 * InitDifficulty can rebuild them at any time.
 */
#include "campaign/GameDifficultyMenu.h"

#include "platform/engine/core/World.h"
#include "profile/ProfileServices.h"

#include <array>

namespace overmatch {

void GameDifficultyMenu::OnEnable() {
    // A choice cut short by closing the screen within its delay would otherwise leave the
    // toggles locked for good.
    SetTogglesInteractable(true);
    InitDifficulty();
}

void GameDifficultyMenu::InitDifficulty() {
    // The position in the array is the stored number, so 2 lights HardToggle.
    const std::array<Toggle*, 4> toggles{easyToggle.Get(), mediumToggle.Get(), HardToggle.Get(),
                                         ImpossibleToggle.Get()};
    for (Toggle* t : toggles) {
        if (t) t->SetIsOn(false);
    }
    const int difficulty = Prefs(world()).GetGameDifficulty();
    // A stored value outside 0 to 3, or a toggle the screen lacks, leaves all of them off.
    if (difficulty >= 0 && difficulty < static_cast<int>(toggles.size()) && toggles[difficulty]) {
        toggles[difficulty]->SetIsOn(true);
    }
}

void GameDifficultyMenu::SetGameDifficulty(int id) {
    if (id < 0 || id > 3) {
        world().log().Error("GameDifficultyMenu: no difficulty {}; the choice is ignored", id);
        return;
    }
    if (AudioSource* click = buttonAudioSource.Get()) click->Play();
    Prefs(world()).SetGameDifficulty(id);
    // Locked until Confirm ends, so no toggle can be changed while the screen waits to close.
    SetTogglesInteractable(false);
    StartCoroutine(Confirm());
}

Routine GameDifficultyMenu::Confirm() {
    InitDifficulty();
    co_await Wait(kCloseDelay);
    if (GameObject* screen = gameDifficultyScreen.Get()) screen->SetActive(false);
    SetTogglesInteractable(true);
}

void GameDifficultyMenu::SetTogglesInteractable(bool value) {
    for (const Ref<Toggle>& t : {easyToggle, mediumToggle, HardToggle, ImpossibleToggle}) {
        if (Toggle* toggle = t.Get()) toggle->interactable = value;
    }
}

}  // namespace overmatch
