// The rules a session holds each step to, on small profiles: a change of cash the step does not
// explain is a violation naming what was expected, a reward reported twice but paid once
// passes, and the named faults (a reward paid twice, one paid for a video that did not earn it,
// a level opened out of order, a purchase lost, a difficulty other than the player's last
// choice, a value lost on reopening) each say which rule they broke.

#include "autoplay/InvariantChecker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace overmatch {
namespace {

using ::testing::HasSubstr;

// Story one stands at level 2 unless a test says otherwise. The gun UnlockGun1 is left out of the
// map when not owned instead of being stored as 0, so the "it reads 0" in the messages below is
// what an absent key reads as.
ProfileSnapshot Profile(int cash, int storyOne = 2, bool gunOne = false) {
    std::map<std::string, PreferenceValue> values{
        {"Cash", cash}, {"LevelsOfStory_One", storyOne}, {"LevelsOfStory_Two", 1}, {"UnlockGun0", 3}};
    if (gunOne) values["UnlockGun1"] = 3;
    return ProfileSnapshot(std::move(values));
}

// Fits the default Profile, whose story one is at 2: the step may open level 3 but need not, so a
// test that leaves the level at 2 breaks no level rule by it.
StepExpectation LevelWon(int pay) {
    StepExpectation expected;
    expected.step = "story 1 level 2";
    expected.paid = pay;
    expected.levelsMayOpen[1] = 3;
    return expected;
}

TEST(InvariantChecker, ACashChangeTheStepDoesNotExplainIsAViolation) {
    // 100 to 260 is a change of 160 against the 150 expected, and 160 fits no reward because the
    // step has none. The level stays at 2, which is allowed, so cash is the one rule broken.
    const auto violation = InvariantChecker::CheckStep(Profile(100), Profile(260), LevelWon(150));
    ASSERT_TRUE(violation);
    EXPECT_EQ(violation->invariant, "cash");
    EXPECT_EQ(violation->message,
              "story 1 level 2: cash changed by 160 (100 to 260), the rules pay or charge 150 at this step");
    EXPECT_FALSE(InvariantChecker::CheckStep(Profile(100), Profile(250, 3), LevelWon(150)));
}

TEST(InvariantChecker, RewardsArePaidOnceAndOnlyWhenEarned) {
    StepExpectation watched = LevelWon(150);
    // The last value says whether the video earned the reward. With 150 for the level and 150 for
    // the reward, 300 is the full pay.
    watched.rewards.push_back({"the double reward", 150, true});
    // The networks reported the video twice; the game paid it once.
    EXPECT_FALSE(InvariantChecker::CheckStep(Profile(0), Profile(300, 3), watched));

    // 450 is the level's 150 plus the reward's 150 twice. The excess is exactly one more reward,
    // so the checker names the reward instead of reporting a plain cash difference.
    const auto twice = InvariantChecker::CheckStep(Profile(0), Profile(450, 3), watched);
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->invariant, "reward-once");
    EXPECT_THAT(twice->message, HasSubstr("the reward for the double reward (150 cash) was paid twice"));

    StepExpectation skipped = LevelWon(150);
    skipped.rewards.push_back({"the double reward", 150, false});
    EXPECT_FALSE(InvariantChecker::CheckStep(Profile(0), Profile(150, 3), skipped));
    // The same 300 that passed for a watched video is a violation here: the reward is listed as
    // not earned, so 150 is the whole pay.
    const auto unearned = InvariantChecker::CheckStep(Profile(0), Profile(300, 3), skipped);
    ASSERT_TRUE(unearned);
    EXPECT_EQ(unearned->invariant, "reward-watched");
    EXPECT_THAT(unearned->message,
                HasSubstr("150 cash paid for the double reward, a video that did not earn it"));
}

TEST(InvariantChecker, LevelsOpenOnlyInOrderAndNeverClose) {
    struct Case {
        int before, after;
        bool broken;
    };
    // From level 2 with level 3 allowed: 3 opens the next, 2 opens none, 4 skips one and 1 closes
    // one. Cash moves by the 150 the step explains, so only the level can be at fault.
    for (const Case c : {Case{2, 3, false}, Case{2, 2, false}, Case{2, 4, true}, Case{2, 1, true}}) {
        SCOPED_TRACE(c.after);
        const auto violation =
            InvariantChecker::CheckStep(Profile(0, c.before), Profile(150, c.after), LevelWon(150));
        EXPECT_EQ(violation.has_value(), c.broken);
        if (violation) {
            EXPECT_EQ(violation->invariant, "level-order");
        }
    }
    // A step that won nothing opens nothing.
    StepExpectation shop;
    shop.step = "the shops";
    // The move from 2 to 3 that a won level may make is out of order here, because this step
    // leaves levelsMayOpen empty.
    const auto opened = InvariantChecker::CheckStep(Profile(0, 2), Profile(0, 3), shop);
    ASSERT_TRUE(opened);
    EXPECT_THAT(opened->message, HasSubstr("story 1 opened level 3 out of order"));
}

TEST(InvariantChecker, WhatWasBoughtStaysOwned) {
    StepExpectation bought;
    bought.step = "the shops";
    bought.charged = 100;
    bought.bought = {"UnlockGun1"};
    EXPECT_FALSE(InvariantChecker::CheckStep(Profile(100), Profile(0, 2, true), bought));
    // The 100 is charged as expected, so the cash rule holds and the missing gun is what gets
    // reported.
    const auto notOwned = InvariantChecker::CheckStep(Profile(100), Profile(0), bought);
    ASSERT_TRUE(notOwned);
    EXPECT_EQ(notOwned->invariant, "purchases-kept");
    EXPECT_EQ(notOwned->message, "the shops: UnlockGun1 was bought and is not owned (it reads 0)");

    // Nothing is bought in this step, so the loss can be found only by comparing the profile
    // before with the one after; hence the different message.
    StepExpectation level = LevelWon(0);
    const auto lost = InvariantChecker::CheckStep(Profile(0, 2, true), Profile(0, 2), level);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->message, "story 1 level 2: UnlockGun1 was owned and is not any more (it reads 0)");
}

TEST(InvariantChecker, TheDifficultyIsThePlayersLastChoice) {
    const auto withDifficulty = [](int difficulty) {
        std::map<std::string, PreferenceValue> values = Profile(0).values();
        values["GameDifficulty"] = difficulty;
        return ProfileSnapshot(std::move(values));
    };
    struct Case {
        // Empty when the step makes no choice; the difficulty must then stay as it was before.
        std::optional<int> chosen;
        int before, after;
        std::string message;  // empty when the step keeps the rule
    };
    // The messages name 0 easy, 2 hard and 3 impossible, while 7 has no name and is printed as a
    // number. In that last row the choice equals the old value, and the changed result is still a
    // violation.
    for (const Case& c : {
             Case{2, 1, 2, ""},
             Case{2, 1, 3, "the difficulty hard: the difficulty is impossible, the player chose hard"},
             Case{1, 1, 1, ""},
             Case{std::nullopt, 2, 2, ""},
             Case{std::nullopt, 2, 0,
                  "the difficulty hard: the difficulty changed from hard to easy, and the player chose none "
                  "at "
                  "this step"},
             Case{2, 2, 7, "the difficulty hard: the difficulty is 7, the player chose hard"},
         }) {
        SCOPED_TRACE(c.message);
        StepExpectation expected;
        expected.step = "the difficulty hard";
        expected.difficulty = c.chosen;
        const auto violation =
            InvariantChecker::CheckStep(withDifficulty(c.before), withDifficulty(c.after), expected);
        EXPECT_EQ(violation.has_value(), !c.message.empty());
        if (violation) {
            EXPECT_EQ(violation->invariant, "difficulty");
            EXPECT_EQ(violation->message, c.message);
        }
    }
}

TEST(InvariantChecker, AReopenedProfileMustHoldEveryValueAsAcknowledged) {
    EXPECT_FALSE(InvariantChecker::CheckReopened(Profile(250), Profile(250), "restart-keeps"));
    // The first profile is what was acknowledged and the second what was read back. The third
    // argument is the rule's name, which comes back as the violation's invariant.
    const auto lost = InvariantChecker::CheckReopened(Profile(250, 3), Profile(100, 3), "restart-keeps");
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->invariant, "restart-keeps");
    EXPECT_EQ(lost->message,
              "the profile read back from its file differs: Cash is int 100, expected int 250");
    // Removing a key, instead of changing its value, checks that a lost entry is reported as
    // absent.
    std::map<std::string, PreferenceValue> missing = Profile(250).values();
    missing.erase("UnlockGun0");
    const auto gone =
        InvariantChecker::CheckReopened(Profile(250), ProfileSnapshot(missing), "profile-reopens");
    ASSERT_TRUE(gone);
    EXPECT_THAT(gone->message, HasSubstr("UnlockGun0 is absent, expected int 3"));
}

}  // namespace
}  // namespace overmatch
