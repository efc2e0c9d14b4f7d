#pragma once
// The language panel: each of its sixteen choices stores its language and re-localizes every
// active text at once; texts on inactive objects follow when they are next activated.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>

namespace overmatch {

class LanguageSelectManager : public Component {
public:
    static constexpr std::string_view kKindName = "LanguageSelectManager";

    Ref<GameObject> languagePanel;
    Ref<AudioSource> buttonAudioSource;

    // `value` is the stored form, the language's value plus 1; one outside 1 to 16 is logged and
    // stored nowhere.
    void SetLanguage(int value);
    void OkButton();

    static void Reflect(Reflector<LanguageSelectManager>& r) {
        r.Field("languagePanel", &LanguageSelectManager::languagePanel)
            .Field("buttonAudioSource", &LanguageSelectManager::buttonAudioSource)
            .Handler("SetLanguage", &LanguageSelectManager::SetLanguage)
            .Handler("OkButton", &LanguageSelectManager::OkButton);
    }
};

}  // namespace overmatch
