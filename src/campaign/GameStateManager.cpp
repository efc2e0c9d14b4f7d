#include "campaign/GameStateManager.h"

#include "actors/SlowMotionAbility.h"
#include "ads/Adverts.h"
#include "ads/AnalyticsEvents.h"
#include "campaign/CampaignStory.h"
#include "campaign/InfoDialoge.h"
#include "campaign/LevelManager.h"
#include "campaign/LevelProgress.h"
#include "campaign/LevelScenes.h"
#include "campaign/SceneLoadingRoutine.h"
#include "menus/SlidersScript.h"
#include "platform/effects/Typewriter.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"
#include "platform/engine/widgets/Toggle.h"
#include "platform/engine/core/World.h"
#include "platform/kit/AmmoDisplay.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/FollowCamera.h"
#include "platform/kit/HealthBar.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/WaypointList.h"
#include "profile/CatalogueServices.h"
#include "profile/ProfileServices.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace overmatch {

namespace {

constexpr int kLastLevel = 18;
// Behind win, loss and survival results the world all but stops, without stopping.
constexpr float kResultTimeScale = 0.0000001f;
constexpr int kSurvivalCashPerKill = 30;

// Cash sums stop at the limits of int rather than wrapping.
int ClampToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Profile values come from outside; the next level of the largest one stays where it is.
int NextOf(int level) { return level < std::numeric_limits<int>::max() ? level + 1 : level; }

std::string EarnedCashLine(std::int64_t cash) { return "Cash earned : " + std::to_string(cash); }

// "02:07": the minutes in their short form and the whole seconds, each with a leading zero
// below ten. The frame that takes the seconds below zero shows them as "00".
std::string CountdownText(float minutes, float seconds) {
    std::string minutesPart = fmt::format("{}", minutes);
    if (minutes < 10) minutesPart = "0" + minutesPart;
    const double whole = std::floor(std::max(seconds, 0.0f));
    std::string secondsPart = fmt::format("{:.0f}", whole);
    if (whole < 10) secondsPart = "0" + secondsPart;
    return minutesPart + ":" + secondsPart;
}

void SetActive(const Ref<GameObject>& object, bool value) {
    if (GameObject* o = object.Get()) o->SetActive(value);
}

}  // namespace

void GameStateManager::Reflect(Reflector<GameStateManager>& r) {
    using G = GameStateManager;
    r.Field("buttonAudioSource", &G::buttonAudioSource)
        .Field("bgMusicAudioSource", &G::bgMusicAudioSource)
        .Field("player", &G::player)
        .Field("mainCam", &G::mainCam)
        .Field("playerPath", &G::playerPath)
        .Field("currentPlayerPath", &G::currentPlayerPath)
        .Field("playerHealth", &G::playerHealth)
        .Field("playerGunAmmo", &G::playerGunAmmo)
        .Field("levelObjectiveScreen", &G::levelObjectiveScreen)
        .Field("playButton", &G::playButton)
        .Field("skipButton", &G::skipButton)
        .Field("objectiveTyper", &G::objectiveTyper)
        .Field("isSkippedCutScene", &G::isSkippedCutScene)
        .Field("currentActiveLevel", &G::currentActiveLevel)
        .Field("currentProgressLevel", &G::currentProgressLevel)
        .Field("pauseButton", &G::pauseButton)
        .Field("timeBar", &G::timeBar)
        .Field("gameplayScreen", &G::gameplayScreen)
        .Field("swipeTutorials", &G::swipeTutorials)
        .Field("useTimeLimit", &G::useTimeLimit)
        .Field("haveCutScene", &G::haveCutScene)
        .Field("seconds", &G::seconds)
        .Field("minutes", &G::minutes)
        .Field("timeText", &G::timeText)
        .Field("infoText", &G::infoText)
        .Field("source", &G::source)
        .Field("alarm", &G::alarm)
        .Field("loseEffect", &G::loseEffect)
        .Field("winEffect", &G::winEffect)
        .Field("alarmCheck", &G::alarmCheck)
        .Field("gamePauseScreen", &G::gamePauseScreen)
        .Field("sloMo", &G::sloMo)
        .Field("timeCheck", &G::timeCheck)
        .Field("sensitivity", &G::sensitivity)
        .Field("ambientSound", &G::ambientSound)
        .Field("ambientMusic", &G::ambientMusic)
        .Field("amplifyColor", &G::amplifyColor)
        .Field("levelCash", &G::levelCash)
        .Field("cashForCurrentLevel", &G::cashForCurrentLevel)
        .Field("currentEarnedCash", &G::currentEarnedCash)
        .Field("levelCompletedScreen", &G::levelCompletedScreen)
        .Field("levelFailScreen", &G::levelFailScreen)
        .Field("levelFailWait", &G::levelFailWait)
        .Field("levelFailFinal", &G::levelFailFinal)
        .Field("gameRateScreen", &G::gameRateScreen)
        .Field("nextButton", &G::nextButton)
        .Field("levelCompleteText", &G::levelCompleteText)
        .Field("doubleRewardBtn", &G::doubleRewardBtn)
        .Field("doubleReward", &G::doubleReward)
        .Field("skipLevel", &G::skipLevel)
        .Field("timesUpText", &G::timesUpText)
        .Field("infoDialoge", &G::infoDialoge)
        .Field("canvasSceneName", &G::canvasSceneName)
        .Field("loading", &G::loading)
        .Field("loadingRadial", &G::loadingRadial)
        .Field("loadingText", &G::loadingText)
        // The program-run counters, the step of the interstitial rotation among them.
        .Live("isGameRunning",
              [](const G& g) { return g.world().State<GameStateManagerStatics>().isGameRunning; })
        .Live("rateScreenCounter",
              [](const G& g) { return g.world().State<GameStateManagerStatics>().rateScreenCounter; })
        .Live("adsCounter", [](const G& g) { return g.world().State<GameStateManagerStatics>().adsCounter; })
        .Handler("CutSceneCompleted", &G::CutSceneCompleted)
        .Handler("SkipCutScene", &G::SkipCutScene)
        .Handler("OkButton", &G::OkButton)
        .Handler("PauseGame", &G::PauseGame)
        .Handler("ResumeGame", &G::ResumeGame)
        .Handler("HideGameplayMenu", &G::HideGameplayMenu)
        .Handler("ShowGameplayMenu", &G::ShowGameplayMenu)
        .Handler("Set_AmbientSound", &G::Set_AmbientSound)
        .Handler("Set_AmbientMusic", &G::Set_AmbientMusic)
        .Handler("Set_AmplifyColor", &G::Set_AmplifyColor)
        .Handler("SetTrue", &G::SetTrue)
        .Handler("SetFalse", &G::SetFalse)
        .Handler("ToggleObject", &G::ToggleObject)
        .Handler("SetInformation", &G::SetInformation)
        .Handler("CalculateCashForLevel", &G::CalculateCashForLevel)
        .Handler("DoubleRewardVideo", &G::DoubleRewardVideo)
        .Handler("DoubleTheReward", &G::DoubleTheReward)
        .Handler("SkipLevelWatchVideo", &G::SkipLevelWatchVideo)
        .Handler("SkipTheLevel", &G::SkipTheLevel)
        .Handler("RewardedVideoFailed", &G::RewardedVideoFailed)
        .Handler("RetryButton", &G::RetryButton)
        .Handler("MainMenuButton", &G::MainMenuButton)
        .Handler("LevelsButton", &G::LevelsButton)
        .Handler("NextButton", &G::NextButton)
        .Handler("DisplayAds", &G::DisplayAds)
        .Handler("LoadTheLevel", static_cast<void (G::*)(const std::string&)>(&G::LoadTheLevel));
}

GameStateManager* GameStateManager::instance(World& world) {
    return world.State<GameStateManagerStatics>().instance.Get();
}

bool GameStateManager::isGameRunning(World& world) {
    return world.State<GameStateManagerStatics>().isGameRunning;
}

void GameStateManager::Awake() { world().State<GameStateManagerStatics>().instance = this; }

void GameStateManager::OnEnable() {
    InitializeSettings();
    isSkippedCutScene = false;
}

void GameStateManager::Start() {
    timeCheck = false;
    source = GetComponent<AudioSource>();
    SetActive(timeBar, false);
    SetActive(pauseButton, false);
    SetActive(gameplayScreen, false);
}

void GameStateManager::Update() {
    if (useTimeLimit) TimeDown();
}

// ---- starting the level ----

int GameStateManager::Story() { return PlayedStory(world(), "GameStateManager"); }

void GameStateManager::SetCurrentLevelObjective(LevelManager& level) {
    world().SetTimeScale(1.0f);
    world().State<GameStateManagerStatics>().isGameRunning = false;

    currentActiveLevel = &level;
    currentProgressLevel = level.levelProgress;
    haveCutScene = level.haveCutScene;
    useTimeLimit = level.useTime;
    seconds = level.seconds;
    minutes = level.minutes;
    playerPath = level.playerInsPos;

    const int story = Story();
    const int current = CurrentLevelOf(Prefs(world()), story);
    const GameData* data = Catalogue(world());
    // Out of range the catalogue logs it and the level pays nothing and shows no objective.
    const std::optional<GameData::StoryLevels> levels = data ? data->Story(story) : std::nullopt;
    const int* cash = levels ? levels->Cash(current, world().log()) : nullptr;
    levelCash = cash ? *cash : 0;

    if (!haveCutScene) {
        level.CutSceneCompleted();
        SpawnPlayer();
        OkButton();
        return;
    }

    SetActive(levelObjectiveScreen, true);
    const std::string* objective = levels ? levels->Objective(current, world().log()) : nullptr;
    if (Typewriter* typer = objectiveTyper.Get()) typer->Type(objective ? *objective : std::string());
    if (!level.mustWatch) Invoke(&GameStateManager::ShowSkipButton, level.cutSceneSkipTime);
}

void GameStateManager::ShowSkipButton() {
    if (isSkippedCutScene) return;
    isSkippedCutScene = true;
    SetActive(skipButton, true);
}

void GameStateManager::CutSceneCompleted() {
    if (isSkippedCutScene) return;
    isSkippedCutScene = true;
    SetActive(playButton, true);
}

void GameStateManager::SkipCutScene() {
    SetActive(skipButton, false);
    world().SetTimeScale(1.0f);
}

std::vector<std::string_view> GameStateManager::MissingCharacterParts(const GameObject& character) {
    std::vector<std::string_view> missing;
    if (!character.GetComponent<CharacterHealth>()) missing.push_back(CharacterHealth::kKindName);
    if (!character.GetComponent<PlayerInput>()) missing.push_back(PlayerInput::kKindName);
    if (!character.GetComponentInChildren<CharacterMotor>()) missing.push_back(CharacterMotor::kKindName);
    if (!character.GetComponentInChildren<WaypointList>()) missing.push_back(WaypointList::kKindName);
    return missing;
}

void GameStateManager::SpawnPlayer() {
    const GameData* data = Catalogue(world());
    if (!data) return;
    Log& log = world().log();
    const int selected = Prefs(world()).GetCurrentlySelectedAntiTerroristCharacter();
    const TemplateRef* character =
        GameData::At(data->campaignCharacters, selected, log, "campaignCharacters");
    if (!character) character = GameData::At(data->campaignCharacters, 0, log, "campaignCharacters");
    GameObject* characterTemplate = character ? character->Resolve(world()) : nullptr;
    if (!characterTemplate) {
        log.Error("GameStateManager: no character template to spawn the player from");
        return;
    }

    GameObject* start = playerPath.Get();
    if (!start) {
        log.Error("GameStateManager: the level names no player start; the player keeps its template's pose");
    }
    GameObject& spawned = start ? world().Instantiate(*characterTemplate, start->transform().position(),
                                                      start->transform().rotation())
                                : world().Instantiate(*characterTemplate);
    player = &spawned;
    CharacterMotor* motor = spawned.GetComponentInChildren<CharacterMotor>();

    currentPlayerPath = start ? start->GetComponent<WaypointList>() : nullptr;
    WaypointList* route = spawned.GetComponentInChildren<WaypointList>();
    if (route && currentPlayerPath) route->waypoints = currentPlayerPath->waypoints;

    if (GameObject* cameraTemplate = data->campaignMainCamera.Resolve(world())) {
        GameObject& camera = world().Instantiate(*cameraTemplate);
        mainCam = &camera;
        if (FollowCamera* follow = camera.GetComponentInChildren<FollowCamera>()) follow->target = motor;
    } else {
        log.Error("GameStateManager: no campaign camera template '{}'", data->campaignMainCamera.name());
    }

    if (HealthBar* bar = playerHealth.Get()) bar->target = player;
    if (AmmoDisplay* ammo = playerGunAmmo.Get()) ammo->motor = motor;
    ApplyViewSettings();
}

// The settings panel applied them when the scene loaded, before there was a player or a
// camera to apply them to.
void GameStateManager::ApplyViewSettings() {
    PlayerPrefsManager prefs = Prefs(world());
    if (GameObject* spawned = player.Get()) {
        PlayerInput* input = spawned->GetComponentInChildren<PlayerInput>();
        if (input) input->SetSensitivity(prefs.GetSensitivity());
    }
    if (Camera* camera = Camera::main(world())) camera->farClipPlane = static_cast<float>(prefs.GetFAR());
}

void GameStateManager::OkButton() {
    timeCheck = true;
    world().State<GameStateManagerStatics>().isGameRunning = true;
    SetActive(timeBar, useTimeLimit);
    SetActive(pauseButton, true);
    SetActive(levelObjectiveScreen, false);
    if (haveCutScene) {
        if (LevelManager* level = currentActiveLevel.Get()) level->CutSceneCompleted();
        SpawnPlayer();
    }
    SetActive(gameplayScreen, true);
    SetActive(swipeTutorials, true);
}

// ---- the countdown ----

void GameStateManager::TimeDown() {
    if (!timeCheck) return;
    if (seconds > 0) {
        seconds -= world().deltaTime();
        if (Text* text = timeText.Get()) text->text = CountdownText(minutes, seconds);
    } else {
        seconds = 59;
        if (minutes >= 1) {
            minutes -= 1;
        } else {
            seconds = 0;
            minutes = 0;
            if (Text* text = timeText.Get()) text->text = "0:00";
        }
    }
    if (minutes <= 0 && seconds <= 10 && !alarmCheck) {
        alarmCheck = true;
        PlayOnSource(alarm);
    }
    if (minutes <= 0 && seconds <= 0) {
        PlayOnSource(loseEffect);
        TimeFailed();
    }
}

void GameStateManager::PlayOnSource(const std::string& clip) {
    if (AudioSource* audio = source.Get()) {
        audio->PlayOneShot(clip);
    } else {
        world().log().Warning("GameStateManager '{}': no audio source for '{}'", gameObject().Path(), clip);
    }
}

// ---- pause and resume ----

void GameStateManager::PauseGame() {
    if (outcome_ != Outcome::None) {
        world().log().Info("GameStateManager: no pause behind a result");
        return;
    }
    world().State<GameStateManagerStatics>().isGameRunning = false;
    SetActive(pauseButton, false);
    SetActive(gamePauseScreen, true);
    if (world().timeScale() != 0.0f) scaleBeforePause_ = world().timeScale();
    world().SetTimeScale(0.0f);
    if (SlowMotionAbility* ability = sloMo.Get()) ability->Stop();
    ShowSecondaryInterstitial(world());
}

void GameStateManager::ResumeGame() {
    if (outcome_ != Outcome::None) {
        // A result was asked for while paused: the pause ends, the countdown stays stopped,
        // the controls of play stay hidden with the outcome, and the world goes on as it did
        // before the pause unless the result set its own pace.
        SetActive(gamePauseScreen, false);
        if (world().timeScale() == 0.0f) world().SetTimeScale(scaleBeforePause_);
        return;
    }
    world().SetTimeScale(1.0f);
    timeCheck = true;
    SetActive(gamePauseScreen, false);
    SetActive(pauseButton, true);
    world().State<GameStateManagerStatics>().isGameRunning = true;
}

void GameStateManager::HideGameplayMenu() { SetActive(gameplayScreen, false); }
void GameStateManager::ShowGameplayMenu() { SetActive(gameplayScreen, true); }

// ---- sound, music and colour ----

void GameStateManager::InitializeSettings() {
    PlayerPrefsManager prefs = Prefs(world());
    const bool soundOn = PlayerPrefsManager::IsOn(prefs.GetAmbientSound());
    const bool musicOn = PlayerPrefsManager::IsOn(prefs.GetAmbientMusic());
    // Set silently: showing the stored settings must not store them again or click.
    if (Toggle* toggle = ambientSound.Get()) toggle->SetIsOn(soundOn);
    if (Toggle* toggle = ambientMusic.Get()) toggle->SetIsOn(musicOn);
    if (Toggle* toggle = amplifyColor.Get())
        toggle->SetIsOn(PlayerPrefsManager::IsOn(prefs.GetAmbientColor()));
    if (SlidersScript* sliders = sensitivity.Get()) {
        sliders->Initialization();
    } else {
        world().log().Info("GameStateManager: no in-level settings panel to initialise");
    }
    ApplySound(soundOn);
    ApplyMusic(musicOn);
}

void GameStateManager::ApplySound(bool on) {
    if (AudioSource* audio = buttonAudioSource.Get()) audio->gameObject().SetActive(on);
}

void GameStateManager::ApplyMusic(bool on) {
    if (AudioSource* audio = bgMusicAudioSource.Get()) audio->gameObject().SetActive(on);
}

void GameStateManager::PlayClick() {
    if (AudioSource* audio = buttonAudioSource.Get()) audio->Play();
}

void GameStateManager::Set_AmbientSound() {
    Toggle* toggle = ambientSound.Get();
    if (!toggle) return;
    Prefs(world()).SetAmbientSound(toggle->isOn() ? PlayerPrefsManager::FlagOn : 0);
    ApplySound(toggle->isOn());
    PlayClick();
}

void GameStateManager::Set_AmbientMusic() {
    Toggle* toggle = ambientMusic.Get();
    if (!toggle) return;
    Prefs(world()).SetAmbientMusic(toggle->isOn() ? PlayerPrefsManager::FlagOn : 0);
    ApplyMusic(toggle->isOn());
    PlayClick();
}

void GameStateManager::Set_AmplifyColor() {
    Toggle* toggle = amplifyColor.Get();
    if (!toggle) return;
    Prefs(world()).SetAmbientColor(toggle->isOn() ? PlayerPrefsManager::FlagOn : 0);
    PlayClick();
}

void GameStateManager::SetTrue(GameObject* target) {
    if (target) target->SetActive(true);
}

void GameStateManager::SetFalse(GameObject* target) {
    if (target) target->SetActive(false);
}

void GameStateManager::ToggleObject(GameObject* target) {
    if (target) target->SetActive(!target->activeSelf());
}

void GameStateManager::SetInformation(const std::string& information) {
    if (Text* text = infoText.Get()) {
        text->text = information;
        text->gameObject().SetActive(true);
    }
}

// ---- the outcome ----

bool GameStateManager::Request(Outcome outcome, std::string_view what) {
    if (outcome_ != Outcome::None) {
        world().log().Warning("GameStateManager: {} ignored: the level already has its outcome", what);
        return false;
    }
    outcome_ = outcome;
    timeCheck = false;
    SetActive(pauseButton, false);
    return true;
}

void GameStateManager::LevelCompleted(float delay) {
    if (Request(Outcome::Won, "LevelCompleted")) Invoke(&GameStateManager::CompleteAfterDelay, delay);
}

void GameStateManager::LevelFailed(float delay) {
    if (Request(Outcome::Failed, "LevelFailed")) Invoke(&GameStateManager::FailAfterDelay, delay);
}

void GameStateManager::SurvivalComplete(float delay, int kills) {
    if (Request(Outcome::Survived, "SurvivalComplete")) StartCoroutine(SurvivalResult(delay, kills));
}

bool GameStateManager::Pending(Outcome outcome) const { return outcome_ == outcome && !resultShown_; }

void GameStateManager::CompleteAfterDelay() {
    if (Pending(Outcome::Won)) RunWinSequence();
}

void GameStateManager::FailAfterDelay() {
    if (Pending(Outcome::Failed)) RunLossSequence();
}

void GameStateManager::LevelCompleted() {
    if (Pending(Outcome::Won) || Request(Outcome::Won, "LevelCompleted")) RunWinSequence();
}

void GameStateManager::LevelFailed() {
    if (Pending(Outcome::Failed) || Request(Outcome::Failed, "LevelFailed")) RunLossSequence();
}

void GameStateManager::TimeFailed() {
    if (!Request(Outcome::TimedOut, "TimeFailed")) return;
    resultShown_ = true;
    world().SetTimeScale(1.0f);
    timeCheck = false;
    SetActive(levelFailScreen, true);
    if (Text* text = timesUpText.Get()) {
        text->gameObject().SetActive(true);
        text->text = "Time Over.";
    }
    if (Text* text = timeText.Get()) text->text = "00:00";
}

// The win, loss and survival results end play; the time-out leaves the running flag set.
void GameStateManager::BeginResult() {
    resultShown_ = true;
    timeCheck = false;
    world().State<GameStateManagerStatics>().isGameRunning = false;
}

void GameStateManager::OfferRate(int every) {
    int& counter = world().State<GameStateManagerStatics>().rateScreenCounter;
    const bool rated = PlayerPrefsManager::IsOn(Prefs(world()).GetRateGame());
    if (!rated && counter % every == 0) SetActive(gameRateScreen, true);
    counter = NextOf(counter);
}

int GameStateManager::LevelPay() const { return ClampToInt(std::int64_t{levelCash} + cashForCurrentLevel); }

void GameStateManager::RunWinSequence() {
    BeginResult();
    OfferRate(4);

    PlayerPrefsManager prefs = Prefs(world());
    const int story = Story();
    bool storyFinished = false;
    // A story opens its next level only when its highest open level is won, and ends when its
    // last level is won: counting the open levels instead would end story one at level 17, and
    // at every replay once level 18 is open.
    if (story == 1) {
        const int open = prefs.GetLevelsOfStory_One();
        if (prefs.GetCurrentLevelOfStoryOne() == open) prefs.SetLevelsOfStory_One(NextOf(open));
        storyFinished = prefs.GetCurrentLevelOfStoryOne() >= kLastLevel;
    } else {
        const int open = prefs.GetLevelsOfStory_Two();
        if (prefs.GetCurrentLevelOfStoryTwo() == open) prefs.SetLevelsOfStory_Two(NextOf(open));
        storyFinished = prefs.GetCurrentLevelOfStoryTwo() >= kLastLevel;
    }
    if (storyFinished) {
        SetActive(nextButton, false);
        SetActive(levelCompleteText, true);
    }

    const int total = LevelPay();
    if (Text* text = currentEarnedCash.Get()) text->text = EarnedCashLine(total);
    prefs.SetCash(total);

    SetActive(levelCompletedScreen, true);
    PlayOnSource(winEffect);
    AnalyticsEvents::Report(world(), (story == 1 ? "Level_Complete_One" : "Level_Complete_Two") +
                                         std::to_string(CurrentLevelOf(prefs, story)));
    world().SetTimeScale(kResultTimeScale);
}

void GameStateManager::RunLossSequence() {
    BeginResult();
    const int story = Story();
    AnalyticsEvents::Report(world(), (story == 1 ? "Level_Fail_One" : "Level_Fail_Two") +
                                         std::to_string(CurrentLevelOf(Prefs(world()), story)));
    SetActive(levelFailScreen, true);
    world().SetTimeScale(kResultTimeScale);
    if (Text* text = timesUpText.Get()) text->gameObject().SetActive(false);
}

Routine GameStateManager::SurvivalResult(float delay, int kills) {
    co_await Wait(delay);
    BeginResult();
    OfferRate(2);
    const int cash = ClampToInt(std::int64_t{kills} * kSurvivalCashPerKill);
    if (Text* text = currentEarnedCash.Get()) text->text = EarnedCashLine(cash);
    Prefs(world()).SetCash(cash);
    SetActive(levelCompletedScreen, true);
    PlayOnSource(winEffect);
    world().SetTimeScale(kResultTimeScale);
}

void GameStateManager::CalculateCashForLevel(int amount) {
    cashForCurrentLevel = ClampToInt(std::int64_t{cashForCurrentLevel} + amount);
}

// ---- rewarded videos ----

void GameStateManager::DoubleRewardVideo() {
    if (rewardDoubled_) {
        world().log().Info("GameStateManager: the reward is already doubled; no video offered");
        return;
    }
    if (OfferRewardedVideo(world(), RewardedVideoType::ForCashDoubleReward)) return;
    if (InfoDialoge* dialog = infoDialoge.Get()) {
        dialog->ShowInformation("Video Failed to load", doubleReward.Get());
    }
}

void GameStateManager::DoubleTheReward() {
    if (rewardDoubled_) {
        world().log().Warning("GameStateManager: DoubleTheReward ignored: the reward is already doubled");
        return;
    }
    rewardDoubled_ = true;
    SetActive(doubleRewardBtn, false);
    const int total = LevelPay();
    Prefs(world()).SetCash(total);
    if (Text* text = currentEarnedCash.Get()) text->text = EarnedCashLine(std::int64_t{total} * 2);
    if (InfoDialoge* dialog = infoDialoge.Get()) {
        dialog->ShowInformation("Doubled the reward", doubleReward.Get());
    }
}

void GameStateManager::SkipLevelWatchVideo() {
    if (OfferRewardedVideo(world(), RewardedVideoType::FOrSkipLevel)) return;
    if (InfoDialoge* dialog = infoDialoge.Get()) {
        dialog->ShowInformation("Rewarded video can not loaded", skipLevel.Get());
    }
}

void GameStateManager::SkipTheLevel() {
    if (outcome_ == Outcome::Won || outcome_ == Outcome::Survived) {
        world().log().Warning("GameStateManager: SkipTheLevel ignored: the level is already won");
        return;
    }
    // A skip bought on the failed screen replaces the loss with a win.
    outcome_ = Outcome::Won;
    resultShown_ = false;
    timeCheck = false;
    SetActive(pauseButton, false);
    if (InfoDialoge* dialog = infoDialoge.Get()) {
        dialog->ShowInformation(
            "You Skipped the Level !",
            InfoDialoge::MakeList({levelObjectiveScreen, skipLevel, levelFailScreen, gamePauseScreen}));
    }
    RunWinSequence();
}

void GameStateManager::RewardedVideoFailed() {
    if (InfoDialoge* dialog = infoDialoge.Get()) dialog->ShowInformation("No video found! Try again later.");
}

// ---- leaving the level ----

void GameStateManager::ShowLoading() { SetActive(loading, true); }

void GameStateManager::Leave(int showLevelsOrHome) {
    Prefs(world()).SetShowLevelsOrHomePref(showLevelsOrHome);
    ShowLoading();
    world().SetTimeScale(1.0f);
    world().scenes().LoadScene(canvasSceneName.value);
    DisplayAds();
}

void GameStateManager::RetryButton() {
    ShowLoading();
    world().SetTimeScale(1.0f);
    world().scenes().LoadScene(world().scenes().activeSceneIndex());
    DisplayAds();
}

void GameStateManager::MainMenuButton() { Leave(0); }

void GameStateManager::LevelsButton() { Leave(PlayerPrefsManager::FlagOn); }

void GameStateManager::NextButton() {
    PlayerPrefsManager prefs = Prefs(world());
    const int story = Story();
    int next = 0;
    if (story == 1) {
        next = NextOf(prefs.GetCurrentLevelOfStoryOne());
        prefs.SetCurrentLevelOfStoryOne(next);
    } else {
        next = NextOf(prefs.GetCurrentLevelOfStoryTwo());
        prefs.SetCurrentLevelOfStoryTwo(next);
    }
    ShowLoading();
    world().SetTimeScale(1.0f);
    prefs.SetShowLevelsOrHomePref(PlayerPrefsManager::FlagOn);
    // The next level may live in another level scene than this one; that scene's loader picks
    // it from the profile, in the story being played. Next is hidden once the last level is won,
    // so the menus serve only a level beyond the story.
    const std::optional<std::string> scene = next <= kLastLevel ? LevelScenes{}.SceneOf(next) : std::nullopt;
    world().scenes().LoadScene(scene ? *scene : canvasSceneName.value);
    DisplayAds();
}

void GameStateManager::DisplayAds() {
    ShowInterstitialStep(world(), world().State<GameStateManagerStatics>().adsCounter);
}

void GameStateManager::LoadTheLevel(int buildIndex) {
    StartCoroutine(
        SceneLoadingRoutine::Start(world(), buildIndex, {loading, loadingRadial, loadingText}, ao));
}

void GameStateManager::LoadTheLevel(const std::string& sceneName) {
    StartCoroutine(SceneLoadingRoutine::Start(world(), sceneName, {loading, loadingRadial, loadingText}, ao));
}

}  // namespace overmatch
