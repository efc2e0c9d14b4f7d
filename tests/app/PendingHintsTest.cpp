#include "terminal/PendingHints.h"

#include "ShippedLevels.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class PendingHintsInALevel : public test::ShippedLevels {};

// The walk to the first cover is announced while it goes on, and no longer once the level is
// lost: a dead player walks nowhere.
TEST_F(PendingHintsInALevel, TheWalkToTheNextCoverIsHintedOnlyWhileTheLevelIsPlayed) {
    PendingHints hints(world);
    Play(1);
    ASSERT_EQ(Run("wait 0.5"), "");
    EXPECT_THAT(hints.Lines(), Contains(StartsWith("next cover in ")));

    ASSERT_EQ(Run("kill player"), "");
    ASSERT_EQ(Run("wait 1"), "");
    EXPECT_THAT(hints.Lines(), IsEmpty());
}

// A survival run comes round to the covers it reached before: the walk back to the first is
// hinted as the first walk was.
TEST_F(PendingHintsInALevel, TheWalkRoundToTheFirstCoverOfASurvivalRunIsHinted) {
    PendingHints hints(world);
    Play(19);
    for (int cover = 1; cover <= 3; ++cover) {
        ASSERT_EQ(Run(fmt::format("until Levels/Survival_1/Covers/Cover_{}/Hud active within 30", cover)),
                  "");
        ASSERT_EQ(Run("kill enemies"), "");
    }
    ASSERT_EQ(Run("wait 2"), "");  // the hand-over's 1.5 s, then the walk
    EXPECT_THAT(hints.Lines(), Contains(StartsWith("next cover in ")));
}

}  // namespace
}  // namespace overmatch
