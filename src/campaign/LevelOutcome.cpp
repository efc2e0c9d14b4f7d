/*
 * Guards a single result against competing requests: the first stays, and only a skip may replace
 * it, and then only a loss, a time-out or no result at all.
 */
#include "campaign/LevelOutcome.h"

#include "platform/engine/core/Log.h"

#include <limits>

namespace overmatch {

bool LevelOutcome::Request(Result result, std::string_view what, Log& log) {
    if (decided()) {
        log.Warning("{}: {} ignored: the level already has its outcome", owner_, what);
        return false;
    }
    result_ = result;
    return true;
}

bool LevelOutcome::SkipToWin(std::string_view what, Log& log) {
    if (result_ == Result::Won || result_ == Result::Survived) {
        log.Warning("{}: {} ignored: the level is already won", owner_, what);
        return false;
    }
    result_ = Result::Won;
    // Clearing the flag makes Pending(Won) true even if the failed screen was already up.
    shown_ = false;
    return true;
}

float LevelOutcome::timeScale() const {
    return result_ == Result::None || result_ == Result::TimedOut ? 1.0f : kResultTimeScale;
}

int LevelOutcome::AddCash(int cash, std::int64_t amount) {
    // Added in 64 bits so the limits can be tested: with a 32-bit int, 2147483647 + 1 stays
    // 2147483647.
    const std::int64_t sum = std::int64_t{cash} + amount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

bool LevelOutcome::DoublePay() {
    if (payDoubled_) return false;
    payDoubled_ = true;
    return true;
}

}  // namespace overmatch
