/*
 * Builds a playable level in one pass through Set: profile, content and services first, then the
 * scene, then the walk to cover, and last the referee with its fighters. Each stage needs the one
 * before it, and the first to fail records its reason and ends the set-up. The world is stepped
 * during set-up only for the walk, so the referee's first Update comes with the first frame played
 * afterwards.
 */
#include "LevelFight.h"

#include "campaign/GameStateManager.h"
#include "campaign/LevelProgress.h"
#include "platform/engine/core/GameObject.h"
#include "platform/kit/AISight.h"
#include "platform/kit/ActorSide.h"
#include "platform/services/SqlitePreferenceStore.h"
#include "profile/PlayerPrefsManager.h"

#include <fmt/format.h>

#include <cstdlib>
#include <vector>

namespace overmatch {
namespace {

constexpr const char* kFirstCoverHud = "Levels/Level_1/Covers/Cover_1/Hud";
// 3600 steps, a minute of game time at 60 frames a second, before the walk is given up.
constexpr int kWalkLimitFrames = 60 * 60;

// The riflemen who come over to the player's side, around the first cover.
constexpr Vec3 kAllyPositions[] = {{-3, 0, 6.5f}, {3, 0, 6.5f}, {-6, 0, 5}, {6, 0, 5}};

std::filesystem::path FreshDirectory() {
    // mkdtemp writes the unique name over the X's in place, hence a mutable string. An empty path
    // means failure, which Set reports.
    std::string pattern = (std::filesystem::temp_directory_path() / "overmatch-fight-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// Sees as far as the riflemen see.
void GiveEyes(GameObject& character) {
    AISight& sight = character.AddComponent<AISight>();
    sight.range = 70;
    sight.eyeHeight = 1.6f;
}

}  // namespace

LevelFight::LevelFight(Size size, std::uint64_t seed)
    : directory_(FreshDirectory()), session_({.seed = seed}) {
    // Set can fail after the referee exists, so the pointer is cleared here. As referee()
    // dereferences it, callers must first see that problem() is empty.
    if (!Set(size)) referee_ = nullptr;
}

LevelFight::~LevelFight() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!directory_.empty()) std::filesystem::remove_all(directory_, ignored);
}

bool LevelFight::Fail(std::string problem) {
    problem_ = std::move(problem);
    return false;
}

bool LevelFight::Set(Size size) {
    if (directory_.empty()) return Fail("no directory for the fight's profile");
    std::vector<ContentError> errors;
    if (!session_.InstallContent(OVERMATCH_SOURCE_DIR "/content", errors))
        return Fail("the shipped content does not install");
    World& w = world();
    store_ = std::make_shared<SqlitePreferenceStore>(directory_ / "profile.db", w.log());
    if (store_->access() != SqlitePreferenceStore::Access::ReadWrite) return Fail(store_->problem());
    session_.UseProfile(store_);
    session_.InstallServices(directory_ / "events.jsonl");

    PlayerPrefsManager prefs(*store_);
    prefs.SetMode(PlayerPrefsManager::CampaignMode);
    prefs.SetSMap(PlayerPrefsManager::StoryOneMap);
    prefs.SetCurrentLevelOfStoryOne(1);
    prefs.SetLevelsOfStory_One(1);
    prefs.SetGameDifficulty(1);
    prefs.SetCurrentlySelectedGun(0);
    if (!session_.Start("StoryOne_Levels")) return Fail("the level scene does not load");

    GameObject* hud = w.Find(kFirstCoverHud);
    if (!hud) return Fail(fmt::format("the level has no {}", kFirstCoverHud));
    // One frame at a time, so the walk ends on the very frame the cover's Hud becomes active.
    for (int frame = 0; frame < kWalkLimitFrames && !hud->activeInHierarchy(); ++frame) w.Step(1);
    if (!hud->activeInHierarchy()) return Fail("the player did not reach the first cover");

    GameStateManager* level = GameStateManager::instance(w);
    LevelProgress* progress = LevelProgress::instance(w);
    GameObject* player = level ? level->player.Get() : nullptr;
    if (!player || !progress) return Fail("the level has no player or no progress");
    GiveEyes(*player);

    referee_ = &w.CreateObject("Referee").AddComponent<FightReferee>();
    referee_->KeepClockRunning(*level);
    // With joinAt left at 0, the brain is enabled at the referee's first Update.
    referee_->Enlist(*player);
    if (size == Size::FiveAside) {
        // Has to precede the loop over currentActiveEnemies below, which enlists the enemies of
        // both waves together.
        progress->StartWave(1);
        const GameObject* rifleman = w.FindTemplate("Enemy_Rifleman");
        if (!rifleman) return Fail("the content has no Enemy_Rifleman");
        int n = 0;
        for (Vec3 at : kAllyPositions) {
            GameObject& ally = w.Instantiate(*rifleman, at, Quat::Identity());
            ally.SetName(fmt::format("Ally_{}", ++n));
            // The template is an enemy, so the copy changes sides by taking the player's.
            ally.GetComponent<ActorSide>()->side = player->GetComponent<ActorSide>()->side;
            ally.GetComponent<AISight>()->SetEnabled(true);
            referee_->Enlist(ally);
        }
    }
    for (const Ref<GameObject>& enemy : progress->currentActiveEnemies) {
        if (GameObject* e = enemy.Get()) referee_->Enlist(*e);
    }
    // Three is the player and two riflemen; ten is the player, four allies and five enemies.
    // Enlist skips a character without health, and this count catches that.
    const int expected = size == Size::Three ? 3 : 10;
    if (referee_->fighters() != expected)
        return Fail(fmt::format("{} fighters, not {}", referee_->fighters(), expected));
    return true;
}

}  // namespace overmatch
