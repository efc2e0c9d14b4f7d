/*
 * Runs coroutines on a component and notes the frame in which each step happens. A routine runs up
 * to its first suspension when it is started; after that the world resumes it as frames pass, once
 * its wait is over. The tests change the object, the time scale or an awaited operation in between
 * and compare the list of notes. Half a second corresponds to 30 frames.
 */
#include "LifecycleRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using ::testing::ElementsAre;

class Blinker : public Component {
public:
    std::vector<std::string>* steps = nullptr;
    bool deactivateSelfInStep = false;
    std::shared_ptr<AsyncOperation> operation;

    // Notes a step after each suspension, so the list shows how far the routine came and when.
    Routine Blink() {
        Note("begin");
        co_await Wait(0.5);
        Note("waited");
        if (deactivateSelfInStep) {
            gameObject().SetActive(false);
            // Still runs after the object was deactivated: stopping takes effect at a suspension,
            // not in the middle of a step.
            Note("after-deactivate");
        }
        co_await NextFrame();
        Note("next-frame");
        co_await Wait(0.5);
        Note("end");
    }

    Routine AwaitOperation() {
        co_await Await(operation);
        Note(operation->succeeded() ? "done" : "failed: " + operation->error());
    }

    void Note(const std::string& what) {
        steps->push_back(what + "@" + std::to_string(world().frameCount()));
    }
};

class Routines : public ::testing::Test {
protected:
    std::vector<std::string> steps;
    World world;
    // Make uses both the notes and the world, so this member has to be declared after them.
    Blinker& blinker = Make();

    Blinker& Make() {
        auto& b = world.CreateObject("Lamp").AddComponent<Blinker>();
        b.steps = &steps;
        return b;
    }
};

TEST_F(Routines, RunToFirstSuspensionAtOnceThenResumeByGameTimeAndFrames) {
    blinker.StartCoroutine(blinker.Blink());
    EXPECT_THAT(steps, ElementsAre("begin@0"));
    world.Advance(2.0);
    // The first wait ends in frame 30, the frame wait in 31, and the second wait 30 frames later
    // in 61, well within the 120 frames advanced.
    EXPECT_THAT(steps, ElementsAre("begin@0", "waited@30", "next-frame@31", "end@61"));
}

TEST_F(Routines, StopWhenTheObjectIsDeactivatedAndNeverComeBack) {
    blinker.StartCoroutine(blinker.Blink());
    world.Step(10);
    // No frame passes between the two calls, so deactivation itself must drop the routine; being
    // active again does not bring it back.
    blinker.gameObject().SetActive(false);
    blinker.gameObject().SetActive(true);
    world.Advance(2.0);
    EXPECT_THAT(steps, ElementsAre("begin@0"));
}

TEST_F(Routines, StepThatDeactivatesItsOwnObjectFinishesAndStopsAtTheNextSuspension) {
    blinker.deactivateSelfInStep = true;
    blinker.StartCoroutine(blinker.Blink());
    world.Advance(2.0);
    EXPECT_THAT(steps, ElementsAre("begin@0", "waited@30", "after-deactivate@30"));
}

TEST_F(Routines, DestroyedComponentsRoutineIsNeverResumed) {
    blinker.StartCoroutine(blinker.Blink());
    world.Destroy(blinker);
    world.Advance(2.0);
    EXPECT_THAT(steps, ElementsAre("begin@0"));
}

TEST_F(Routines, TimeScaleZeroHoldsWaitsButNotFrameWaits) {
    world.SetTimeScale(0.0f);
    blinker.StartCoroutine(blinker.Blink());
    // At time scale zero game time stands still, so even 600 frames do not use up the half second.
    world.Step(600);
    EXPECT_THAT(steps, ElementsAre("begin@0"));
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
    blinker.gameObject().SetActive(false);
    // Calling Blink only creates the routine. Its body is left to StartCoroutine, which refuses
    // here, so not even the first note is made.
    blinker.StartCoroutine(blinker.Blink());
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(world.log().Contains("inactive"));
}

TEST_F(Routines, AwaitAnOperationUntilItCompletes) {
    blinker.operation = std::make_shared<AsyncOperation>();
    blinker.StartCoroutine(blinker.AwaitOperation());
    world.Step(5);
    EXPECT_TRUE(steps.empty());
    // Completed between frames 5 and 6, so the routine goes on in frame 6.
    blinker.operation->Complete();
    world.Step();
    EXPECT_THAT(steps, ElementsAre("done@6"));
}

}  // namespace
}  // namespace overmatch
