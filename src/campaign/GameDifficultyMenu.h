#pragma once
// The difficulty screen: four toggles show the stored difficulty (0 easy, 1 medium, 2 hard,
// 3 impossible) and four controls choose one. The choice only changes the health the
// characters of a campaign level get when they are created.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/widgets/Toggle.h"

#include <string_view>

namespace overmatch {

class GameDifficultyMenu : public Component {
public:
    static constexpr std::string_view kKindName = "GameDifficultyMenu";
    // Seconds the chosen toggle shows before the screen closes.
    static constexpr double kCloseDelay = 0.3;

    Ref<AudioSource> buttonAudioSource;
    Ref<GameObject> gameDifficultyScreen;
    Ref<Toggle> easyToggle;
    Ref<Toggle> mediumToggle;
    Ref<Toggle> HardToggle;
    Ref<Toggle> ImpossibleToggle;

    void OnEnable() override;

    // The screen's four difficulty controls, with 0 to 3.
    void SetGameDifficulty(int id);
    void InitDifficulty();

    static void Reflect(Reflector<GameDifficultyMenu>& r) {
        r.Field("buttonAudioSource", &GameDifficultyMenu::buttonAudioSource)
            .Field("gameDifficultyScreen", &GameDifficultyMenu::gameDifficultyScreen)
            .Field("easyToggle", &GameDifficultyMenu::easyToggle)
            .Field("mediumToggle", &GameDifficultyMenu::mediumToggle)
            .Field("HardToggle", &GameDifficultyMenu::HardToggle)
            .Field("ImpossibleToggle", &GameDifficultyMenu::ImpossibleToggle)
            .Handler("SetGameDifficulty", &GameDifficultyMenu::SetGameDifficulty);
    }

private:
    Routine Confirm();
    void SetTogglesInteractable(bool value);
};

}  // namespace overmatch
