// A session's survival step on the shipped game, played by the bot from the home screen: a player
// who gives up after some kills stands still until the enemies kill it, and the run pays those
// kills at the rules' price, doubled once by a watched video; one who holds on leaves from the
// pause screen with nothing. The step's own expectation must pass the session's rules, and the
// same profile with one kill paid too many must not.

#include "autoplay/InvariantChecker.h"
#include "autoplay/StepRunner.h"
#include "campaign/GameStateManager.h"
#include "e2e/ProgramRun.h"
#include "platform/engine/content/ContentPack.h"

#include <gtest/gtest.h>

namespace overmatch {
namespace {

std::shared_ptr<const ContentPack> Shipped() {
    std::vector<ContentError> errors;
    auto pack = ContentPack::Open(test::ShippedContent(), errors);
    if (!pack) throw std::runtime_error("the shipped content cannot be opened");
    return std::make_shared<const ContentPack>(std::move(*pack));
}

SessionStep SurvivalRun(std::optional<int> giveUpAfterKills) {
    return {.kind = SessionStep::Kind::Survival,
            .level = 1,
            .seed = 5,
            .adverts = {"primary video ready", "secondary video ready", "viewer watch", "length video 5"},
            .doubleReward = true,
            .giveUpAfterKills = giveUpAfterKills};
}

TEST(SurvivalStep, AGivenUpRunEndsInDeathAndPaysItsKillsOnceDoubledALeftRunPaysNothing) {
    struct Case {
        const char* what;
        std::optional<int> giveUpAfterKills;
        bool dies;
    };
    for (const Case c : {Case{"gives up after 3 kills", 3, true}, Case{"holds on", std::nullopt, false}}) {
        SCOPED_TRACE(c.what);
        test::TempDirectory dir;
        const auto profile = dir / "profile.db";
        StepRunner runner(Shipped(), profile);
        // The first start's cash comes with the first step; the survival step starts after it.
        ProfileSnapshot before;
        runner.Run({.kind = SessionStep::Kind::Name, .name = "Echo"}, before);

        ProfileSnapshot after;
        const StepOutcome outcome = runner.Run(SurvivalRun(c.giveUpAfterKills), after);
        runner.Close();
        EXPECT_FALSE(InvariantChecker::CheckStep(before, after, outcome.expected));
        const int change = after.Int("Cash") - before.Int("Cash");
        if (!c.dies) {
            EXPECT_GT(outcome.health, 0);
            EXPECT_EQ(change, 0);
            continue;
        }
        EXPECT_EQ(outcome.health, 0);
        ASSERT_GE(outcome.kills, 3);
        const int pay = outcome.kills * GameStateManager::kSurvivalCashPerKill;
        EXPECT_EQ(change, 2 * pay);
        ASSERT_EQ(outcome.expected.rewards.size(), 1u);
        EXPECT_TRUE(outcome.expected.rewards[0].earned);

        std::map<std::string, PreferenceValue> overpaid = after.values();
        overpaid["Cash"] = after.Int("Cash") + GameStateManager::kSurvivalCashPerKill;
        const auto violation =
            InvariantChecker::CheckStep(before, ProfileSnapshot(overpaid), outcome.expected);
        ASSERT_TRUE(violation);
        EXPECT_EQ(violation->invariant, "cash");
        EXPECT_EQ(
            violation->message,
            fmt::format("survival 1: cash changed by {} ({} to {}), the rules pay or charge {} at this step",
                        change + GameStateManager::kSurvivalCashPerKill, before.Int("Cash"),
                        after.Int("Cash") + GameStateManager::kSurvivalCashPerKill, change));
    }
}

}  // namespace
}  // namespace overmatch
