// The failed screen's countdown ring: five seconds of game time from full to empty, one
// notification per activation, and Stop hiding and refilling it.

#include "campaign/LeveFailWaitRadial.h"

#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Image.h"

#include <gtest/gtest.h>

namespace overmatch {
namespace {

// Runs the failed screen's ring on a world whose time the tests control, and counts the
// notifications that reach a bare listener component. Activating the screen shows the ring full
// and starts the wait; scaled time then drains it, and reaching empty raises the notification
// once. Stop ends the wait early, and only a new activation starts another.
class Listener : public Component {};

class LeveFailWaitRadialTest : public ::testing::Test {
protected:
    World world;
    GameObject* screen = nullptr;
    LeveFailWaitRadial* wait = nullptr;
    Image* ring = nullptr;
    int raised = 0;

    void SetUp() override {
        screen = &world.CreateObject("Failed");
        // Hidden before the component is added, so that no wait begins during the set-up.
        screen->SetActive(false);
        wait = &screen->AddComponent<LeveFailWaitRadial>();
        GameObject& ringObject = world.CreateObject("Ring", screen);
        ring = &ringObject.AddComponent<Image>();
        ringObject.SetActive(false);
        wait->radial = ring;
        Listener& listener = world.CreateObject("Listener").AddComponent<Listener>();
        LeveFailWaitRadial::Radial(world).Connect(listener, [this] { ++raised; });
    }
};

TEST_F(LeveFailWaitRadialTest, TheRingEmptiesInFiveSecondsOfGameTime) {
    struct Case {
        const char* name;
        float scale;
        double seconds;  // unscaled
        float minFill;
        float maxFill;
        int raised;
    };
    // Half of five seconds leaves 0.5, and 5.05 passes the end by a few frames. Twenty seconds
    // still give one notification. At the tiny scale 5.05 seconds count as about 0.0000005, so the
    // ring stays practically full.
    const Case cases[] = {
        {"half way at normal speed", 1.0f, 2.5, 0.49f, 0.51f, 0},
        {"empty at normal speed", 1.0f, 5.05, 0.0f, 0.0f, 1},
        {"long after at normal speed", 1.0f, 20, 0.0f, 0.0f, 1},
        {"behind a death's result screen", 0.0000001f, 5.05, 0.9999f, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raised = 0;
        // Going off and on again is what restarts the ring for each row.
        screen->SetActive(false);
        world.SetTimeScale(c.scale);
        screen->SetActive(true);
        EXPECT_TRUE(ring->gameObject().activeInHierarchy());
        EXPECT_EQ(ring->fillAmount(), 1.0f);
        world.Advance(c.seconds);
        EXPECT_GE(ring->fillAmount(), c.minFill);
        EXPECT_LE(ring->fillAmount(), c.maxFill);
        EXPECT_EQ(raised, c.raised);
    }
}

TEST_F(LeveFailWaitRadialTest, StopHidesTheRingRefillsItAndAnActivationRestartsIt) {
    screen->SetActive(true);
    world.Advance(2);
    wait->Stop();
    EXPECT_FALSE(ring->gameObject().activeSelf());
    // Two of five seconds had drained it to about 0.6, so a full ring shows the refill.
    EXPECT_EQ(ring->fillAmount(), 1.0f);
    // Longer than the three seconds that were left, so a wait still running would have notified.
    world.Advance(5);
    EXPECT_EQ(raised, 0);

    screen->SetActive(false);
    screen->SetActive(true);
    // The activation clears the stop flag itself; the caller need not reset it.
    EXPECT_FALSE(wait->stop);
    EXPECT_TRUE(ring->gameObject().activeSelf());
    world.Advance(5.05);
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace overmatch
