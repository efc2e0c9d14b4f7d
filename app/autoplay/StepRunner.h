#pragma once
// Plays one step of a session (SessionStep) in a game of its own on the session's profile: the
// game starts at the start-up screen, as a player's next start does, and the step goes from the
// home screen through the menus' controls. Fights are the bot's (PlayerBot through the
// player's stick, look and fire); everything else is taps. It works out, from what it did and
// saw, what the rules allow the step to change (StepOutcome::expected).
//
// A step that cannot go on (a control that never comes, a fight with no result in its time)
// throws std::runtime_error with what was awaited.

#include "autoplay/ProfileSnapshot.h"
#include "autoplay/SessionStep.h"
#include "autoplay/StepOutcome.h"

#include <filesystem>
#include <memory>
#include <string>

namespace overmatch {

class ContentPack;
class GameDriver;

class StepRunner {
public:
    StepRunner(std::shared_ptr<const ContentPack> pack, std::filesystem::path profile);

    // Plays `step` and returns its outcome with the profile as the game left it in `after`, on
    // disk by then. The game goes on running, the profile open, until Close or the next Run.
    StepOutcome Run(const SessionStep& step, ProfileSnapshot& after);
    void Close();
    ~StepRunner();

    // Game seconds a match may last before the step gives up on it.
    static constexpr double kMatchLimit = 1200;
    // A survival run has no win and the bot may hold it for ever: after this much play the
    // player leaves it. One it gives up waits up to kSurvivalDeathLimit for its death: the
    // player's health comes back while a wave wears it down, so a death takes minutes, and on
    // an easy setting it may not come at all (then the player leaves too).
    static constexpr double kSurvivalPlay = 120;
    static constexpr double kSurvivalDeathLimit = 1800;
    // How long the end of a survival run may take to show after the player's death.
    static constexpr double kSurvivalEndWait = 30;
    static constexpr int kLevelAttempts = 3;

private:
    std::unique_ptr<GameDriver> Open(const SessionStep& step, StepOutcome& outcome);
    // Waits for a control or panel to be up; throws when it does not come.
    static void Await(GameDriver& game, const std::string& path, double seconds = 20);
    static void Tap(GameDriver& game, const std::string& control);
    // Shows the rewarded video behind `control` and waits until the advert and its late
    // reports are over; true when the way the viewer left it earns the reward (StepExpectation).
    static bool Video(GameDriver& game, const SessionStep& step, const std::string& control);
    static void CloseDialogs(GameDriver& game);

    void Name(GameDriver& game, const SessionStep& step, StepOutcome& outcome);
    void FreeCoins(GameDriver& game, const SessionStep& step, StepOutcome& outcome);
    void Shop(GameDriver& game, StepOutcome& outcome);
    void Level(GameDriver& game, const SessionStep& step, StepOutcome& outcome);
    void Survival(GameDriver& game, const SessionStep& step, StepOutcome& outcome);
    void Battle(GameDriver& game, const SessionStep& step, StepOutcome& outcome);
    // Picks the step's difficulty on the difficulty screen, opened from the level screen.
    void Difficulty(GameDriver& game, const SessionStep& step, StepOutcome& outcome);
    // Fights a match with PlayerBot on the move until a result screen is up or `limit` game
    // seconds have passed: the match's JSON of `show` (its result null on the time-out) with
    // the fight's `gameSeconds`. Levels and survival runs fight through LevelStep.
    static nlohmann::json MatchFight(GameDriver& game, double limit);

    std::shared_ptr<const ContentPack> pack_;
    std::filesystem::path profile_;
    std::unique_ptr<GameDriver> game_;
};

}  // namespace overmatch
