/*
 * Runs a match scene from its start countdown to its one result. Update ticks the countdown and
 * hands over to CompletedCountDown, which gives the player the controls and tells the match
 * manager to start the fight. A result comes in two steps: the timed LevelCompleted or LevelFailed
 * passes Request, which claims the match, and Invoke later calls the untimed one, which passes
 * BeginResult before it shows anything. The flags of those steps belong to this component, while
 * the running flag and the counters live in the world's state and outlast the scene.
 */
#include "battle/PvPGameStateManager.h"

#include "ads/Adverts.h"
#include "ads/AnalyticsEvents.h"
#include "battle/PvPMatchManager.h"
#include "campaign/CampaignStory.h"
#include "campaign/RatePrompt.h"
#include "campaign/SceneLoadingRoutine.h"
#include "platform/engine/core/World.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"
#include "platform/engine/widgets/Toggle.h"
#include "platform/kit/AmmoDisplay.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/HealthBar.h"
#include "platform/services/PreferenceBatch.h"
#include "profile/ProfileServices.h"
#include "profile/SoundSettings.h"

#include <string>

namespace overmatch {

namespace {

void SetActive(const Ref<GameObject>& object, bool value) {
    if (GameObject* o = object.Get()) o->SetActive(value);
}

void Write(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->text = value;
}

using Statics = PvPGameStateManagerStatics;

}  // namespace

void PvPGameStateManager::Reflect(Reflector<PvPGameStateManager>& r) {
    using G = PvPGameStateManager;
    r.Field("buttonAudioSource", &G::buttonAudioSource)
        .Field("bgMusicAudioSource", &G::bgMusicAudioSource)
        .Field("playerHealth", &G::playerHealth)
        .Field("playerGunAmmo", &G::playerGunAmmo)
        .Field("touchControls", &G::touchControls)
        .Field("pauseButton", &G::pauseButton)
        .Field("levelCompletedScreen", &G::levelCompletedScreen)
        .Field("gameRateScreen", &G::gameRateScreen)
        .Field("currentEarnedCash", &G::currentEarnedCash)
        .Field("levelFailScreen", &G::levelFailScreen)
        .Field("matchManager", &G::matchManager)
        .Field("timeToWait", &G::timeToWait)
        .Field("countDownText", &G::countDownText)
        .Field("playerKillCount", &G::playerKillCount)
        .Field("enemyKillCount", &G::enemyKillCount)
        .Field("source", &G::source)
        .Field("winEffect", &G::winEffect)
        .Field("ambientSound", &G::ambientSound)
        .Field("ambientMusic", &G::ambientMusic)
        .Field("canvasSceneName", &G::canvasSceneName)
        .Field("loading", &G::loading)
        .Field("loadingRadial", &G::loadingRadial)
        .Field("loadingText", &G::loadingText)
        .Live("isTimeCompleted", &G::isTimeCompleted_)
        .Live("isGameRunning", [](const G& g) { return g.world().State<Statics>().isGameRunning; })
        .Live("rateScreenCounter", [](const G& g) { return g.world().State<Statics>().rateScreenCounter; })
        .Live("adsCounter", [](const G& g) { return g.world().State<Statics>().adsCounter; })
        .Handler("OnClick_Pause", &G::OnClick_Pause)
        .Handler("OnClick_Resume", &G::OnClick_Resume)
        .Handler("Set_AmbientSound", &G::Set_AmbientSound)
        .Handler("Set_AmbientMusic", &G::Set_AmbientMusic)
        .Handler("MainMenuButton", &G::MainMenuButton);
}

PvPGameStateManager* PvPGameStateManager::instance(World& world) {
    return world.State<Statics>().instance.Get();
}

bool PvPGameStateManager::isGameRunning(World& world) { return world.State<Statics>().isGameRunning; }

// Done in Awake because PvPMatchManager::Start and its SpawnPlayer look the controller up through
// this reference.
void PvPGameStateManager::Awake() { world().State<Statics>().instance = this; }

void PvPGameStateManager::OnEnable() {
    // A player who muted the music must not hear it start with every match.
    const SoundSettings sound = Sound();
    sound.ShowStored();
    sound.ApplyStored();
}

void PvPGameStateManager::Start() {
    // The flag outlasts the scene, so a value left by an earlier match is cleared before this
    // countdown.
    world().State<Statics>().isGameRunning = false;
    SetEnemyKillCount(0);
    SetPlayerKillCount(0);
    for (const Ref<GameObject>& control : touchControls) SetActive(control, false);
    isTimeCompleted_ = false;
    // Replaces whatever the scene assigned; without an AudioSource on this object the win effect
    // is skipped with a warning.
    source = GetComponent<AudioSource>();
}

void PvPGameStateManager::Update() {
    if (isTimeCompleted_) return;
    timeToWait -= static_cast<float>(world().deltaTime());
    // The cast drops the fraction: 9.98 shows as 9, and the whole last second, from 0.99 down,
    // shows as 0. The countdown ends on the first tick below zero, not on the one that first shows
    // 0.
    Write(countDownText, std::to_string(static_cast<int>(timeToWait)));
    if (timeToWait < 0) {
        isTimeCompleted_ = true;
        CompletedCountDown();
    }
}

void PvPGameStateManager::Initialization(PvPMatchManager* manager) { matchManager = manager; }

void PvPGameStateManager::CompletedCountDown() {
    // The pause button is one of these controls, so the loop would bring it back; hiding it has to
    // come after.
    for (const Ref<GameObject>& control : touchControls) SetActive(control, true);
    // A match decided during the countdown keeps its pause control hidden.
    if (resultRequested_) SetActive(pauseButton, false);
    if (Text* text = countDownText.Get()) text->gameObject().SetActive(false);
    // A result already on screen keeps the flag off: BeginResult has cleared it and would not run
    // a second time to clear it again.
    world().State<Statics>().isGameRunning = !resultShown_;
    if (PvPMatchManager* manager = matchManager.Get()) {
        manager->MatchStarted();
    } else {
        world().log().Error(
            "PvPGameStateManager: the countdown is over but no match manager starts the match");
    }
}

void PvPGameStateManager::OnClick_Pause() { world().State<Statics>().isGameRunning = false; }

void PvPGameStateManager::OnClick_Resume() {
    // Pause needs no such check, as it only clears a flag that a result clears too.
    if (resultRequested_) {
        world().log().Info("PvPGameStateManager: Resume leaves the match as it is: its result is asked for");
        return;
    }
    world().State<Statics>().isGameRunning = true;
}

// Called for each character the match manager places, respawns included, because the displays
// would otherwise keep pointing at the earlier copy. A null player clears both targets.
void PvPGameStateManager::InitHealthBar(GameObject* player) {
    if (HealthBar* bar = playerHealth.Get()) bar->target = player;
    if (AmmoDisplay* ammo = playerGunAmmo.Get()) {
        ammo->motor = player ? player->GetComponentInChildren<CharacterMotor>() : nullptr;
    }
}

void PvPGameStateManager::SetPlayerKillCount(int value) { Write(playerKillCount, std::to_string(value)); }

void PvPGameStateManager::SetEnemyKillCount(int value) { Write(enemyKillCount, std::to_string(value)); }

// Claims the match for the first result asked for. If LevelCompleted(5) is followed by
// LevelFailed(5), the second call gets false here and schedules nothing, so the victory stands.
bool PvPGameStateManager::Request(std::string_view what) {
    if (resultRequested_) {
        world().log().Warning("PvPGameStateManager: {} ignored: the match has its result already", what);
        return false;
    }
    resultRequested_ = true;
    SetActive(pauseButton, false);
    return true;
}

void PvPGameStateManager::LevelCompleted(float time) {
    if (Request("LevelCompleted")) {
        // The cast picks the overload without arguments; the bare name is ambiguous between the
        // two.
        Invoke(static_cast<void (PvPGameStateManager::*)()>(&PvPGameStateManager::LevelCompleted), time);
    }
}

void PvPGameStateManager::LevelFailed(float time) {
    if (Request("LevelFailed")) {
        Invoke(static_cast<void (PvPGameStateManager::*)()>(&PvPGameStateManager::LevelFailed), time);
    }
}

// The second gate, at the moment of showing. The untimed results can be called without Request, so
// a delayed one may still arrive after another is on screen; it is turned away here, before any
// pay or screen.
bool PvPGameStateManager::BeginResult(std::string_view what) {
    if (resultShown_) {
        world().log().Warning("PvPGameStateManager: {} ignored: a result is shown already", what);
        return false;
    }
    resultShown_ = true;
    // Also set here for a result that skipped Request, so that Resume and later requests are
    // refused.
    resultRequested_ = true;
    SetActive(pauseButton, false);
    Statics& statics = world().State<Statics>();
    statics.isGameRunning = false;
    RatePrompt::Offer(world(), statics.rateScreenCounter, 2, gameRateScreen);
    return true;
}

void PvPGameStateManager::LevelCompleted() {
    if (!BeginResult("LevelCompleted")) return;
    {
        // The win and its pay are one change: an interrupted run keeps both or neither.
        PreferenceBatch batch(ProfileStore(world()));
        // Built over the batch rather than the profile store, so both writes wait for Commit.
        PlayerPrefsManager prefs(batch);
        prefs.SetPvPCounter(NextOf(prefs.GetPvPCounter()));
        prefs.SetCash(kVictoryCash);
        batch.Commit();
    }
    Write(currentEarnedCash, "Cash earned : " + std::to_string(kVictoryCash));
    SetActive(levelCompletedScreen, true);
    if (AudioSource* audio = source.Get()) {
        audio->PlayOneShot(winEffect);
    } else {
        world().log().Warning("PvPGameStateManager '{}': no audio source for '{}'", gameObject().Path(),
                              winEffect);
    }
    AnalyticsEvents::Report(world(), "PvP_Complete");
    // Nearly a standstill but not zero: at 1e-7 one second of game time takes 10,000,000 real
    // seconds. MainMenuButton puts the scale back to 1.
    world().SetTimeScale(kResultTimeScale);
}

void PvPGameStateManager::LevelFailed() {
    if (!BeginResult("LevelFailed")) return;
    SetActive(levelFailScreen, true);
    AnalyticsEvents::Report(world(), "PvP_Fail");
    world().SetTimeScale(kResultTimeScale);
}

SoundSettings PvPGameStateManager::Sound() {
    return SoundSettings(world(), {ambientSound, ambientMusic, {}, buttonAudioSource, bgMusicAudioSource});
}

void PvPGameStateManager::Set_AmbientSound() { Sound().StoreSound(); }

void PvPGameStateManager::Set_AmbientMusic() { Sound().StoreMusic(); }

// The step is kept in the world's state, so the rotation goes on from one match to the next.
void PvPGameStateManager::DisplayAds() { ShowInterstitialStep(world(), world().State<Statics>().adsCounter); }

void PvPGameStateManager::MainMenuButton() {
    DisplayAds();
    // A result leaves the world's time scale near zero; it is restored before the loading
    // coroutine starts.
    world().SetTimeScale(1.0f);
    Prefs(world()).SetShowLevelsOrHomePref(0);
    StartCoroutine(SceneLoadingRoutine::Start(world(), canvasSceneName.value,
                                              {loading, loadingRadial, loadingText}, ao));
}

}  // namespace overmatch
