/*
 * Keeps the unsettled shows in a vector in the order they were opened, so a search from the front
 * meets the oldest first. Open appends, GameRan and ScreenClear only clear the on-screen marks,
 * and both settling calls move the reward out before they erase its entry.
 */
#include "ads/RewardLedger.h"

#include <algorithm>
#include <utility>

namespace overmatch {

RewardLedger::ShowId RewardLedger::Open(Reward reward, std::uint64_t frame, std::string placement) {
    const ShowId id = nextId_++;
    entries_.push_back(Entry{id, std::move(placement), std::move(reward), frame});
    return id;
}

void RewardLedger::GameRan(std::uint64_t frame) {
    for (Entry& entry : entries_) {
        // Strictly earlier: a show opened in frame 10 is still on screen after GameRan(10) and off
        // it after GameRan(11).
        if (entry.frame < frame) entry.onScreen = false;
    }
}

void RewardLedger::ScreenClear() {
    for (Entry& entry : entries_) entry.onScreen = false;
}

std::optional<RewardLedger::Reward> RewardLedger::Settle(ShowId id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return std::nullopt;
    Reward reward = std::move(it->reward);
    entries_.erase(it);
    return reward;
}

std::optional<RewardLedger::Reward> RewardLedger::SettleReportOf(std::string_view placement) {
    // Shows settled by id carry an empty placement, so an empty name would otherwise match one of
    // them.
    if (placement.empty()) return std::nullopt;
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [placement](const Entry& e) { return e.placement == placement; });
    // Only the oldest match is considered; a newer show of the placement is not tried instead.
    if (it == entries_.end() || it->onScreen) return std::nullopt;
    Reward reward = std::move(it->reward);
    entries_.erase(it);
    return reward;
}

}  // namespace overmatch
