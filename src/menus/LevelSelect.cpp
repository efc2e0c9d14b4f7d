/*
 * Runs the campaign's level screen from its opening to the start of a level. Enabling it refreshes
 * the top bar, shows the stored character and locks the buttons beyond the levels reached, and the
 * story controls then write the chosen map to the profile. A level starts either at once through
 * LoadLevel or in two steps, ChooseLevel and then PlayLevel, with levelCounter carrying the number
 * between them. Both ways store the level in the profile before its scene is looked up and loaded.
 */
#include "menus/LevelSelect.h"

#include "ads/Adverts.h"
#include "campaign/InfoDialoge.h"
#include "campaign/LevelObjective.h"
#include "campaign/SceneLoadingRoutine.h"
#include "menus/CharacterPreview.h"
#include "menus/FreeCoins.h"
#include "menus/GearSelection.h"
#include "menus/TopBarScript.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Button.h"
#include "profile/ProfileServices.h"

namespace overmatch {

// Content refers to these strings, so a changed string breaks the scenes that use it even when the
// member keeps its name. ao is left out because it is run-time state.
void LevelSelect::Reflect(Reflector<LevelSelect>& r) {
    r.Field("levelSelectionScreen", &LevelSelect::levelSelectionScreen)
        .Field("gearSelection", &LevelSelect::gearSelection)
        .Field("storySelection", &LevelSelect::storySelection)
        .Field("storyOne", &LevelSelect::storyOne)
        .Field("levelsOfStoryOne", &LevelSelect::levelsOfStoryOne)
        .Field("levelsOfStoryTwo", &LevelSelect::levelsOfStoryTwo)
        .Field("levelCounter", &LevelSelect::levelCounter)
        .Field("levelObjective", &LevelSelect::levelObjective)
        .Field("topBar", &LevelSelect::topBar)
        .Field("characters", &LevelSelect::characters)
        .Field("charCamera", &LevelSelect::charCamera)
        .Field("charCameraIns", &LevelSelect::charCameraIns)
        .Field("charCameraViewPos", &LevelSelect::charCameraViewPos)
        .Field("cam", &LevelSelect::cam)
        .Field("currentCharacterIndex", &LevelSelect::currentCharacterIndex)
        .Field("buttonAudioSource", &LevelSelect::buttonAudioSource)
        .Field("storySceneName_One", &LevelSelect::storySceneName_One)
        .Field("storySceneName_Two", &LevelSelect::storySceneName_Two)
        .Field("storySceneName_Three", &LevelSelect::storySceneName_Three)
        .Field("Loading", &LevelSelect::Loading)
        .Field("loadingRadial", &LevelSelect::loadingRadial)
        .Field("loadingText", &LevelSelect::loadingText)
        .Field("infoDialoge", &LevelSelect::infoDialoge)
        .Handler("OnDisableCustom", &LevelSelect::OnDisableCustom)
        .Handler("SetMap", &LevelSelect::SetMap)
        .Handler("InitModePage", &LevelSelect::InitModePage)
        .Handler("SetMode", &LevelSelect::SetMode)
        .Handler("LoadLevel", &LevelSelect::LoadLevel)
        .Handler("ChooseLevel", &LevelSelect::ChooseLevel)
        .Handler("PlayLevel", &LevelSelect::PlayLevel)
        .Handler("CharacterSelection", &LevelSelect::CharacterSelection)
        .Handler("GetFreeCoins", &LevelSelect::GetFreeCoins)
        .Handler("NoLevelSelectReward", &LevelSelect::NoLevelSelectReward)
        .Handler("YesLevelSelectReward", &LevelSelect::YesLevelSelectReward);
}

// Overwrites whatever content assigned to the field, so from here on screen() gives this
// component's own object.
void LevelSelect::Start() { levelSelectionScreen = gameObject(); }

GameObject& LevelSelect::screen() const {
    GameObject* root = levelSelectionScreen.Get();
    return root ? *root : gameObject();
}

// The helper is built anew for each use. What has to last between calls, such as the spawned
// camera, stays in this component's fields, which is how OnDisableCustom reaches the camera that
// belongs to an earlier OnEnable.
CharacterPreview LevelSelect::Preview() {
    return CharacterPreview(*this, characters, charCamera, charCameraIns, charCameraViewPos, cam);
}

void LevelSelect::OnEnable() {
    if (TopBarScript* bar = topBar.Get()) bar->Initialization();
    const CharacterPreview preview = Preview();
    // The stored character may differ from the one shown last time, so the figures are hidden
    // before one is shown; otherwise two could stand there together.
    preview.HideFigures();
    currentCharacterIndex = Prefs(world()).GetCurrentlySelectedAntiTerroristCharacter();
    preview.Show(currentCharacterIndex);
    LockLevels(levelsOfStoryOne, Prefs(world()).GetLevelsOfStory_One(), "one");
    LockLevels(levelsOfStoryTwo, Prefs(world()).GetLevelsOfStory_Two(), "two");
    HideDetails();
    // The screen opens on story one, so the stored map has to agree. A map 2 left from an earlier
    // visit would make StoreCurrentLevel write story two's level while story one is on show.
    Prefs(world()).SetSMap(PlayerPrefsManager::StoryOneMap);
    if (GameObject* one = storyOne.Get()) one->SetActive(true);
}

void LevelSelect::OnDisableCustom() {
    const CharacterPreview preview = Preview();
    preview.HideFigures();
    preview.DestroyCamera();
}

// `open` is a count of levels, not an index. With open = 3, the buttons at indexes 0, 1 and 2 are
// unlocked and the fourth onwards are locked; zero or less locks them all.
void LevelSelect::LockLevels(const std::vector<Ref<GameObject>>& buttons, int open, std::string_view story) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        GameObject* level = buttons[i].Get();
        // An unset entry still uses up its position, so the buttons after it keep their level
        // numbers.
        if (!level) {
            world().log().Warning("LevelSelect '{}': level button {} of story {} is not set",
                                  gameObject().Path(), i + 1, story);
            continue;
        }
        // Both sides are compared as signed values. Against the unsigned index, a negative count
        // would become huge and unlock every button.
        const bool unlocked = static_cast<long long>(i) < open;
        if (Transform* marker = level->transform().GetChild(1)) {
            marker->gameObject().SetActive(!unlocked);
        } else {
            world().log().Error("LevelSelect '{}': level button '{}' has no lock marker (second child)",
                                gameObject().Path(), level->Path());
        }
        if (Button* button = level->GetComponent<Button>()) button->interactable = unlocked;
        if (Image* image = level->GetComponent<Image>()) image->SetEnabled(unlocked);
    }
}

void LevelSelect::SetMap(int story) {
    Click();
    Prefs(world()).SetSMap(story);
    if (GameObject* chooser = storySelection.Get()) chooser->SetActive(false);
    // The details on show are those of the other story's level.
    HideDetails();
    // The map is read back from the profile rather than taken from the argument. Any value other
    // than 1 or 2 leaves the storyOne object as it was.
    const int chosen = Prefs(world()).GetMap();
    if (GameObject* one = storyOne.Get()) {
        if (chosen == 1) one->SetActive(true);
        if (chosen == 2) one->SetActive(false);
    }
}

void LevelSelect::InitModePage() {
    if (GameObject* one = storyOne.Get()) one->SetActive(false);
}

void LevelSelect::SetMode(int) { Click(); }

// The lookup is built from the three scene names on each call, so names set by content take effect
// without a separate setup step.
std::optional<std::string> LevelSelect::SceneOfLevel(int level) const {
    return LevelScenes{storySceneName_One, storySceneName_Two, storySceneName_Three}.SceneOf(level);
}

void LevelSelect::StoreCurrentLevel(int level) {
    PlayerPrefsManager prefs = Prefs(world());
    // Story one's value is written whichever story is chosen, so PlayLevel needs only that one as
    // its fallback. Level 4 of story two is stored as 4 for both.
    prefs.SetCurrentLevelOfStoryOne(level);
    if (prefs.GetMap() == 2) prefs.SetCurrentLevelOfStoryTwo(level);
}

void LevelSelect::LoadLevel(int level) {
    Click();
    // Levels count from 1, so 0 or a negative number from a wrongly bound control becomes level 1
    // instead of reaching the profile.
    if (level < 1) {
        world().log().Warning("LevelSelect '{}': no level {}; level 1 is played", gameObject().Path(), level);
        level = 1;
    }
    levelCounter = level;
    StoreCurrentLevel(level);
    if (const auto scene = SceneOfLevel(level)) {
        LoadLevelScene(*scene);
    } else {
        world().log().Warning("LevelSelect '{}': no level scene holds level {}", gameObject().Path(), level);
    }
}

void LevelSelect::ChooseLevel(int level) {
    Click();
    if (level < 1) {
        world().log().Warning("LevelSelect '{}': no level {}; level 1 is chosen", gameObject().Path(), level);
        level = 1;
    }
    // Set before the panel is looked for, so PlayLevel still starts the chosen level on a screen
    // without a details panel.
    levelCounter = level;
    LevelObjective* details = levelObjective.Get();
    if (!details) {
        world().log().Warning("LevelSelect '{}': no level details panel to show level {}",
                              gameObject().Path(), level);
        return;
    }
    details->gameObject().SetActive(true);
    // Levels count from 1 and objectives from 0, so level 1 shows objective 0.
    details->SetObjectiveIndex(level - 1);
}

void LevelSelect::PlayLevel() {
    // The counter is 0 until a level is picked, unless content sets it. With counter 0 and a
    // stored level of 7, level 7 is played; with 0 stored as well, level 1 is.
    int level = levelCounter;
    if (level < 1) {
        // No level chosen on this screen yet: the one the profile last stored, else the first.
        const int stored = Prefs(world()).GetCurrentLevelOfStoryOne();
        level = stored >= 1 ? stored : 1;
    }
    StoreCurrentLevel(level);
    // Not always the first scene: a level it does not hold would send the player back here.
    if (const auto scene = SceneOfLevel(level)) {
        LoadLevelScene(*scene);
    } else {
        world().log().Warning("LevelSelect '{}': no level scene holds level {}", gameObject().Path(), level);
    }
}

void LevelSelect::HideDetails() {
    if (LevelObjective* details = levelObjective.Get()) details->gameObject().SetActive(false);
}

// LoadLevel and PlayLevel both end here, so the loading widgets and ao are handed to the routine
// in one place.
void LevelSelect::LoadLevelScene(const std::string& sceneName) {
    StartCoroutine(SceneLoadingRoutine::Start(world(), sceneName, {Loading, loadingRadial, loadingText}, ao));
}

void LevelSelect::CharacterSelection() {
    if (GearSelection* shop = gearSelection.Get()) {
        shop->Open(&screen());
    } else {
        world().log().Error("LevelSelect '{}': no gear selection to open", gameObject().Path());
    }
}

void LevelSelect::GetFreeCoins() {
    Click();
    // No coins are paid here. A refused offer goes straight to the message, while payment is left
    // to YesLevelSelectReward, a handler of its own.
    if (!OfferRewardedVideo(world(), RewardedVideoType::ForCashLevelSelect)) NoLevelSelectReward();
}

void LevelSelect::NoLevelSelectReward() {
    ShowScreenMessage(*this, infoDialoge, "No video found! Try again later.");
}

void LevelSelect::YesLevelSelectReward() { PayFreeCoins(*this, infoDialoge, topBar); }

void LevelSelect::Click() {
    if (AudioSource* click = buttonAudioSource.Get()) click->Play();
}

}  // namespace overmatch
