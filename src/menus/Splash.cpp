#include "menus/Splash.h"

#include "campaign/InfoDialoge.h"
#include "campaign/SceneLoadingRoutine.h"
#include "platform/engine/core/DeviceServices.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"
#include "platform/services/PreferenceBatch.h"
#include "profile/ProfileServices.h"

namespace overmatch {

void Splash::Awake() {
    // A closed dialog continues one start-up: that of the first start-up screen that is active
    // and enabled at the time.
    InfoDialoge::Closed(world()).Connect(*this, [this] {
        if (world().FindObjectOfType<Splash>() == this) GDPRDone();
    });
    world().SetTimeScale(1.0f);
    if (deleteAllWhenStart) Prefs(world()).DeleteAllData();
    world().device().SetSleepTimeout(DeviceServices::kNeverSleep);
    // A profile that cannot be read is not a new one: erasing it would lose the player's progress.
    const std::optional<int> firstRun = Prefs(world()).TryGetFirstRun();
    if (!firstRun) {
        world().log().Error("Splash: the profile cannot be read; the first-run values are not written");
    } else if (*firstRun == 0) {
        WriteFirstRunProfile();
    }
    GDPRDone();
    Prefs(world()).SetShowLevelsOrHomePref(0);
}

void Splash::WriteFirstRunProfile() {
    // One change to the store: a start cut short leaves either no first run, so the next start
    // writes it again, or a whole one, never a first-run mark without the cash and name.
    PreferenceBatch batch(ProfileStore(world()));
    PlayerPrefsManager prefs(batch);
    prefs.DeleteAllData();
    prefs.SetFirstRun(PlayerPrefsManager::FlagOn);
    prefs.SetIsGDPRSet(PlayerPrefsManager::FlagOn);
    prefs.SetGDPRValue(0);
    prefs.SetLanguage(4);
    prefs.SetAmbientSound(PlayerPrefsManager::FlagOn);
    prefs.SetAmbientMusic(PlayerPrefsManager::FlagOn);
    prefs.SetGameDifficulty(1);
    prefs.SetQuality(0);
    world().device().SetQualityLevel(0);
    prefs.SetPlayerName("Agent");
    prefs.SetIsPlayerNameSet(PlayerPrefsManager::FlagOn);
    prefs.SetLevelsOfStory_One(1);
    prefs.SetLevelsOfStory_Two(1);
    prefs.SetUnlockGun(0, PlayerPrefsManager::FlagOn);
    prefs.SetCurrentlySelectedCharacterType(1);
    prefs.SetUnlockAntiTerroristCharacter(0, PlayerPrefsManager::FlagOn);
    prefs.SetUnlockTerroristCharacter(0, PlayerPrefsManager::FlagOn);
    prefs.SetCurrentlySelectedGun(0);
    prefs.SetCurrentlySelectedAntiTerroristCharacter(0);
    prefs.SetCurrentlySelectedTerroristCharacter(0);
    prefs.SetSensitivity(1.3f);
    prefs.SetFAR(60);
    prefs.SetEnergy(10);
    prefs.SetEnemyKilled(0);
    prefs.SetPvPCounter(0);
    // Added to the erased balance, so the stored cash is exactly the starting score.
    prefs.SetCash(startingScore);
    if (!batch.Commit()) world().log().Error("Splash: the first-run profile could not be stored");
}

void Splash::GDPRDone() {
    if (adsManager.IsNone()) {
        world().log().Warning("Splash '{}': no adsManager template; the game runs without the advert manager",
                              gameObject().Path());
    } else if (GameObject* manager = adsManager.Resolve(world())) {
        world().Instantiate(*manager);
    } else {
        world().log().Error("Splash '{}': there is no template '{}' for the advert manager",
                            gameObject().Path(), adsManager.name());
    }
    if (GameObject* screen = loadingScreen.Get()) screen->SetActive(true);
    StartCoroutine(Method());
}

Routine Splash::Method() {
    if (Image* bar = loadingRadial.Get()) bar->SetFillAmount(0.0f);
    if (Text* text = loadingText.Get()) text->text.clear();
    if (GameObject* screen = loadingScreen.Get()) screen->SetActive(true);
    co_await Wait(startDelay);
    LoadTheLevel(world().scenes().activeSceneIndex() + 1);
}

void Splash::LoadTheLevel(int index) {
    StartCoroutine(SceneLoadingRoutine::Start(world(), index, {loadingScreen, loadingRadial, loadingText}, ao,
                                              SceneLoadingRoutine::Style::StartUp));
}

}  // namespace overmatch
