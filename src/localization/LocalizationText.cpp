/*
 * Takes the lookup key from the widget in Awake, then writes that key's meaning in the stored
 * language at each localization. Awake has to run first, or the key is still empty.
 */
#include "localization/LocalizationText.h"

#include "localization/LanguageManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "profile/ProfileServices.h"

namespace overmatch {

void LocalizationText::Awake() {
    if (!myText) {
        if (Transform* child = transform().GetChild(0)) myText = child->gameObject().GetComponent<Text>();
    }
    if (Text* text = myText.Get()) {
        sourceText = text->text;
    } else {
        world().log().Warning("LocalizationText '{}': no Text to localize", gameObject().Path());
    }
}

void LocalizationText::InitLocalizeText() {
    LanguageManager* manager = LanguageManager::instance(world());
    // Without a manager the widget keeps the text it has.
    if (!manager) return;
    // Refreshes currentLanguage, which the lookup below passes on.
    CheckForLanguage();
    if (Text* text = myText.Get())
        text->text = manager->GetMeaning(sourceHandle_, sourceText, currentLanguage);
}

void LocalizationText::CheckForLanguage() {
    currentLanguage = LanguageManager::StoredLanguage(world(), Prefs(world()).GetLanguage());
}

}  // namespace overmatch
