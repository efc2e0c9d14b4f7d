// The outcome of a level or match on its own, as any controller that ends play in a result
// holds it: the first result asked for wins, a bought skip turns anything but a win into one,
// the world's pace behind each result, and the pay.

#include "campaign/LevelOutcome.h"

#include "platform/engine/core/Log.h"

#include <gtest/gtest.h>

#include <limits>

namespace overmatch {
namespace {

using Result = LevelOutcome::Result;

// A refused request changes nothing but the log, and that holds for a repeat of the same result as
// well as for a different one.
TEST(LevelOutcomeTest, TheFirstResultAskedForIsTheOneThatHappens) {
    Log log;
    LevelOutcome outcome("Match");
    EXPECT_FALSE(outcome.decided());
    EXPECT_EQ(outcome.timeScale(), 1.0f);

    ASSERT_TRUE(outcome.Request(Result::Failed, "Lost", log));
    EXPECT_TRUE(outcome.Pending(Result::Failed));
    EXPECT_FALSE(outcome.Pending(Result::Won));
    EXPECT_FALSE(outcome.Request(Result::Won, "Won", log));
    EXPECT_FALSE(outcome.Request(Result::Failed, "Lost", log));
    EXPECT_EQ(outcome.result(), Result::Failed);
    // Two lines for three requests: each refusal writes one and the accepted request writes none.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "Match: Won ignored: the level already has its outcome");
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);

    // Pending covers only the time between the request and the showing; decided stays true
    // afterwards, so later requests are still refused.
    outcome.MarkShown();
    EXPECT_TRUE(outcome.decided());
    EXPECT_FALSE(outcome.Pending(Result::Failed));
}

TEST(LevelOutcomeTest, ASkipTurnsAnythingButAWinIntoAWinStillToBeShown) {
    struct Case {
        const char* name;
        Result before;  // None: nothing asked for
        bool skipped;
    };
    const Case cases[] = {
        {"nothing asked for", Result::None, true}, {"a loss", Result::Failed, true},
        {"a time-out", Result::TimedOut, true},    {"a win", Result::Won, false},
        {"a survival", Result::Survived, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        LevelOutcome outcome("Match");
        // None stands for making no request at all, so that case skips from a fresh outcome.
        if (c.before != Result::None) {
            outcome.Request(c.before, "Result", log);
            // The earlier result is already marked as shown, so a Won that is pending after the
            // skip can only come from the skip itself.
            outcome.MarkShown();
        }
        EXPECT_EQ(outcome.SkipToWin("Skip", log), c.skipped);
        EXPECT_EQ(outcome.result(), c.skipped ? Result::Won : c.before);
        EXPECT_EQ(outcome.Pending(Result::Won), c.skipped);
        EXPECT_EQ(log.Contains("Match: Skip ignored: the level is already won"), !c.skipped);
        // Once a win, a second skip is refused.
        EXPECT_FALSE(outcome.SkipToWin("Skip", log));
    }
}

// A time-out leaves the pace at 1, while the other three results use kResultTimeScale. That scale
// must stay above zero: time slows behind the result but does not halt.
TEST(LevelOutcomeTest, TheWorldAllButStopsBehindEveryResultButATimeOut) {
    const std::pair<Result, float> cases[] = {{Result::Won, LevelOutcome::kResultTimeScale},
                                              {Result::Failed, LevelOutcome::kResultTimeScale},
                                              {Result::Survived, LevelOutcome::kResultTimeScale},
                                              {Result::TimedOut, 1.0f}};
    for (const auto& [result, scale] : cases) {
        Log log;
        LevelOutcome outcome("Match");
        outcome.Request(result, "Result", log);
        EXPECT_EQ(outcome.timeScale(), scale) << static_cast<int>(result);
        EXPECT_GT(outcome.timeScale(), 0.0f);
    }
}

// Sums and products that would leave the range of int are held at its nearest limit instead of
// wrapping round, so a huge balance cannot turn negative.
TEST(LevelOutcomeTest, PayStopsAtTheLimitsOfIntAndIsDoubledOnce) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    EXPECT_EQ(LevelOutcome::LevelPay(300, 50), 350);
    EXPECT_EQ(LevelOutcome::LevelPay(kMax, 1), kMax);
    EXPECT_EQ(LevelOutcome::LevelPay(kMin, -1), kMin);
    // Close to the limit but still inside it: kMax - 5 + 3 is kMax - 2, so the exact sum is
    // expected and not the limit.
    EXPECT_EQ(LevelOutcome::AddCash(kMax - 5, 3), kMax - 2);
    EXPECT_EQ(LevelOutcome::KillPay(7, 30), 210);
    // 7 kills at 30 make 210 above; here the product passes the largest int and is held there.
    EXPECT_EQ(LevelOutcome::KillPay(kMax, 30), kMax);

    LevelOutcome outcome("Match");
    EXPECT_FALSE(outcome.payDoubled());
    // The return value tells whether this call did the doubling, so a caller can act on the first
    // call alone.
    EXPECT_TRUE(outcome.DoublePay());
    EXPECT_TRUE(outcome.payDoubled());
    EXPECT_FALSE(outcome.DoublePay());
}

}  // namespace
}  // namespace overmatch
