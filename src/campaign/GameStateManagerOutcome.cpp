// The end of a campaign level in its controller: the outcome's requests and results with their pay, the
// rewarded-video offers and leaving the level. The start of the level and play are in
// GameStateManager.cpp.

#include "campaign/GameStateManager.h"

#include "ads/Adverts.h"
#include "ads/AnalyticsEvents.h"
#include "campaign/CampaignStory.h"
#include "campaign/InfoDialoge.h"
#include "campaign/LevelScenes.h"
#include "campaign/RatePrompt.h"
#include "campaign/SceneLoadingRoutine.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Text.h"
#include "profile/ProfileServices.h"

#include <cstdint>
#include <optional>
#include <string>

namespace overmatch {

namespace {

using Result = LevelOutcome::Result;

// Takes 64 bits because DoubleTheReward passes twice an int: a total of 1,500,000,000 becomes
// 3,000,000,000, more than a 32-bit int can hold.
std::string EarnedCashLine(std::int64_t cash) { return "Cash earned : " + std::to_string(cash); }

}  // namespace

// The gate for a new outcome: when the outcome object refuses, the countdown and the pause control
// stay as they are. Once it accepts, the clock stops right away, not when the delayed result
// appears.
bool GameStateManager::Request(LevelOutcome::Result result, std::string_view what) {
    if (!outcome_.Request(result, what, world().log())) return false;
    timeCheck = false;
    SetActive(pauseButton, false);
    return true;
}

void GameStateManager::LevelCompleted(float delay) {
    if (Request(Result::Won, "LevelCompleted")) Invoke(&GameStateManager::CompleteAfterDelay, delay);
}

void GameStateManager::LevelFailed(float delay) {
    if (Request(Result::Failed, "LevelFailed")) Invoke(&GameStateManager::FailAfterDelay, delay);
}

void GameStateManager::SurvivalComplete(float delay, int kills) {
    if (Request(Result::Survived, "SurvivalComplete")) StartCoroutine(SurvivalResult(delay, kills));
}

// Asks again after the delay because the immediate LevelCompleted() may have shown the win
// already; without the check the sequence and its pay could run twice.
void GameStateManager::CompleteAfterDelay() {
    if (outcome_.Pending(Result::Won)) RunWinSequence();
}

void GameStateManager::FailAfterDelay() {
    if (outcome_.Pending(Result::Failed)) RunLossSequence();
}

// Serves as a fresh request and as a shortcut for a delayed one: a pending win is shown now
// without a second Request, which would be refused because the level already has its outcome.
void GameStateManager::LevelCompleted() {
    if (outcome_.Pending(Result::Won) || Request(Result::Won, "LevelCompleted")) RunWinSequence();
}

void GameStateManager::LevelFailed() {
    if (outcome_.Pending(Result::Failed) || Request(Result::Failed, "LevelFailed")) RunLossSequence();
}

// Has no pending branch, since the request and the result of a time-out both happen in this call.
void GameStateManager::TimeFailed() {
    if (!Request(Result::TimedOut, "TimeFailed")) return;
    outcome_.MarkShown();
    world().SetTimeScale(outcome_.timeScale());
    timeCheck = false;
    SetActive(levelFailScreen, true);
    // The time-out shares the loss screen; this text tells the two apart, and RunLossSequence
    // hides it.
    if (Text* text = timesUpText.Get()) {
        text->gameObject().SetActive(true);
        text->text = "Time Over.";
    }
    if (Text* text = timeText.Get()) text->text = "00:00";
}

// The win, loss and survival results end play; the time-out leaves the running flag set.
void GameStateManager::BeginResult() {
    // Marks the result as shown before anything else, so that a delayed call arriving later does
    // not find it still pending.
    outcome_.MarkShown();
    timeCheck = false;
    world().State<GameStateManagerStatics>().isGameRunning = false;
}

// The counter is program-run state, so wins and survival results count together across level
// scenes; a win passes 4 for every, a survival result 2.
void GameStateManager::OfferRate(int every) {
    RatePrompt::Offer(world(), world().State<GameStateManagerStatics>().rateScreenCounter, every,
                      gameRateScreen);
}

int GameStateManager::LevelPay() const { return LevelOutcome::LevelPay(levelCash, cashForCurrentLevel); }

void GameStateManager::RunWinSequence() {
    BeginResult();
    OfferRate(4);

    PlayerPrefsManager prefs = Prefs(world());
    const int story = Story();
    // A true return means the story's last level was won: there is no level for Next to open, so
    // the completion text is shown instead.
    if (WinCurrentLevel(prefs, story)) {
        SetActive(nextButton, false);
        SetActive(levelCompleteText, true);
    }

    // DoubleTheReward works out this total again from the same two fields, so neither may change
    // while the completed screen is open.
    const int total = LevelPay();
    if (Text* text = currentEarnedCash.Get()) text->text = EarnedCashLine(total);
    prefs.SetCash(total);

    SetActive(levelCompletedScreen, true);
    PlayOnSource(winEffect);
    // The level number is read back from the profile after WinCurrentLevel has run. The story
    // picks the prefix: level 3 of story one reports "Level_Complete_One3".
    AnalyticsEvents::Report(world(), (story == 1 ? "Level_Complete_One" : "Level_Complete_Two") +
                                         std::to_string(CurrentLevelOf(prefs, story)));
    world().SetTimeScale(outcome_.timeScale());
}

void GameStateManager::RunLossSequence() {
    BeginResult();
    const int story = Story();
    AnalyticsEvents::Report(world(), (story == 1 ? "Level_Fail_One" : "Level_Fail_Two") +
                                         std::to_string(CurrentLevelOf(Prefs(world()), story)));
    SetActive(levelFailScreen, true);
    world().SetTimeScale(outcome_.timeScale());
    if (Text* text = timesUpText.Get()) text->gameObject().SetActive(false);
}

// A coroutine carries the kill count across the delay, which the argument-free callbacks given to
// Invoke do not.
Routine GameStateManager::SurvivalResult(float delay, int kills) {
    co_await Wait(delay);
    BeginResult();
    OfferRate(2);
    // At 30 a kill, 7 kills make 210. The level's own cash plays no part, so the amount is kept in
    // survivalPay_ for a later doubling.
    const int cash = LevelOutcome::KillPay(kills, kSurvivalCashPerKill);
    survivalPay_ = cash;
    if (Text* text = currentEarnedCash.Get()) text->text = EarnedCashLine(cash);
    Prefs(world()).SetCash(cash);
    SetActive(levelCompletedScreen, true);
    PlayOnSource(winEffect);
    world().SetTimeScale(outcome_.timeScale());
}

void GameStateManager::CalculateCashForLevel(int amount) {
    cashForCurrentLevel = LevelOutcome::AddCash(cashForCurrentLevel, amount);
}

// ---- rewarded videos ----

void GameStateManager::DoubleRewardVideo() {
    // Checked before the offer, so that the player does not watch a video whose reward
    // DoubleTheReward would refuse.
    if (outcome_.payDoubled()) {
        world().log().Info("GameStateManager: the reward is already doubled; no video offered");
        return;
    }
    // An accepted offer ends the method: the doubling waits until the advert manager calls
    // DoubleTheReward. A failed offer opens the dialog, which hides the doubleReward panel when it
    // closes.
    if (OfferRewardedVideo(world(), RewardedVideoType::ForCashDoubleReward)) return;
    if (InfoDialoge* dialog = infoDialoge.Get()) {
        dialog->ShowInformation("Video Failed to load", doubleReward.Get());
    }
}

void GameStateManager::DoubleTheReward() {
    if (!outcome_.DoublePay()) {
        world().log().Warning("GameStateManager: DoubleTheReward ignored: the reward is already doubled");
        return;
    }
    SetActive(doubleRewardBtn, false);
    // Pays the single amount a second time while the text shows both together: a survival run of
    // 210 passes 210 to SetCash again and displays 420.
    const int total = outcome_.result() == Result::Survived ? survivalPay_ : LevelPay();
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
    // A skip bought on the failed screen replaces the loss with a win.
    if (!outcome_.SkipToWin("SkipTheLevel", world().log())) return;
    // SkipToWin is called directly instead of through Request, so the countdown and the pause
    // control are ended here.
    timeCheck = false;
    SetActive(pauseButton, false);
    // The listed panels are hidden when the player closes the message, which leaves the completed
    // screen that RunWinSequence opens.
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
    // This flag is the one difference between the two buttons: MainMenuButton stores 0 and
    // LevelsButton stores FlagOn.
    Prefs(world()).SetShowLevelsOrHomePref(showLevelsOrHome);
    ShowLoading();
    // A result sets its own time scale, so it goes back to 1 for the next scene to start at normal
    // speed.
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
    const int next = AdvanceCurrentLevel(prefs, Story());
    ShowLoading();
    world().SetTimeScale(1.0f);
    prefs.SetShowLevelsOrHomePref(PlayerPrefsManager::FlagOn);
    // The next level may live in another level scene than this one; that scene's loader picks
    // it from the profile, in the story being played. Next is hidden once the last level is won,
    // so the menus serve only a level beyond the story.
    const std::optional<std::string> scene =
        next <= kLastStoryLevel ? LevelScenes{}.SceneOf(next) : std::nullopt;
    // Two cases end in the menus: a number above kLastStoryLevel, and one for which SceneOf gives
    // no scene.
    world().scenes().LoadScene(scene ? *scene : canvasSceneName.value);
    DisplayAds();
}

// The counter is program-run state, so the rotation carries on from scene to scene instead of
// restarting with each controller.
void GameStateManager::DisplayAds() {
    ShowInterstitialStep(world(), world().State<GameStateManagerStatics>().adsCounter);
}

// Unlike the leave buttons, this load runs as a coroutine that is handed the loading panel, its
// ring and its text.
void GameStateManager::LoadTheLevel(int buildIndex) {
    StartCoroutine(
        SceneLoadingRoutine::Start(world(), buildIndex, {loading, loadingRadial, loadingText}, ao));
}

void GameStateManager::LoadTheLevel(const std::string& sceneName) {
    StartCoroutine(SceneLoadingRoutine::Start(world(), sceneName, {loading, loadingRadial, loadingText}, ao));
}

}  // namespace overmatch
