/*
 * Set starts the match, plays through the countdown with the bot already acting, and only then
 * brings in the referee, so the tally holds nothing from the countdown. Set-up and measurement
 * share Play, which drives the bot and the world in step.
 */
#include "MatchFight.h"

#include "battle/PvPMatchChoice.h"
#include "battle/PvPMatchManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/services/MemoryPreferenceStore.h"
#include "profile/PlayerPrefsManager.h"

#include <vector>

namespace overmatch {
namespace {

// At 1/60 s a frame this comes to about 630 frames.
constexpr double kPastCountdown = 10.5;  // seconds

}  // namespace

MatchFight::MatchFight(std::uint64_t seed) : session_({.seed = seed}) {
    if (!Set()) referee_ = nullptr;
}

MatchFight::~MatchFight() = default;

void MatchFight::Play(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The bot acts before the step, on game time scaled as the world's is, so its input is
        // there for that frame.
        bot_->Act(world().frameDuration() * world().timeScale());
        world().Step();
    }
}

bool MatchFight::Set() {
    std::vector<ContentError> errors;
    if (!session_.InstallContent(OVERMATCH_SOURCE_DIR "/content", errors)) {
        problem_ = "the shipped content does not install";
        return false;
    }
    store_ = std::make_shared<MemoryPreferenceStore>();
    PlayerPrefsManager(*store_).SetMode(PlayerPrefsManager::TeamBattleMode);
    session_.UseProfile(store_);
    World& w = world();
    w.State<PvPMatchChoice>().matchType = MatchType::_5v5;
    if (!session_.Start("PvP_Desert") || !PvPMatchManager::instance(w)) {
        problem_ = "the match scene PvP_Desert does not start";
        return false;
    }
    // Must exist before Play, which dereferences it.
    bot_.emplace(w, PlayerBot::Settings{});
    Play(static_cast<int>(kPastCountdown / w.frameDuration()));
    referee_ = &w.CreateObject("Referee").AddComponent<FightReferee>();
    for (CharacterHealth* health : w.FindObjectsOfType<CharacterHealth>())
        referee_->Enlist(health->gameObject());
    if (referee_->fighters() != 10) {
        problem_ = "the 5v5 match did not place ten fighters";
        return false;
    }
    return true;
}

}  // namespace overmatch
