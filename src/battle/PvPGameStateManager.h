#pragma once
// The match controller of a team-battle match scene: the start countdown that holds the
// placed combatants back, both teams' kill counts, the player's health and ammunition
// displays, pause and resume, the sound and music toggles (showing the profile's settings as
// the scene opens, without storing or clicking), the victory and defeat screens with the
// victory's pay, the rate prompt, and the way back to the team-battle menus with a step of
// the interstitial rotation. Who wins is the match manager's (PvPMatchManager) decision.
//
// A match has one result: once one is asked for, the pause control is hidden, a Resume behind
// it never sets the match running again, and a second request or result is logged and
// ignored. Pause stops nothing but the running flag (the crosshair's): the clock goes on; Resume
// sets it again at any time before a result, during the countdown too.
//
// Depends on the profile, the shooter kit's displays, the advert seam, the analytics hook and
// the campaign's scene-loading routine and rate prompt.

#include "platform/engine/core/AsyncOperation.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/Ref.h"
#include "platform/engine/reflection/SceneName.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

class AmmoDisplay;
class AudioSource;
class HealthBar;
class Image;
class PvPGameStateManager;
class PvPMatchManager;
class SoundSettings;
class Text;
class Toggle;
class World;

// Program-run statics: world.State<PvPGameStateManagerStatics>().
struct PvPGameStateManagerStatics {
    Ref<PvPGameStateManager> instance;  // the controller of the loaded match scene; empty without one
    bool isGameRunning = false;         // set by the countdown's end and Resume; Pause and a result clear it
    int rateScreenCounter = 1;          // results shown in this run
    int adsCounter = 0;                 // this controller's step of the interstitial rotation
};

class PvPGameStateManager : public Component {
public:
    static constexpr std::string_view kKindName = "PvPGameStateManager";

    static constexpr int kVictoryCash = 300;
    static constexpr float kResultTimeScale = 1e-7f;

    static PvPGameStateManager* instance(World& world);
    static bool isGameRunning(World& world);

    Ref<AudioSource> buttonAudioSource;
    Ref<AudioSource> bgMusicAudioSource;
    Ref<HealthBar> playerHealth;
    Ref<AmmoDisplay> playerGunAmmo;
    std::vector<Ref<GameObject>> touchControls;
    Ref<GameObject> pauseButton;  // among the controls; the controller hides it with a result
    Ref<GameObject> levelCompletedScreen;
    Ref<GameObject> gameRateScreen;
    Ref<Text> currentEarnedCash;
    Ref<GameObject> levelFailScreen;
    Ref<PvPMatchManager> matchManager;
    float timeToWait = 10;
    Ref<Text> countDownText;
    Ref<Text> playerKillCount;
    Ref<Text> enemyKillCount;
    Ref<AudioSource> source;  // the controller's own, found before the first tick
    std::string winEffect;
    Ref<Toggle> ambientSound;
    Ref<Toggle> ambientMusic;
    SceneName canvasSceneName = "PvPMenus";
    Ref<GameObject> loading;
    Ref<Image> loadingRadial;
    Ref<Text> loadingText;
    std::shared_ptr<AsyncOperation> ao;

    bool isTimeCompleted() const { return isTimeCompleted_; }
    // A result has been asked for (the match is decided).
    bool isResultRequested() const { return resultRequested_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    void Initialization(PvPMatchManager* manager);
    void CompletedCountDown();
    void OnClick_Pause();
    void OnClick_Resume();
    // Points the health bar and the ammunition display at the player's new character.
    void InitHealthBar(GameObject* player);
    void SetPlayerKillCount(int value);
    void SetEnemyKillCount(int value);
    // The result, `time` seconds from now.
    void LevelCompleted(float time);
    void LevelFailed(float time);
    // The results themselves.
    void LevelCompleted();
    void LevelFailed();
    void Set_AmbientSound();
    void Set_AmbientMusic();
    void MainMenuButton();

    static void Reflect(Reflector<PvPGameStateManager>& r);

private:
    bool Request(std::string_view what);
    // False (logged) when a result has been shown already.
    bool BeginResult(std::string_view what);
    void DisplayAds();
    SoundSettings Sound();

    bool isTimeCompleted_ = false;
    bool resultRequested_ = false;
    bool resultShown_ = false;
};

}  // namespace overmatch
