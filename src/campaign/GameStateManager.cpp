/*
 * Takes a campaign level from its introduction into play and through its pauses.
 * SetCurrentLevelObjective copies the level's settings; without a cutscene play begins at once,
 * otherwise the objective shows until OkButton is called. OkButton sets timeCheck, which lets
 * Update run the countdown, and the world's isGameRunning flag, which the crosshair's rule reads.
 * PauseGame and ResumeGame switch that flag together with the time scale, and once outcome_ is
 * decided neither of them brings play back.
 */
#include "campaign/GameStateManager.h"

#include "actors/SlowMotionAbility.h"
#include "ads/Adverts.h"
#include "campaign/CampaignPlayerSpawn.h"
#include "campaign/CampaignStory.h"
#include "campaign/Countdown.h"
#include "campaign/InfoDialoge.h"
#include "campaign/LevelManager.h"
#include "campaign/LevelProgress.h"
#include "menus/SlidersScript.h"
#include "platform/effects/Typewriter.h"
#include "platform/engine/core/World.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"
#include "platform/engine/widgets/Toggle.h"
#include "platform/kit/AmmoDisplay.h"
#include "platform/kit/HealthBar.h"
#include "platform/kit/WaypointList.h"
#include "profile/CatalogueServices.h"
#include "profile/ProfileServices.h"
#include "profile/SoundSettings.h"

namespace overmatch {

// The strings are the names under which content reaches the fields and handlers, so a renamed
// member must keep its string. The Live entries use lambdas because their values sit in the
// world's GameStateManagerStatics and not in the manager. The cast picks the LoadTheLevel overload
// that takes a string, as the bare name would be ambiguous.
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

// Null until a manager has run Awake in this world; the Awake of a later manager takes the place
// over.
GameStateManager* GameStateManager::instance(World& world) {
    return world.State<GameStateManagerStatics>().instance.Get();
}

bool GameStateManager::isGameRunning(World& world) {
    return world.State<GameStateManagerStatics>().isGameRunning;
}

// An unset reference is skipped, so a level may leave out screens and buttons it does not use.
void GameStateManager::SetActive(const Ref<GameObject>& object, bool value) {
    if (GameObject* o = object.Get()) o->SetActive(value);
}

void GameStateManager::Awake() { world().State<GameStateManagerStatics>().instance = this; }

void GameStateManager::OnEnable() {
    InitializeSettings();
    isSkippedCutScene = false;
}

// Puts the level in its state before play. It has to run before OkButton: coming later, it would
// stop the countdown and hide the controls that OkButton had just turned on.
void GameStateManager::Start() {
    timeCheck = false;
    // Replaces whatever content put in the field with the audio source on this object; with none
    // there, PlayOnSource only logs.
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
    // The flag lives in the world's state and not in this component, so it is cleared here; the
    // crosshair then stays hidden until OkButton sets it.
    world().State<GameStateManagerStatics>().isGameRunning = false;

    currentActiveLevel = &level;
    currentProgressLevel = level.levelProgress;
    haveCutScene = level.haveCutScene;
    useTimeLimit = level.useTime;
    // The countdown runs in the manager's own copies, so the level keeps its authored time.
    seconds = level.seconds;
    minutes = level.minutes;
    playerPath = level.playerInsPos;

    // Story comes before the level lookup because it may correct an odd Map in the profile; the
    // number it returns then picks the current level, the cash and the objective.
    const int story = Story();
    const int current = CurrentLevelOf(Prefs(world()), story);
    const GameData* data = Catalogue(world());
    // Out of range the catalogue logs it and the level pays nothing and shows no objective.
    const std::optional<GameData::StoryLevels> levels = data ? data->Story(story) : std::nullopt;
    const int* cash = levels ? levels->Cash(current, world().log()) : nullptr;
    levelCash = cash ? *cash : 0;

    // OkButton completes the cutscene and spawns the player only when haveCutScene is set, so this
    // branch does both itself, in the same order. Either way they happen once for a level.
    if (!haveCutScene) {
        level.CutSceneCompleted();
        SpawnPlayer();
        OkButton();
        return;
    }

    SetActive(levelObjectiveScreen, true);
    const std::string* objective = levels ? levels->Objective(current, world().log()) : nullptr;
    // Typing an empty text when there is no objective keeps the screen from showing what it held
    // before.
    if (Typewriter* typer = objectiveTyper.Get()) typer->Type(objective ? *objective : std::string());
    // The skip button is offered cutSceneSkipTime after the start, unless the cutscene has ended
    // by then. A level with mustWatch never schedules it, and its play button comes with the
    // cutscene's end.
    if (!level.mustWatch) Invoke(&GameStateManager::ShowSkipButton, level.cutSceneSkipTime);
}

// Shares isSkippedCutScene with CutSceneCompleted: the first of the two to run shows its button
// and the other does nothing. The flag is therefore set when the skip is offered, before anyone
// has used it.
void GameStateManager::ShowSkipButton() {
    if (isSkippedCutScene) return;
    isSkippedCutScene = true;
    SetActive(skipButton, true);
}

// Does nothing once the skip button has been offered, so the play button and the skip button are
// not both brought up for one cutscene.
void GameStateManager::CutSceneCompleted() {
    if (isSkippedCutScene) return;
    isSkippedCutScene = true;
    SetActive(playButton, true);
}

// Only hides the button and restores normal speed; play itself starts in OkButton.
void GameStateManager::SkipCutScene() {
    SetActive(skipButton, false);
    world().SetTimeScale(1.0f);
}

void GameStateManager::SpawnPlayer() {
    const CampaignPlayerSpawn::Spawned spawned =
        CampaignPlayerSpawn::Spawn(world(), playerPath.Get(), kKindName);
    // Without a player the references and the displays keep what they had, and the caller still
    // goes on into play.
    if (!spawned.player) return;
    player = spawned.player;
    currentPlayerPath = spawned.startRoute;
    // A missing camera template leaves the camera that content authored in place.
    if (spawned.camera) mainCam = spawned.camera;
    if (HealthBar* bar = playerHealth.Get()) bar->target = player;
    if (AmmoDisplay* ammo = playerGunAmmo.Get()) ammo->motor = spawned.motor;
}

// The one place where play begins, for levels with and without a cutscene. The time bar shows only
// in a level with a time limit, while the pause button and the gameplay screen show in both kinds.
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
    // Holds the clock until OkButton or ResumeGame sets timeCheck, so the time spent on the
    // objective screen does not count.
    if (!timeCheck) return;
    // The Countdown lasts for this call only and works by reference on minutes, seconds and
    // alarmCheck, which carry the clock from frame to frame.
    const Countdown::Tick tick = Countdown(minutes, seconds, alarmCheck).Advance(world().deltaTime());
    // The frame that takes a whole minute has no text, and the label keeps its last one for that
    // frame.
    if (tick.shown) {
        if (Text* text = timeText.Get()) text->text = *tick.shown;
    }
    if (tick.alarm) PlayOnSource(alarm);
    // A clock at zero reports over again on every further Advance, so timeCheck must be false by
    // the next frame or the lose effect would play again.
    if (tick.over) {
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
    // A pause here would stop the world under the result and show the pause screen over it.
    if (outcome_.decided()) {
        world().log().Info("GameStateManager: no pause behind a result");
        return;
    }
    world().State<GameStateManagerStatics>().isGameRunning = false;
    SetActive(pauseButton, false);
    SetActive(gamePauseScreen, true);
    // Keeps the last scale that was not zero, so pausing twice does not store 0. Paused at 0.5,
    // the field holds 0.5, and a second call leaves it so. ResumeGame needs it when a result was
    // decided during the pause.
    if (world().timeScale() != 0.0f) scaleBeforePause_ = world().timeScale();
    world().SetTimeScale(0.0f);
    if (SlowMotionAbility* ability = sloMo.Get()) ability->Stop();
    ShowSecondaryInterstitial(world());
}

void GameStateManager::ResumeGame() {
    if (outcome_.decided()) {
        // A result was asked for while paused: the pause ends, the countdown stays stopped,
        // the controls of play stay hidden with the outcome, and the world goes on as it did
        // before the pause unless the result set its own pace.
        SetActive(gamePauseScreen, false);
        if (world().timeScale() == 0.0f) world().SetTimeScale(scaleBeforePause_);
        return;
    }
    // Ordinary play resumes at full speed and not at scaleBeforePause_, because PauseGame has
    // stopped the slow motion that may have lowered it.
    world().SetTimeScale(1.0f);
    timeCheck = true;
    SetActive(gamePauseScreen, false);
    SetActive(pauseButton, true);
    world().State<GameStateManagerStatics>().isGameRunning = true;
}

// These two touch the screen alone: the countdown, the time scale and isGameRunning go on as they
// were.
void GameStateManager::HideGameplayMenu() { SetActive(gameplayScreen, false); }
void GameStateManager::ShowGameplayMenu() { SetActive(gameplayScreen, true); }

// ---- sound, music and colour ----

void GameStateManager::InitializeSettings() {
    const SoundSettings sound = Sound();
    sound.ShowStored();
    // The panel is optional; without it the stored sound settings are still applied below.
    if (SlidersScript* sliders = sensitivity.Get()) {
        sliders->Initialization();
    } else {
        world().log().Info("GameStateManager: no in-level settings panel to initialise");
    }
    // Also in a level whose pause screen has no toggles to show the settings.
    sound.ApplyStored();
}

// The three setters take no value from the control that calls them; each goes through Sound(),
// which hands over the toggles.
void GameStateManager::Set_AmbientSound() { Sound().StoreSound(); }

void GameStateManager::Set_AmbientMusic() { Sound().StoreMusic(); }

void GameStateManager::Set_AmplifyColor() { Sound().StoreColour(); }

// Built anew for each call from the current references, so a reference changed in between is
// picked up. The list is positional: the sound, music and colour toggles first, then the button's
// audio source and the music's.
SoundSettings GameStateManager::Sound() {
    return SoundSettings(world(),
                         {ambientSound, ambientMusic, amplifyColor, buttonAudioSource, bgMusicAudioSource});
}

// A handler for content to call with an object of its choice; like the two after it, it ignores a
// null target.
void GameStateManager::SetTrue(GameObject* target) {
    if (target) target->SetActive(true);
}

void GameStateManager::SetFalse(GameObject* target) {
    if (target) target->SetActive(false);
}

// Flips the object's own active flag, so two calls in a row leave it as it was.
void GameStateManager::ToggleObject(GameObject* target) {
    if (target) target->SetActive(!target->activeSelf());
}

void GameStateManager::SetInformation(const std::string& information) {
    if (Text* text = infoText.Get()) {
        // The text is set before its object is activated, so the label does not appear with older
        // words. It is not hidden again here.
        text->text = information;
        text->gameObject().SetActive(true);
    }
}

}  // namespace overmatch
