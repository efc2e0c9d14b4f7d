#pragma once
// The home screen of team battle: opening it makes team battle the play mode, shows the
// selected character of the side the menus show, and carries the screen's buttons: free
// coins, rate, an address, and back to the campaign menus. Starting a match costs nothing.

#include "platform/engine/content/TemplateRef.h"
#include "platform/engine/core/AsyncOperation.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/reflection/SceneName.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"
#include "profile/CharacterType.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

class CharacterPreview;
class InfoDialoge;
class Settings;
class TopBarScript;

class PvPMainMenu : public Component {
public:
    static constexpr std::string_view kKindName = "PvPMainMenu";

    using CharacterType = overmatch::CharacterType;

    CharacterType characterType = CharacterType::AntiTerrorists;
    Ref<AudioSource> buttonAudioSource;
    Ref<GameObject> mainMenuScreen;  // empty until the first tick: this controller's object stands in
    Ref<TopBarScript> topBar;
    Ref<Settings> settings;
    TemplateRef charCamera;
    Ref<GameObject> charCameraIns;                          // the preview camera's spawn pose
    Ref<GameObject> charCameraViewPos;                      // the preview camera's look-at target
    std::vector<Ref<GameObject>> charactersAntiTerrorists;  // in catalogue order
    std::vector<Ref<GameObject>> charactersTerrorists;      // in catalogue order
    SceneName campaignSceneName = "CampaignMenu";
    Ref<InfoDialoge> infoDialoge;
    Ref<GameObject> Loading;
    Ref<Image> loadingRadial;
    Ref<Text> loadingText;
    std::shared_ptr<AsyncOperation> ao;

    // Running state: the character on show and the preview camera spawned for it.
    int currentCharacterIndex = 0;
    Ref<GameObject> cam;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void GetFreeCoins();
    void NoPvPMainMenuReward();
    void YesPvPMainMenuReward();
    void BackToCampaign();
    void OpenURL(const std::string& address);
    void RateUs();

    static void Reflect(Reflector<PvPMainMenu>& r);

private:
    bool anti() const { return characterType == CharacterType::AntiTerrorists; }
    CharacterPreview Preview();
    void HideAllFigures();
    void Click();
};

}  // namespace overmatch
