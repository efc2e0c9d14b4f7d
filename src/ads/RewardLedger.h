#pragma once
// What the advert manager owes for the rewarded videos it has shown: one entry per show, holding
// that show's reward (the type the video was shown for and the screen controller that asked),
// until the network's report of the show settles it. A settled show is gone, so a later report
// of it finds nothing; the ledger pays nothing itself, it tells the manager what a report owes.
//
// A report finds its show in one of two ways:
//  - by the show's id, for a network whose reports come from the advert object that was shown;
//  - by placement and order, for a network that names only the placement with each result: the
//    report is for the oldest unsettled show of that placement, provided that show has left the
//    screen. A show has a result only once it has left the screen, and one advert is on screen
//    at a time, so a report that comes while the oldest show of its placement is still on screen
//    repeats one already settled, and settles nothing.
// A show is on screen from the frame it is opened in until the game runs in a later frame, or
// until nothing covers the game: a full-screen advert suspends the game, so the game runs again
// only once the advert is gone.
//
// Order cannot tell everything: a repeated report that comes after the next show of its
// placement has left the screen is taken for that show's, and a show whose report never comes
// is settled by the next report of its placement.
//
// Depends on the engine's references only.

#include "platform/engine/core/Component.h"
#include "platform/engine/reflection/Ref.h"
#include "profile/RewardedVideoType.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace overmatch {

class RewardLedger {
public:
    using ShowId = std::uint64_t;

    struct Reward {
        RewardedVideoType type = RewardedVideoType::None;
        Ref<Component> screen;  // the controller active when the video was shown; may be unset
    };

    // Opens the entry of a show made in `frame`. A show whose network reports by placement names
    // it; one settled only by its id names none.
    ShowId Open(Reward reward, std::uint64_t frame, std::string placement = {});
    // The game ran in `frame`: every show opened before it has left the screen.
    void GameRan(std::uint64_t frame);
    // No advert covers the game now: every show opened so far has left the screen.
    void ScreenClear();
    // Settles show `id`: its reward, or nothing when it is settled already (or was never opened).
    std::optional<Reward> Settle(ShowId id);
    // Settles the show that a report naming `placement` is for: its reward, or nothing when no
    // show of that placement is off screen and unsettled.
    std::optional<Reward> SettleReportOf(std::string_view placement);

    // The shows not settled yet.
    std::size_t openCount() const { return entries_.size(); }

private:
    struct Entry {
        ShowId id = 0;
        std::string placement;  // empty: settled by id only
        Reward reward;
        std::uint64_t frame = 0;  // when it was shown
        bool onScreen = true;
    };

    std::vector<Entry> entries_;  // in show order
    ShowId nextId_ = 1;
};

}  // namespace overmatch
