#pragma once
// The campaign's level selection: the selected character on show, a story chooser, the level
// buttons of both stories locked beyond the levels reached, the chosen level's details with
// its Play control, the start of a level in the level scene that holds it, free coins for a
// rewarded video, and the way to the gun shop.

#include "campaign/LevelScenes.h"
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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

class CharacterPreview;
class GearSelection;
class InfoDialoge;
class LevelObjective;
class TopBarScript;

class LevelSelect : public Component {
public:
    static constexpr std::string_view kKindName = "LevelSelect";

    Ref<GameObject> levelSelectionScreen;  // empty until the first tick: this object stands in
    Ref<GearSelection> gearSelection;
    Ref<GameObject> storySelection;
    Ref<GameObject> storyOne;
    // Level buttons in level order; each has a Button, an Image and its lock marker as second child.
    std::vector<Ref<GameObject>> levelsOfStoryOne;
    std::vector<Ref<GameObject>> levelsOfStoryTwo;
    int levelCounter = 0;  // the level last passed to LoadLevel or ChooseLevel
    // The level details panel (its object is the panel): shown by ChooseLevel, hidden when the
    // screen opens and when the story changes. May be left out.
    Ref<LevelObjective> levelObjective;
    Ref<TopBarScript> topBar;

    std::vector<Ref<GameObject>> characters;  // one preview figure per campaign character
    TemplateRef charCamera;
    Ref<GameObject> charCameraIns;      // the preview camera's spawn pose
    Ref<GameObject> charCameraViewPos;  // the preview camera's look-at target
    Ref<GameObject> cam;                // the spawned preview camera, owned by this screen
    int currentCharacterIndex = 0;

    Ref<AudioSource> buttonAudioSource;
    SceneName storySceneName_One = LevelScenes::kFirstDefault;
    SceneName storySceneName_Two = LevelScenes::kSecondDefault;
    SceneName storySceneName_Three = LevelScenes::kThirdDefault;
    Ref<GameObject> Loading;
    Ref<Image> loadingRadial;
    Ref<Text> loadingText;
    std::shared_ptr<AsyncOperation> ao;
    Ref<InfoDialoge> infoDialoge;

    void OnEnable() override;
    void Start() override;

    // Bound by the scene to the controls that leave the screen (as on the home screen): the
    // figure is hidden and the preview camera goes with the screen.
    void OnDisableCustom();
    void SetMap(int story);
    void InitModePage();
    // The mode controls only click: the campaign has one mode on this screen.
    void SetMode(int mode);
    void LoadLevel(int level);
    // A level button of a screen with a details panel: remembers the level for PlayLevel and
    // shows its details; nothing is loaded yet.
    void ChooseLevel(int level);
    // Starts the level last chosen, in the level scene that holds it.
    void PlayLevel();
    void CharacterSelection();
    void GetFreeCoins();
    void NoLevelSelectReward();
    void YesLevelSelectReward();

    // The level scene that holds a level, or none above the last level.
    std::optional<std::string> SceneOfLevel(int level) const;

    static void Reflect(Reflector<LevelSelect>& r);

private:
    GameObject& screen() const;
    CharacterPreview Preview();
    void LockLevels(const std::vector<Ref<GameObject>>& buttons, int open, std::string_view story);
    // Stores the level to play for story one, and for story two when that is the chosen story.
    void StoreCurrentLevel(int level);
    void LoadLevelScene(const std::string& sceneName);
    void HideDetails();
    void Click();
};

}  // namespace overmatch
