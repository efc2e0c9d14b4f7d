/*
 * Resets the name dialog on opening, brings its parts in by timed calls, and on confirmation
 * writes the name to the profile and refreshes the top bars.
 */
#include "menus/NameManager.h"

#include "menus/TopBarScript.h"
#include "platform/engine/core/DeviceServices.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Image.h"
#include "profile/ProfileServices.h"

namespace overmatch {
namespace {

// Accepts null so that callers can pass references that are not set.
void SetActive(GameObject* object, bool value) {
    if (object) object->SetActive(value);
}

}  // namespace

void NameManager::Initialization() {
    if (Typewriter* prompt = nameText.Get()) {
        prompt->gameObject().SetActive(true);
        // Clears the last prompt, which would otherwise show until typing starts 0.1 seconds
        // later.
        if (Text* line = prompt->label()) line->text.clear();
    }
    if (Text* placeholder = placeholderText.Get()) placeholder->text = Prefs(world()).GetPlayerName();
    SetActive(nameInput ? &nameInput->gameObject() : nullptr, false);
    SetActive(okButton.Get(), false);
    SetActive(required.Get(), false);
    Invoke(&NameManager::EnterNameMethod, kPromptDelay);
    Invoke(&NameManager::ActiveButtons, kButtonsDelay);
}

void NameManager::EnterNameMethod() {
    if (Typewriter* prompt = nameText.Get()) {
        prompt->Type(std::string(kPrompt));
    } else {
        world().log().Warning("NameManager '{}': no nameText to type the prompt into", gameObject().Path());
    }
}

void NameManager::ActiveButtons() {
    SetActive(nameInput ? &nameInput->gameObject() : nullptr, true);
    SetActive(okButton.Get(), true);
}

void NameManager::SetName() {
    if (AudioSource* click = buttonAudioSource.Get()) click->Play();
    InputField* input = nameInput.Get();
    if (!input) {
        world().log().Error("NameManager '{}': no nameInput to read the name from", gameObject().Path());
        return;
    }
    const std::string typed = input->text();
    // The dialog stays open on this path and nothing is stored, so the player can try again.
    if (typed.empty()) {
        world().device().Vibrate();
        SetActive(required.Get(), true);
        return;
    }
    name = typed;
    PlayerPrefsManager prefs = Prefs(world());
    prefs.SetPlayerName(typed);
    // MainMenu opens the dialog until this flag is set, so it is stored together with the name.
    prefs.SetIsPlayerNameSet(PlayerPrefsManager::FlagOn);
    SetActive(namePanel.Get(), false);
    SetActive(required.Get(), false);
    // Comes after the profile is written, so the bars initialise with the new name already stored.
    for (TopBarScript* topBar : world().FindObjectsOfType<TopBarScript>()) topBar->Initialization();
}

}  // namespace overmatch
