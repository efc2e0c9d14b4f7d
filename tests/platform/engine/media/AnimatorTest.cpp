/*
 * Drives an Animator in a fresh World and reads back the list of calls it kept, each with an
 * action, a name and a value. Calls arrive both directly and through a Button click whose binding
 * carries the handler and its argument.
 */
#include "platform/engine/core/World.h"
#include "platform/engine/media/Animator.h"
#include "platform/engine/widgets/Button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using ::testing::ElementsAre;
using Call = Animator::Call;

TEST(Animator, CallsAreRecordedInOrderWhetherOrNotEnabled) {
    World w;
    auto& animator = w.CreateObject("Soldier").AddComponent<Animator>();
    animator.SetTrigger("Shoot");
    animator.SetBool("Crouch", true);
    // Switching the component off midway shows that the three calls after it still land in the
    // list.
    animator.SetEnabled(false);
    animator.SetFloat("Speed", 2.5f);
    animator.SetInteger("Weapon", 3);
    animator.Play("Die");
    EXPECT_THAT(animator.calls(), ElementsAre(Call{AnimatorAction::SetTrigger, "Shoot", {}},
                                              Call{AnimatorAction::SetBool, "Crouch", true},
                                              Call{AnimatorAction::SetFloat, "Speed", 2.5f},
                                              Call{AnimatorAction::SetInteger, "Weapon", 3},
                                              Call{AnimatorAction::Play, "Die", {}}));
}

TEST(Animator, ButtonBindingSetsATrigger) {
    World w;
    auto& animator = w.CreateObject("Door").AddComponent<Animator>();
    auto& button = w.CreateObject("Open").AddComponent<Button>();
    const HandlerInfo* trigger = KindOf<Animator>().FindHandler("SetTrigger");
    ASSERT_TRUE(trigger);
    // The argument is bound here, so the click passes "Open" and the recorded call carries that
    // name.
    ASSERT_FALSE(button.onClick.bindings().Add(Binding::Call(animator, *trigger, std::string("Open"))));
    button.Click();
    EXPECT_THAT(animator.calls(), ElementsAre(Call{AnimatorAction::SetTrigger, "Open", {}}));
}

}  // namespace
}  // namespace overmatch
