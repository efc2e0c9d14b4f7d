#pragma once
// What the rules allow one step of a session to change, worked out from what the player did and
// saw during it (a level won, a video watched to its end, an item bought at its price), never
// from what the profile says afterwards. InvariantChecker holds the profile's change against it.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace overmatch {

struct StepExpectation {
    // A rewarded video's pay, and whether the way the viewer left it earns the pay: the primary
    // and third networks pay for a video watched to its end, the secondary network for one the
    // viewer closed (watched or skipped), none for one whose activity was taken away.
    struct Reward {
        std::string what{};
        int cash = 0;
        bool earned = false;
    };

    std::string step{};  // the step in words, for a violation's message
    int paid = 0;        // cash the rules pay for what happened besides rewarded videos
    int charged = 0;     // prices of what was bought
    std::vector<Reward> rewards{};
    // For each story (1, 2), the highest count of opened levels the step may leave; a story
    // not named may not open any.
    std::map<int, int> levelsMayOpen{};
    std::vector<std::string> bought{};  // the profile keys of the items bought
    // The difficulty the player chose at this step (a first start stores its own); when none,
    // the step must leave the one the player chose before.
    std::optional<int> difficulty{};

    int ExpectedCashChange() const {
        int change = paid - charged;
        for (const Reward& reward : rewards) change += reward.earned ? reward.cash : 0;
        return change;
    }
};

}  // namespace overmatch
