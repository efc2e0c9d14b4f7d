// A template named by a data record resolves to the world's template of that name, if any.

#include "platform/engine/content/TemplateRef.h"

#include "platform/engine/core/World.h"

#include <gtest/gtest.h>

namespace overmatch {
namespace {

TEST(TemplateRef, ResolvesByNameAndReadsNullForNoneOrAnUnknownName) {
    World world;
    GameObject& soldier = world.CreateDetached("Player_Soldier_0");
    world.AddTemplate(soldier);

    EXPECT_EQ(TemplateRef("Player_Soldier_0").Resolve(world), &soldier);
    EXPECT_EQ(TemplateRef("Player_Soldier_1").Resolve(world), nullptr);
    EXPECT_TRUE(TemplateRef().IsNone());
    EXPECT_EQ(TemplateRef().Resolve(world), nullptr);
}

}  // namespace
}  // namespace overmatch
