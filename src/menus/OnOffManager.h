#pragma once
// A button behaviour that hides or shows a given object, with the click sound either way.

#include "platform/engine/core/Component.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/reflection/Ref.h"

#include <string_view>

namespace overmatch {

class GameObject;

class OnOffManager : public Component {
public:
    static constexpr std::string_view kKindName = "OnOffManager";

    Ref<AudioSource> buttonAudioSource;

    void SetFasle(GameObject* object);
    void SetActive(GameObject* object);

    static void Reflect(Reflector<OnOffManager>& r) {
        r.Field("buttonAudioSource", &OnOffManager::buttonAudioSource)
            .Handler("SetFasle", &OnOffManager::SetFasle)
            .Handler("SetActive", &OnOffManager::SetActive);
    }

private:
    void Switch(GameObject* object, bool active);
};

}  // namespace overmatch
