#pragma once
// The name dialog: each time it opens it types a prompt, shows the current name as the
// placeholder, and offers the input field and the confirm button two seconds later. An empty
// name is refused with a vibration and the required marker; any other text, even a single
// space, is stored as typed.

#include "platform/effects/Typewriter.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/widgets/InputField.h"
#include "platform/engine/widgets/Text.h"

#include <string>
#include <string_view>

namespace overmatch {

class NameManager : public Component {
public:
    static constexpr std::string_view kKindName = "NameManager";
    static constexpr std::string_view kPrompt = "Enter your name......!";
    static constexpr double kPromptDelay = 0.1;
    static constexpr double kButtonsDelay = 2.0;

    Ref<GameObject> namePanel;
    Ref<Typewriter> nameText;
    Ref<InputField> nameInput;
    Ref<GameObject> okButton;
    Ref<Text> placeholderText;
    Ref<GameObject> required;
    std::string name;  // the last name accepted
    Ref<AudioSource> buttonAudioSource;

    void OnEnable() override { Initialization(); }

    void Initialization();
    void EnterNameMethod();
    void ActiveButtons();
    // The confirm button.
    void SetName();

    static void Reflect(Reflector<NameManager>& r) {
        r.Field("namePanel", &NameManager::namePanel)
            .Field("nameText", &NameManager::nameText)
            .Field("nameInput", &NameManager::nameInput)
            .Field("okButton", &NameManager::okButton)
            .Field("placeholderText", &NameManager::placeholderText)
            .Field("required", &NameManager::required)
            .Field("name", &NameManager::name)
            .Field("buttonAudioSource", &NameManager::buttonAudioSource)
            .Handler("SetName", &NameManager::SetName)
            .Handler("EnterNameMethod", &NameManager::EnterNameMethod)
            .Handler("ActiveButtons", &NameManager::ActiveButtons);
    }
};

}  // namespace overmatch
