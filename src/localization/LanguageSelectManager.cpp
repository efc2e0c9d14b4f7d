/*
 * Stores the chosen language, has the texts it finds localize themselves again, and closes the
 * panel when the player confirms.
 */
#include "localization/LanguageSelectManager.h"

#include "ads/AnalyticsEvents.h"
#include "localization/LocalizationText.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "profile/ProfileServices.h"

namespace overmatch {

void LanguageSelectManager::SetLanguage(int value) {
    if (value < 1 || value > 16) {
        world().log().Warning("LanguageSelectManager '{}': language {} is none of 1 to 16; nothing is stored",
                              gameObject().Path(), value);
        return;
    }
    // Storing comes before the loop because InitLocalizeText reads the language back from the
    // preferences; the other way round the texts would be localized in the previous one.
    Prefs(world()).SetLanguage(value);
    for (LocalizationText* text : world().FindObjectsOfType<LocalizationText>()) text->InitLocalizeText();
    AnalyticsEvents::Report(world(), "Open_Language_Panel");
}

void LanguageSelectManager::OkButton() {
    if (AudioSource* sound = buttonAudioSource.Get()) sound->Play();
    if (GameObject* panel = languagePanel.Get()) panel->SetActive(false);
}

}  // namespace overmatch
