/*
 * Checks that a new World counts each frame it steps.
 */
#include "platform/engine/World.h"

#include <gtest/gtest.h>

TEST(World, StepsFrames) {
    overmatch::World w;
    w.Step(3);
    EXPECT_EQ(w.frameCount(), 3u);
}
