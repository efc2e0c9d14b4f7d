/*
 * Runs a Typewriter against a Text on a World's clock and compares the shown string after set
 * stretches of game time. Type starts a run, Advance lets letters appear, and isTyping and
 * isFinished tell how the run stands. Pausing, a start delay, stopping, replacing a text and
 * deactivating the object are checked the same way.
 */
#include "platform/effects/Typewriter.h"
#include "platform/engine/core/World.h"
#include "platform/engine/widgets/Text.h"

#include <gtest/gtest.h>

namespace overmatch {
namespace {

class TypewriterTest : public ::testing::Test {
protected:
    World world;
    Text& text = world.CreateObject("Objective").AddComponent<Text>();
    // Must stay below text: members are built in order, and Make() adds the Typewriter to text's
    // object.
    Typewriter& typer = Make();

    Typewriter& Make() {
        auto& t = text.gameObject().AddComponent<Typewriter>();
        t.charactersPerSecond = 10;
        return t;
    }
};

TEST_F(TypewriterTest, TypesAtItsSpeedInGameTime) {
    text.text = "old";
    typer.Type("Hello");
    EXPECT_EQ(text.text, "");
    EXPECT_TRUE(typer.isTyping());
    // At 10 letters a second this is 2.5 letters, and a part letter is not shown.
    world.Advance(0.25);
    EXPECT_EQ(text.text, "He");
    world.SetTimeScale(0);
    world.Advance(1);
    EXPECT_EQ(text.text, "He") << "paused";
    world.SetTimeScale(1);
    world.Advance(0.3);
    EXPECT_EQ(text.text, "Hello");
    EXPECT_TRUE(typer.isFinished());
    EXPECT_FALSE(typer.isTyping());
}

TEST_F(TypewriterTest, StartsAfterTheDelayAtTheSpeedAsked) {
    typer.Type("Mission", 1.0, 20.0f);
    world.Advance(0.95);
    EXPECT_EQ(text.text, "");
    // 1.15 s in all, 0.15 s past the delay: three letters at the 20 asked for, but one at the
    // default 10.
    world.Advance(0.2);
    EXPECT_EQ(text.text, "Mis");
}

TEST_F(TypewriterTest, StopKeepsWhatWasTypedAndANewTextReplacesTheOld) {
    typer.Type("Hello there");
    world.Advance(0.35);
    typer.Stop();
    world.Advance(2);
    EXPECT_EQ(text.text, "Hel");
    EXPECT_FALSE(typer.isTyping());
    EXPECT_FALSE(typer.isFinished());

    typer.Type("First");
    world.Advance(0.2);
    typer.Type("Second", 0.5);
    world.Advance(2);
    EXPECT_EQ(text.text, "Second") << "the first routine stopped with the replacement";
}

TEST_F(TypewriterTest, CountsLettersNotBytes) {
    typer.Type("\u0645\u0631\u062D\u0628\u0627");  // five Arabic letters, two bytes each
    // Time for two letters, which are four bytes; counting bytes would show one.
    world.Advance(0.25);
    EXPECT_EQ(text.text, "\u0645\u0631");
}

TEST_F(TypewriterTest, ASpeedThatIsNotPositiveShowsTheWholeTextAtOnce) {
    typer.Type("All of it", 0, 0.0f);
    EXPECT_EQ(text.text, "All of it");
    EXPECT_TRUE(typer.isFinished());
}

TEST_F(TypewriterTest, DeactivationStopsTyping) {
    typer.Type("Hello");
    world.Advance(0.15);
    text.gameObject().SetActive(false);
    EXPECT_FALSE(typer.isTyping());
    text.gameObject().SetActive(true);
    world.Advance(1);
    EXPECT_EQ(text.text, "H");
}

}  // namespace
}  // namespace overmatch
