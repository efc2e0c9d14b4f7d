#pragma once
// The level controller of a campaign level scene: the objective screen or the opening cut
// scene, the player's spawn with its camera and interface, play, the optional countdown with
// its alarm, pause and resume, the sound and music toggles, and the end of the level: the
// win, the loss, the time-out and the survival result with their pay, the rate offer, the
// rewarded-video offers, the leave buttons and the scene-loading routine.
//
// Other objects of the level reach it through instance(world). A level has one outcome: the
// first win, loss, time-out or survival result requested is the one that happens; later
// requests are logged and ignored (a skip bought on the failed screen turns a loss into a
// win, once).
//
// Its collaborators: the outcome is a LevelOutcome, the clock a Countdown over the time
// fields, the sound, music and colour toggles the SoundSettings the menus' settings panel
// shares, the player a CampaignPlayerSpawn, and the story's progress is CampaignStory's. The
// start of the level and play are defined in GameStateManager.cpp, its end in
// GameStateManagerOutcome.cpp.
//
// Depends on the profile, the catalogue, the shooter kit, the advert seam, the analytics hook
// and the in-level settings sliders; the level loader's LevelManager hands it the level to play.

#include "campaign/LevelOutcome.h"
#include "platform/engine/core/AsyncOperation.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/reflection/SceneName.h"

#include <memory>
#include <string>
#include <string_view>

namespace overmatch {

class AmmoDisplay;
class AudioSource;
class GameStateManager;
class HealthBar;
class Image;
class InfoDialoge;
class SlidersScript;
class LevelManager;
class LevelProgress;
class SlowMotionAbility;
class SoundSettings;
class Text;
class Toggle;
class Typewriter;
class WaypointList;
class World;

// Program-run statics: world.State<GameStateManagerStatics>().
struct GameStateManagerStatics {
    Ref<GameStateManager> instance;  // the controller of the loaded level scene; empty without one
    bool isGameRunning = false;      // in play: after Play, not paused, no result yet
    int rateScreenCounter = 1;       // shared by the win and the survival result
    int adsCounter = 0;              // this controller's step of the interstitial rotation
};

class GameStateManager : public Component {
public:
    static constexpr std::string_view kKindName = "GameStateManager";
    // What a survival run pays for each kill when the player's death ends it.
    static constexpr int kSurvivalCashPerKill = 30;

    // The controller of the loaded level scene, or null when the scene has none.
    static GameStateManager* instance(World& world);
    static bool isGameRunning(World& world);

    // ---- level start, play and the countdown ----
    Ref<AudioSource> buttonAudioSource;   // the click; its object is active only while sound is on
    Ref<AudioSource> bgMusicAudioSource;  // its object is active only while music is on
    Ref<GameObject> player;               // spawned
    Ref<GameObject> mainCam;              // spawned
    Ref<GameObject> playerPath;           // the level's start point, with the player's waypoints
    Ref<WaypointList> currentPlayerPath;
    Ref<HealthBar> playerHealth;
    Ref<AmmoDisplay> playerGunAmmo;
    Ref<GameObject> levelObjectiveScreen;
    Ref<GameObject> playButton;
    Ref<GameObject> skipButton;
    Ref<Typewriter> objectiveTyper;
    bool isSkippedCutScene = false;  // the skip or the Play control has been offered
    Ref<LevelManager> currentActiveLevel;
    Ref<LevelProgress> currentProgressLevel;
    Ref<GameObject> pauseButton;  // the controls of play: shown in play, hidden by the pause and the outcome
    Ref<GameObject> timeBar;
    Ref<GameObject> gameplayScreen;
    Ref<GameObject> swipeTutorials;
    bool useTimeLimit = false;
    bool haveCutScene = false;
    float seconds = 59;
    float minutes = 0;
    Ref<Text> timeText;
    Ref<Text> infoText;
    Ref<AudioSource> source;  // the controller's own, found before the first tick
    std::string alarm;        // clips
    std::string loseEffect;
    std::string winEffect;
    bool alarmCheck = false;
    Ref<GameObject> gamePauseScreen;
    Ref<SlowMotionAbility> sloMo;
    bool timeCheck = false;          // the countdown runs only while set
    Ref<SlidersScript> sensitivity;  // the pause screen's sensitivity and view-distance sliders
    Ref<Toggle> ambientSound;
    Ref<Toggle> ambientMusic;
    Ref<Toggle> amplifyColor;
    int levelCash = 0;

    // ---- the outcome ----
    int cashForCurrentLevel = 0;
    Ref<Text> currentEarnedCash;
    Ref<GameObject> levelCompletedScreen;
    Ref<GameObject> levelFailScreen;
    Ref<GameObject> levelFailWait;  // scene content; the logic never switches them
    Ref<GameObject> levelFailFinal;
    Ref<GameObject> gameRateScreen;
    Ref<GameObject> nextButton;
    Ref<GameObject> levelCompleteText;
    Ref<GameObject> doubleRewardBtn;
    Ref<GameObject> doubleReward;
    Ref<GameObject> skipLevel;
    Ref<Text> timesUpText;
    Ref<InfoDialoge> infoDialoge;
    SceneName canvasSceneName = "Menus";
    Ref<GameObject> loading;
    Ref<Image> loadingRadial;
    Ref<Text> loadingText;
    std::shared_ptr<AsyncOperation> ao;  // the load of the scene-loading routine

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Called by the activated level's LevelManager before its first tick.
    void SetCurrentLevelObjective(LevelManager& level);
    void ShowSkipButton();
    // The end of the cut scene's path.
    void CutSceneCompleted();
    void SkipCutScene();
    // The Play control: play starts.
    void OkButton();
    void TimeDown();
    // The controller alone shows and hides the pause control: a resume behind an outcome
    // leaves it hidden.
    void PauseGame();
    void ResumeGame();
    // Around the last-enemy slow-motion shot.
    void HideGameplayMenu();
    void ShowGameplayMenu();
    void InitializeSettings();
    void Set_AmbientSound();
    void Set_AmbientMusic();
    void Set_AmplifyColor();
    void SetTrue(GameObject* target);
    void SetFalse(GameObject* target);
    void ToggleObject(GameObject* target);
    void SetInformation(const std::string& information);

    // Requests with a delay: the countdown stops now and the result follows.
    void LevelCompleted(float delay);
    void LevelFailed(float delay);
    void SurvivalComplete(float delay, int kills);
    // The results themselves, at once.
    void LevelCompleted();
    void LevelFailed();
    void TimeFailed();

    void CalculateCashForLevel(int amount);
    void DoubleRewardVideo();
    // The advert manager's reward for a watched double-reward video.
    void DoubleTheReward();
    void SkipLevelWatchVideo();
    // The advert manager's reward for a watched skip-level video.
    void SkipTheLevel();
    void RewardedVideoFailed();

    void RetryButton();
    void MainMenuButton();
    void LevelsButton();
    // The played story's next level, in the level scene that holds it (the menus once the
    // story's last level is reached).
    void NextButton();
    void DisplayAds();

    // The scene-loading routine, by build index or by scene name.
    void LoadTheLevel(int buildIndex);
    void LoadTheLevel(const std::string& sceneName);

    // The level's result as asked for so far, for a front end to report.
    const LevelOutcome& outcome() const { return outcome_; }

    static void Reflect(Reflector<GameStateManager>& r);

private:
    static void SetActive(const Ref<GameObject>& object, bool value);
    // The story the profile's Map names: 1 or 2; any other value plays story one.
    int Story();
    void SpawnPlayer();
    SoundSettings Sound();
    void PlayOnSource(const std::string& clip);
    void BeginResult();
    void RunWinSequence();
    void RunLossSequence();
    void OfferRate(int every);
    int LevelPay() const;
    // The outcome's request, with the end of the countdown and of the pause control.
    bool Request(LevelOutcome::Result result, std::string_view what);
    void CompleteAfterDelay();
    void FailAfterDelay();
    Routine SurvivalResult(float delay, int kills);
    void Leave(int showLevelsOrHome);
    void ShowLoading();

    LevelOutcome outcome_{kKindName};
    // What the survival result paid: a doubled reward pays it again, not the level's cash.
    int survivalPay_ = 0;
    // The time scale a pause replaced, put back by a resume behind a result.
    float scaleBeforePause_ = 1.0f;
};

}  // namespace overmatch
