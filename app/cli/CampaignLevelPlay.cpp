#include "cli/CampaignLevelPlay.h"

#include "autoplay/LevelBot.h"
#include "campaign/GameStateManager.h"
#include "campaign/LevelProgress.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/widgets/Button.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Gun.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/PlayerPrefsManager.h"
#include "session/GameSession.h"
#include "terminal/Screen.h"
#include "terminal/ScreenReading.h"

#include <fmt/format.h>

#include <vector>

namespace overmatch {
namespace {

// Energy enough for any level: the bot plays levels, it does not wait for energy to refill.
constexpr int kEnergy = 100;

// The first run's aiming sensitivity and view distance: a profile without them turns nothing.
constexpr float kSensitivity = 1.3f;
constexpr int kViewDistance = 60;

// The profile as a player leaves it who has played up to the level and owns the gun: the first
// run's values that the menus read, the level open in its story, the difficulty chosen and
// the gun selected in the shop.
void OpenTheLevel(PlayerPrefsManager prefs, const CampaignLevelSetup& setup) {
    prefs.SetFirstRun(PlayerPrefsManager::FlagOn);
    prefs.SetIsGDPRSet(PlayerPrefsManager::FlagOn);
    prefs.SetPlayerName("Bot");
    prefs.SetIsPlayerNameSet(PlayerPrefsManager::FlagOn);
    prefs.SetLevelsOfStory_One(setup.story == 1 ? setup.level : 1);
    prefs.SetLevelsOfStory_Two(setup.story == 2 ? setup.level : 1);
    prefs.SetCurrentLevelOfStoryOne(1);
    prefs.SetCurrentLevelOfStoryTwo(1);
    prefs.SetUnlockGun(0, PlayerPrefsManager::FlagOn);
    prefs.SetUnlockGun(setup.gun, PlayerPrefsManager::FlagOn);
    prefs.SetCurrentlySelectedGun(setup.gun);
    prefs.SetUnlockAntiTerroristCharacter(0, PlayerPrefsManager::FlagOn);
    prefs.SetCurrentlySelectedAntiTerroristCharacter(0);
    prefs.SetGameDifficulty(setup.difficulty);
    prefs.SetEnergy(kEnergy);
    prefs.SetSensitivity(kSensitivity);
    prefs.SetFAR(kViewDistance);
}

// Taps the button on `object` if a player could use it now; true when tapped.
bool TapIfUsable(GameObject* object) {
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button || !WhyNotUsable(*button).empty()) return false;
    button->Click();
    return true;
}

class LevelRun {
public:
    LevelRun(World& world, PlayerPrefsManager prefs) : world_(world), prefs_(prefs) {}

    // Taps the control at `path` as soon as a player could; false when it never could.
    bool TapWhenUsable(const std::string& path) {
        return StepUntil([&] { return TapIfUsable(world_.Find(path)); });
    }

    // Lets frames pass until `done` holds, for at most kStepLimit of game time.
    template <typename Done>
    bool StepUntil(Done done) {
        const double until = world_.time() + CampaignLevelPlay::kStepLimit;
        while (world_.time() < until) {
            if (done()) {
                world_.Step();
                return true;
            }
            world_.Step();
        }
        return false;
    }

    CampaignLevelResult Fight() {
        CampaignLevelResult result;
        const double start = world_.time();
        const int cash = prefs_.GetCash();
        LevelBot bot(world_);
        const double frame = world_.frameDuration();
        // The bullet view slows the game far down; the frames it takes still come to an end.
        const double frameLimit = CampaignLevelPlay::kLevelLimit / frame * 4;
        for (double frames = 0; frames < frameLimit && world_.time() - start < CampaignLevelPlay::kLevelLimit;
             ++frames) {
            GameStateManager* controller = GameStateManager::instance(world_);
            if (!controller) {
                result.problem = "the level scene was left";
                return result;
            }
            const bool won = IsUp(controller->levelCompletedScreen);
            if (won || IsUp(controller->levelFailScreen)) {
                world_.Step();
                result.won = won;
                result.gameSeconds = world_.time() - start;
                result.cash = prefs_.GetCash() - cash;
                result.healthLeft = HealthLeft(*controller);
                result.gunName = GunName(*controller);
                return result;
            }
            bot.Act();
            world_.Step();
        }
        result.gameSeconds = world_.time() - start;
        result.problem = fmt::format("no result after {:.0f} game seconds", result.gameSeconds);
        return result;
    }

private:
    static int HealthLeft(const GameStateManager& controller) {
        const GameObject* player = controller.player.Get();
        const CharacterHealth* health = player ? player->GetComponent<CharacterHealth>() : nullptr;
        return health && !health->isDead() ? WholePoints(health->health) : 0;
    }

    static std::string GunName(const GameStateManager& controller) {
        const GameObject* player = controller.player.Get();
        const Gun* gun = player ? player->GetComponentInChildren<Gun>(true) : nullptr;
        return gun ? gun->weaponName : "";
    }

    World& world_;
    PlayerPrefsManager prefs_;
};

}  // namespace

std::uint64_t CampaignLevelPlay::LevelSeed(std::uint64_t seed, int story, int level) {
    // Mixed, so that neighbouring seeds and levels draw unrelated streams.
    return Random::Mix(seed ^ (static_cast<std::uint64_t>(story) << 32 | static_cast<std::uint32_t>(level)));
}

CampaignLevelResult CampaignLevelPlay::Play() const {
    CampaignLevelResult result;
    GameSession session({.seed = LevelSeed(setup_.seed, setup_.story, setup_.level)});
    World& world = session.world();
    std::vector<ContentError> errors;
    if (!session.InstallContent(pack_, errors)) {
        result.problem = "the content pack cannot be played";
        return result;
    }
    auto store = std::make_shared<MemoryPreferenceStore>();
    OpenTheLevel(PlayerPrefsManager(*store), setup_);
    session.UseProfile(store);
    if (!session.Start("Menus")) {
        result.problem = "the menus could not be loaded";
        return result;
    }
    LevelRun run(world, PlayerPrefsManager(*store));
    const std::string story = setup_.story == 2 ? "Two" : "One";
    for (const std::string& path : {std::string("Canvas/Home/Play"), std::string("Canvas/Levels/ChooseStory"),
                                    "Canvas/Levels/StorySelection/Story" + story,
                                    fmt::format("Canvas/Levels/Story{}/Level_{}", story, setup_.level),
                                    std::string("Canvas/Levels/Details/Play")}) {
        if (!run.TapWhenUsable(path)) {
            result.problem = fmt::format("the menus' {} could not be tapped", path);
            return result;
        }
    }
    if (!run.StepUntil([&] {
            const GameStateManager* controller = GameStateManager::instance(world);
            return controller && controller->currentProgressLevel.Get();
        })) {
        result.problem = "the level did not start";
        return result;
    }
    return run.Fight();
}

}  // namespace overmatch
