#pragma once
// The home screen of the menus: when the menu scene opens it either shows itself or jumps to
// the level selection (once, after a level asked for it), shows the selected character, asks
// for a name when none is set, and carries the home screen's buttons: gun shop, free coins,
// rate, more games, social page, promotion links, team battle and quit.

#include "platform/engine/content/TemplateRef.h"
#include "platform/engine/core/AsyncOperation.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/reflection/SceneName.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

class CharacterPreview;
class GearSelection;
class InfoDialoge;
class Settings;
class TopBarScript;

class MainMenu : public Component {
public:
    static constexpr std::string_view kKindName = "MainMenu";

    Ref<AudioSource> buttonAudioSource;
    Ref<GameObject> mainMenuScreen;  // empty until the first tick: this controller's object stands in
    Ref<GameObject> levelSelection;
    Ref<GearSelection> gearSelection;
    Ref<TopBarScript> topBar;
    Ref<Settings> settings;
    Ref<GameObject> nameDialouge;
    Ref<GameObject> exitButton;
    SceneName PvPSceneName = "PvPMenus";
    Ref<InfoDialoge> infoDialoge;

    std::vector<Ref<GameObject>> characters;  // one preview figure per campaign character
    TemplateRef charCamera;
    Ref<GameObject> charCameraIns;      // the preview camera's spawn pose
    Ref<GameObject> charCameraViewPos;  // the preview camera's look-at target
    Ref<GameObject> cam;                // the spawned preview camera, owned by this screen
    int currentCharacterIndex = 0;

    Ref<GameObject> Loading;
    Ref<Image> loadingRadial;
    Ref<Text> loadingText;
    std::shared_ptr<AsyncOperation> ao;

    void OnEnable() override;
    void Start() override;

    // Bound by the scene to whatever leaves the home screen; not the deactivation hook.
    void OnDisableCustom();
    void CharacterSelection();
    void GetFreeCoins();
    void NoMainMenuReward();
    void YesMainMenuReward();
    void Exit();
    void RateUs();
    void Promotion(const std::string& packageIdentifier);
    void MoreGames();
    void OpenSocialPage();
    void ToggleObject(GameObject* object);
    void OpenURL(const std::string& address);
    void LoadPvPMode();

    static void Reflect(Reflector<MainMenu>& r);

private:
    GameObject& screen() const;
    CharacterPreview Preview();
    void Click();
};

}  // namespace overmatch
