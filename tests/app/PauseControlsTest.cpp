// The controls of play (Pause, Slow motion) of the shipped level scenes, which the level
// controller alone shows and hides.

#include "ShippedLevels.h"

#include <gtest/gtest.h>

namespace overmatch {
namespace {

using PauseControls = test::ShippedLevels;

TEST_F(PauseControls, AResumeBringsThemBackOnlyWhileTheLevelHasNoOutcome) {
    Play(1);
    ASSERT_TRUE(Active("Canvas/PlayControls"));
    ASSERT_EQ(Run("tap Canvas/PlayControls/Pause"), "");
    EXPECT_FALSE(Active("Canvas/PlayControls"));
    ASSERT_EQ(Run("tap Canvas/PauseScreen/Resume"), "");
    EXPECT_TRUE(Active("Canvas/PlayControls"));

    // The player is shot down while the game is paused: the result follows the resume.
    ASSERT_EQ(Run("tap Canvas/PlayControls/Pause"), "");
    ASSERT_EQ(Run("kill player"), "");
    ASSERT_EQ(Run("tap Canvas/PauseScreen/Resume"), "");
    EXPECT_FALSE(Active("Canvas/PauseScreen"));
    EXPECT_FALSE(Active("Canvas/PlayControls"));
    EXPECT_EQ(Run("tap Canvas/PlayControls/SloMo"),
              "button \"Canvas/PlayControls/SloMo\" cannot be used now: it is inside an inactive object");
    ASSERT_EQ(Run("wait 3.3"), "");
    EXPECT_TRUE(Active("Canvas/Failed"));
    EXPECT_FALSE(Active("Canvas/PlayControls"));
}

}  // namespace
}  // namespace overmatch
