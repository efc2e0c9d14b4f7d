#include "terminal/PendingHints.h"

#include "ShippedLevels.h"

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

}  // namespace
}  // namespace overmatch
