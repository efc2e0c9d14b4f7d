/*
 * Plays one session step from a fresh start of the game to a snapshot of the profile it leaves.
 * Run closes the game before it, has Open start a new one and wait for the home screen, then hands
 * over to the method for the step's kind. Those methods go through Tap, Await, Video and
 * CloseDialogs, which run the game's frames until a control is up or an advert has gone. Along the
 * way each records in the shared StepOutcome what the step may have changed. A wait that Await
 * gives up on throws out of Run.
 */
#include "autoplay/StepRunner.h"

#include "autoplay/GameDriver.h"
#include "autoplay/InvariantChecker.h"
#include "autoplay/SessionPlan.h"
#include "menus/Splash.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/services/SqlitePreferenceStore.h"
#include "profile/CatalogueServices.h"
#include "profile/GameData.h"
#include "profile/PlayerPrefsManager.h"

#include <fmt/format.h>

#include <stdexcept>

namespace overmatch {
namespace {

// The longest a rewarded video may keep the game waiting: its length, the viewer's leave time,
// a late report and a load.
constexpr double kVideoWait = 60;

bool AdvertUp(GameDriver& game) { return game.world().State<SimulatedAds>().onScreen().has_value(); }

int Cash(GameDriver& game) { return PlayerPrefsManager(game.store()).GetCash(); }

// A missing key, a value that is not an int and a number other than kOwned all count as not owned.
bool Owns(GameDriver& game, const std::string& key) {
    const auto read = game.store().Read(key);
    const int* value = read.status == ReadStatus::Found ? std::get_if<int>(&read.value) : nullptr;
    return value && *value == InvariantChecker::kOwned;
}

}  // namespace

std::unique_ptr<GameDriver> StepRunner::Open(const SessionStep& step, StepOutcome& outcome) {
    auto game = std::make_unique<GameDriver>(pack_, profile_, step.seed, step.adverts);
    // A new player's first start stores the first-run profile: the starting cash and the first
    // level of each story open.
    if (game->startedEmpty()) {
        // The loop ends after its first Splash, so the starting cash is counted once however many
        // there are. With no Splash in the world nothing is added to what is expected.
        for (const Splash* splash : game->world().FindObjectsOfType<Splash>()) {
            outcome.expected.paid += splash->startingScore;
            outcome.expected.levelsMayOpen[1] = 1;
            outcome.expected.levelsMayOpen[2] = 1;
            outcome.expected.difficulty = InvariantChecker::kFirstRunDifficulty;
            break;
        }
    }
    Await(*game, "Canvas/Home/Soldiers");
    return game;
}

void StepRunner::Await(GameDriver& game, const std::string& path, double seconds) {
    if (!game.RunUntil([&] { return game.Active(path); }, seconds))
        throw std::runtime_error(fmt::format("{} did not come up within {:g} s", path, seconds));
}

void StepRunner::Tap(GameDriver& game, const std::string& control) {
    // A tap waits for a full-screen advert to leave and for its control to come up, as a
    // player's finger does.
    game.RunUntil([&] { return !AdvertUp(game); }, kVideoWait);
    // A control that begins with "=" names a handler, such as =NameManager.SetName, and not a path
    // on the screen, so there is nothing to wait for.
    if (!control.starts_with("=")) Await(game, control);
    game.Do(fmt::format("tap \"{}\"", control));
}

bool StepRunner::Video(GameDriver& game, const SessionStep& step, const std::string& control) {
    Tap(game, control);
    // The network's name is copied while the advert is still up, because onScreen is empty once it
    // has left. If the tap brought up no advert, the name stays empty and the step earns no
    // reward.
    const auto& onScreen = game.world().State<SimulatedAds>().onScreen();
    const std::string network = onScreen ? onScreen->network : std::string();
    game.RunUntil([&] { return !AdvertUp(game); }, kVideoWait);
    // Late reports come this much after the advert has left.
    game.Do(fmt::format("wait {}", step.lateSeconds + 1));
    CloseDialogs(game);
    // The secondary network rewards every way of leaving but "vanish", while another network
    // rewards only "watch". A viewer value that is neither of the two therefore earns with the
    // secondary network and not with the others.
    if (network == "secondary") return step.viewer != "vanish";
    return !network.empty() && step.viewer == "watch";
}

void StepRunner::CloseDialogs(GameDriver& game) {
    // Each path is looked up just before its own tap, so a dialog further down the list that shows
    // only after an earlier one has closed is still caught in the same pass.
    for (const char* close : {"Canvas/Dialog/Panel/Close", "Canvas/Rate/Like/Later", "Canvas/Rate/Rate/Later",
                              "Canvas/RateDialog/Like/Later", "Canvas/RateDialog/Rate/Later"}) {
        if (game.Active(close)) game.Try(fmt::format("tap \"{}\"", close));
    }
}

StepOutcome StepRunner::Run(const SessionStep& step, ProfileSnapshot& after) {
    StepOutcome outcome;
    outcome.expected.step = step.Describe();
    // The old game has to be gone before Open runs. The assignment below would otherwise build the
    // new game first and destroy the old one after it, with both on the same profile for a while.
    Close();
    game_ = Open(step, outcome);
    GameDriver* game = game_.get();
    // Level, Survival and Battle are defined in StepFights.cpp, the other kinds further down here.
    switch (step.kind) {
        case SessionStep::Kind::Name:
            Name(*game, step, outcome);
            break;
        case SessionStep::Kind::FreeCoins:
            FreeCoins(*game, step, outcome);
            break;
        case SessionStep::Kind::Shop:
            Shop(*game, outcome);
            break;
        case SessionStep::Kind::Level:
            Level(*game, step, outcome);
            break;
        case SessionStep::Kind::Survival:
            Survival(*game, step, outcome);
            break;
        case SessionStep::Kind::Battle:
            Battle(*game, step, outcome);
            break;
        case SessionStep::Kind::Difficulty:
            Difficulty(*game, step, outcome);
            break;
    }
    // The flush comes before the snapshot, so what the caller gets in `after` is also written out.
    // A step that throws never gets here: `after` keeps its old value, and a game that had opened
    // stays in game_ until Close or the next Run.
    game->store().Flush();
    auto snapshot = ProfileSnapshot::Of(game->store());
    if (!snapshot) throw std::runtime_error("the profile's values could not be listed");
    after = std::move(*snapshot);
    return outcome;
}

void StepRunner::Close() { game_.reset(); }

StepRunner::StepRunner(std::shared_ptr<const ContentPack> pack, std::filesystem::path profile)
    : pack_(std::move(pack)), profile_(std::move(profile)) {}

// Defined here because the header only declares GameDriver, and unique_ptr needs the full type to
// delete it.
StepRunner::~StepRunner() = default;

void StepRunner::Name(GameDriver& game, const SessionStep& step, StepOutcome&) {
    Tap(game, "Canvas/Home/Name");
    Await(game, "Canvas/NameDialog/Input", 5);
    game.Do(fmt::format("type Canvas/NameDialog/Input \"{}\"", step.name));
    Tap(game, "=NameManager.SetName");
    CloseDialogs(game);
}

void StepRunner::FreeCoins(GameDriver& game, const SessionStep& step, StepOutcome& outcome) {
    // The networks answer their first loads a second after they start.
    game.Do("wait 2");
    const bool watched = Video(game, step, "Canvas/Home/FreeCoins");
    // The reward is listed whether or not it was earned; `watched` tells the two cases apart.
    outcome.expected.rewards.push_back({"the free coins", 50, watched});
}

void StepRunner::Shop(GameDriver& game, StepOutcome& outcome) {
    const GameData* catalogue = Catalogue(game.world());
    if (!catalogue) throw std::runtime_error("there is no catalogue");
    // Read from the profile once and then counted down with each purchase. With 500 in cash and
    // prices of 300, 400 and 100, all on sale, the first is bought and leaves 200, the second is
    // passed over, and the third leaves 100.
    int cash = Cash(game);
    const auto buyAll = [&](const std::string& shop, const std::vector<int>& prices, const std::string& key,
                            const std::function<bool(int)>& show) {
        // Ends as the highest index owned, not the highest price, and stays 0 when nothing is
        // owned.
        int best = 0;
        for (int i = 0; i < static_cast<int>(prices.size()); ++i) {
            if (!show(i)) continue;
            const std::string owned = fmt::format("{}{}", key, i);
            if (game.Active(shop + "/Buy") && prices[static_cast<std::size_t>(i)] <= cash) {
                Tap(game, shop + "/Buy");
                outcome.expected.charged += prices[static_cast<std::size_t>(i)];
                outcome.expected.bought.push_back(owned);
                cash -= prices[static_cast<std::size_t>(i)];
            }
            if (game.Active(shop + "/NeedCash")) Tap(game, shop + "/NeedCash/Close");
            // Asks the stored profile and not the purchases above, so items owned from earlier
            // steps count as well.
            if (Owns(game, owned)) best = i;
        }
        // The loop leaves the last item on show, so the best one has to be brought back before
        // Select can apply to it.
        if (show(best) && game.Active(shop + "/Select")) Tap(game, shop + "/Select");
    };

    Tap(game, "Canvas/Home/GunShop");
    Await(game, "Canvas/Shop", 5);
    buyAll("Canvas/Shop", catalogue->gunPrice, std::string(InvariantChecker::kUnlockPrefix) + "Gun",
           [&](int i) { return game.Try(fmt::format("tap =GearSelection.ChangeImageForSelected:{}", i)); });
    Tap(game, "Canvas/Shop/Back");
    Await(game, "Canvas/Home/Soldiers", 5);

    Tap(game, "Canvas/Home/Soldiers");
    Await(game, "Canvas/Characters", 5);
    // Reads the index from the live values of the shop's components, since the soldiers are turned
    // through one by one and the bot has to know where it stands.
    const auto shown = [&] {
        const auto answer = game.Do("inspect Canvas/Characters");
        for (const auto& component : answer->at("components")) {
            if (component.contains("live") && component["live"].contains("currentCharacterIndex"))
                return component["live"]["currentCharacterIndex"].get<int>();
        }
        throw std::runtime_error("the character shop does not say which soldier is on show");
    };
    buyAll("Canvas/Characters", catalogue->characterAntiTerroristPrices,
           std::string(InvariantChecker::kUnlockPrefix) + "AntiTerroristCharacter", [&](int i) {
               // Next is the only way through the soldiers, so this taps it until the wanted one
               // shows. The bound stops a search that never succeeds: with 3 prices it looks at
               // most 4 times, then returns false and buyAll passes the soldier over.
               for (std::size_t turns = 0; turns <= catalogue->characterAntiTerroristPrices.size(); ++turns) {
                   if (shown() == i) return true;
                   Tap(game, "Canvas/Characters/Next");
               }
               return false;
           });
    Tap(game, "Canvas/Characters/Back");
    Await(game, "Canvas/Home/Soldiers", 5);
}

void StepRunner::ToLevels(GameDriver& game, int story) {
    Tap(game, "Canvas/Home/Play");
    Await(game, "Canvas/Levels", 5);
    const std::string panel = story == 1 ? "Canvas/Levels/StoryOne" : "Canvas/Levels/StoryTwo";
    if (!game.Active(panel)) {
        Tap(game, "Canvas/Levels/ChooseStory");
        Tap(game,
            story == 1 ? "Canvas/Levels/StorySelection/StoryOne" : "Canvas/Levels/StorySelection/StoryTwo");
        Await(game, panel, 5);
    }
}

void StepRunner::Difficulty(GameDriver& game, const SessionStep& step, StepOutcome& outcome) {
    Tap(game, "Canvas/Home/Play");
    Await(game, "Canvas/Levels", 5);
    Tap(game, "Canvas/Levels/Difficulty");
    Await(game, "Canvas/Difficulty", 5);
    // The step's difficulty is an index into the list of controls, and at() throws for one outside
    // it; a negative number turns into a huge index and is refused too.
    Tap(game, fmt::format("Canvas/Difficulty/{}",
                          SessionPlan::kDifficultyControls.at(static_cast<std::size_t>(step.difficulty))));
    outcome.expected.difficulty = step.difficulty;
    // The screen shows the choice on its toggles and closes itself a moment later.
    if (!game.RunUntil([&] { return !game.Active("Canvas/Difficulty"); }, 5))
        throw std::runtime_error("the difficulty screen did not close after the choice");
    Tap(game, "Canvas/Levels/Back");
    Await(game, "Canvas/Home/Soldiers", 5);
}

}  // namespace overmatch
