/*
 * Compares two snapshots of a profile and reports the first broken rule as a Violation, or nullopt
 * when they agree with what was expected. CheckStep runs the four helpers in a fixed order, cash,
 * levels, purchases, difficulty, each measuring the change from before to after against the step's
 * StepExpectation. CheckReopened instead demands that two snapshots be equal. Nothing is kept
 * between calls, so the caller supplies both snapshots each time.
 */
#include "autoplay/InvariantChecker.h"

#include "autoplay/SessionPlan.h"

#include <fmt/format.h>

namespace overmatch {
namespace {

// Any deviation from the allowed change is a violation; the rewards only decide which rule it is
// reported under. An extra equal to the cash of one reward is blamed on that reward, and anything
// else is reported as plain cash.
std::optional<Violation> CheckCash(const ProfileSnapshot& before, const ProfileSnapshot& after,
                                   const StepExpectation& expected) {
    const int change = after.Int("Cash") - before.Int("Cash");
    const int allowed = expected.ExpectedCashChange();
    if (change == allowed) return std::nullopt;
    // Say cash goes from 500 to 700 where 100 is allowed: the extra is 100. An earned reward of
    // 100 makes that reward-once, an unearned one reward-watched. The extra is never 0 here, so a
    // reward without cash cannot match.
    const int extra = change - allowed;
    for (const auto& reward : expected.rewards) {
        // The first reward with a matching amount is named, even if a later one pays the same. Two
        // rewards of 50 and 70 both paid in excess give 120, which matches neither and falls
        // through to the cash rule.
        if (extra != reward.cash) continue;
        if (reward.earned) {
            return Violation{
                "reward-once",
                fmt::format("{}: the reward for {} ({} cash) was paid twice: cash changed by {}, "
                            "the rules pay {}",
                            expected.step, reward.what, reward.cash, change, allowed)};
        }
        return Violation{
            "reward-watched",
            fmt::format("{}: {} cash paid for {}, a video that did not earn it: cash changed by {}, "
                        "the rules pay {}",
                        expected.step, reward.cash, reward.what, change, allowed)};
    }
    return Violation{"cash",
                     fmt::format("{}: cash changed by {} ({} to {}), the rules pay or charge {} at this step",
                                 expected.step, change, before.Int("Cash"), after.Int("Cash"), allowed)};
}

// Each story's value may stay or rise up to its limit, but never fall. Story one is checked first,
// so its violation hides one in story two.
std::optional<Violation> CheckLevels(const ProfileSnapshot& before, const ProfileSnapshot& after,
                                     const StepExpectation& expected) {
    for (const auto& [story, key] :
         {std::pair{1, InvariantChecker::kStoryOneLevels}, std::pair{2, InvariantChecker::kStoryTwoLevels}}) {
        const std::string name(key);
        const int was = before.Int(name);
        const int is = after.Int(name);
        if (is < was) {
            return Violation{"level-order", fmt::format("{}: story {} closed levels again: {} was {}, is {}",
                                                        expected.step, story, name, was, is)};
        }
        const auto allowed = expected.levelsMayOpen.find(story);
        // Without an entry for the story nothing may open. The max keeps an allowance below the
        // present value from counting as a loss: with was 3 and an allowance of 2 the limit stays
        // 3, with an allowance of 4 a value of 4 passes and 5 is a violation.
        const int limit = allowed == expected.levelsMayOpen.end() ? was : std::max(was, allowed->second);
        if (is > limit) {
            return Violation{
                "level-order",
                fmt::format("{}: story {} opened level {} out of order ({} was {}, at most {} may be open)",
                            expected.step, story, is, name, was, limit)};
        }
    }
    return std::nullopt;
}

std::optional<Violation> CheckPurchases(const ProfileSnapshot& before, const ProfileSnapshot& after,
                                        const StepExpectation& expected) {
    for (const auto& [key, value] : before.values()) {
        // Only keys that held exactly kOwned before are protected; an unlock key with another
        // value may change freely.
        if (!key.starts_with(InvariantChecker::kUnlockPrefix) || before.Int(key) != InvariantChecker::kOwned)
            continue;
        if (after.Int(key) != InvariantChecker::kOwned) {
            return Violation{"purchases-kept",
                             fmt::format("{}: {} was owned and is not any more (it reads {})", expected.step,
                                         key, after.Int(key))};
        }
    }
    // Checked apart from the loop above, which sees only what was owned before the step and would
    // miss a new purchase.
    for (const std::string& key : expected.bought) {
        if (after.Int(key) != InvariantChecker::kOwned) {
            return Violation{"purchases-kept", fmt::format("{}: {} was bought and is not owned (it reads {})",
                                                           expected.step, key, after.Int(key))};
        }
    }
    return std::nullopt;
}

std::optional<Violation> CheckDifficulty(const ProfileSnapshot& before, const ProfileSnapshot& after,
                                         const StepExpectation& expected) {
    const std::string key(InvariantChecker::kDifficulty);
    const int is = after.Int(key);
    // With a choice made at this step only the value after it counts, so choosing the difficulty
    // already set passes too. Without one the value must equal the one before.
    if (expected.difficulty) {
        if (is == *expected.difficulty) return std::nullopt;
        return Violation{"difficulty", fmt::format("{}: the difficulty is {}, the player chose {}",
                                                   expected.step, SessionPlan::DifficultyName(is),
                                                   SessionPlan::DifficultyName(*expected.difficulty))};
    }
    const int was = before.Int(key);
    if (is == was) return std::nullopt;
    return Violation{
        "difficulty",
        fmt::format("{}: the difficulty changed from {} to {}, and the player chose none at this step",
                    expected.step, SessionPlan::DifficultyName(was), SessionPlan::DifficultyName(is))};
}

}  // namespace

std::optional<Violation> InvariantChecker::CheckStep(const ProfileSnapshot& before,
                                                     const ProfileSnapshot& after,
                                                     const StepExpectation& expected) {
    // A step that breaks several rules is reported under the earliest of them in this order.
    if (auto violation = CheckCash(before, after, expected)) return violation;
    if (auto violation = CheckLevels(before, after, expected)) return violation;
    if (auto violation = CheckPurchases(before, after, expected)) return violation;
    return CheckDifficulty(before, after, expected);
}

std::optional<Violation> InvariantChecker::CheckReopened(const ProfileSnapshot& expected,
                                                         const ProfileSnapshot& found,
                                                         std::string_view invariant) {
    // An empty difference means the snapshots are equal. The comparison is the same for either
    // invariant; the name passed in only labels the violation.
    const std::string difference = ProfileSnapshot::FirstDifference(expected, found);
    if (difference.empty()) return std::nullopt;
    return Violation{std::string(invariant),
                     fmt::format("the profile read back from its file differs: {}", difference)};
}

}  // namespace overmatch
