#include "cli/CampaignLevelPlay.h"

#include "autoplay/GameDriver.h"
#include "autoplay/LevelStep.h"
#include "platform/engine/math/Random.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/PlayerPrefsManager.h"

#include <stdexcept>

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

}  // namespace

std::uint64_t CampaignLevelPlay::LevelSeed(std::uint64_t seed, int story, int level) {
    // Mixed, so that neighbouring seeds and levels draw unrelated streams.
    return Random::Mix(seed ^ (static_cast<std::uint64_t>(story) << 32 | static_cast<std::uint32_t>(level)));
}

LevelResult CampaignLevelPlay::Play() const {
    auto store = std::make_shared<MemoryPreferenceStore>();
    OpenTheLevel(PlayerPrefsManager(*store), setup_);
    try {
        GameDriver game(pack_, store, LevelSeed(setup_.seed, setup_.story, setup_.level), "Menus");
        return LevelStep(game).Play(setup_.story, setup_.level);
    } catch (const std::runtime_error& e) {
        LevelResult result;
        result.problem = e.what();
        return result;
    }
}

}  // namespace overmatch
