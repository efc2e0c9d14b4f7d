#pragma once
// The callbacks one advert object of the load-then-show network raises. Any may be left
// empty. They run on the main thread, through the scene object the advert was registered
// with, and never after that object or the advert itself is gone.

#include <functional>
#include <string>

namespace overmatch {

struct SecondaryAdvertCallbacks {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failedToLoad;
    std::function<void()> impression;
    std::function<void()> clicked;
    // Rewarded videos only: the network's server answered (or did not) about the reward.
    std::function<void()> rewardValidated;
    std::function<void()> rewardNotValidated;
    // The player closed the full-screen advert.
    std::function<void()> closed;
    // The full-screen activity ended; it follows `closed` when the player closed the advert,
    // and comes alone when the activity was taken away without a close.
    std::function<void()> activityDestroyed;
};

}  // namespace overmatch
