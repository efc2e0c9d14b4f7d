/*
 * Runs the built program on short play scripts whose leading "ads" lines set up simulated advert
 * networks, and checks its exit status, output and error text. The tests go through PlayScript,
 * which keeps the profile, script and logs in the fixture's temporary directory. The third
 * network's key travels through the process environment, which the started program inherits, so it
 * has to be set before a run and removed again afterwards.
 */
#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace overmatch {
namespace {

using test::TempDirectory;
using ::testing::HasSubstr;
using ::testing::Not;

class AdsSetup : public ::testing::Test {
protected:
    test::ProgramRun PlayScript(std::string_view script, std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), "--fresh");
        return test::PlayShipped(dir, dir / "profile.db", dir / "ads.txt", script, extra);
    }
    // A failed ASSERT leaves the test before its own unsetenv, so the key is removed here too;
    // otherwise a later test in this process would start with it.
    void TearDown() override { ::unsetenv("OVERMATCH_SDK_KEY"); }

    TempDirectory dir;
};

TEST_F(AdsSetup, LeadingAdsLinesSetTheNetworksUpAndABadWordEndsTheRunAtItsLine) {
    auto run = PlayScript(
        "# how the networks behave in this run\n"
        "ads primary video ready\n"
        "ads secondary interstitial none\n"
        "ads third video fail\n"
        "ads viewer close\n"
        "ads closing twice\n"
        "ads late 2\n"
        "show\n"
        "ads length video 10\n"
        "events\n"
        "log\n"
        "ads viewer nap\n"
        "show\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.out, HasSubstr("== Splash ==")) << "the first frame ran after the setup lines";
    EXPECT_THAT(run.out, Not(HasSubstr("advert on screen")));
    EXPECT_EQ(run.err,
              (dir / "ads.txt").string() +
                  ":12: error: \"nap\" is not one of watch|skip|close|vanish; usage: " +
                  std::string("ads primary|secondary|third video|interstitial ready|none|fail, "
                              "ads primary supported|unsupported, ads viewer watch|skip|close|vanish, "
                              "ads length video|interstitial SECONDS, ads leave SECONDS, ads load SECONDS, "
                              "ads closing once|twice|never, ads late SECONDS, ads error TEXT\n"));
}

TEST_F(AdsSetup, TheThirdNetworkGetsTheKeyFromTheEnvironmentAndNothingShowsIt) {
    const std::string secret = "Secret-Key_for_the_third_network_0123456789";
    ::setenv("OVERMATCH_SDK_KEY", secret.c_str(), 1);
    // The level scene's advert manager starts the third network 0.1 s after the scene starts.
    auto run = PlayScript("wait 1\nevents\nlog\n", {"--scene", "StoryOne_Levels", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("{\"advertCall\":\"tertiary SetSdkKey\""));
    EXPECT_THAT(run.out, HasSubstr("{\"advertCall\":\"tertiary Initialize\""));
    EXPECT_THAT(run.out, Not(HasSubstr("the third advert network stays off"))) << "the key was taken";
    for (const std::string_view file : {"overmatch.log", "events.jsonl"}) {
        EXPECT_THAT(test::ReadWhole(dir / file), Not(HasSubstr(secret))) << file;
    }
    EXPECT_THAT(run.out + run.err, Not(HasSubstr(secret)));

    ::unsetenv("OVERMATCH_SDK_KEY");
    // The key was unset just before, so this run inherits none. It also runs without --json, which
    // is why the calls are looked for in their text form.
    auto keyless = PlayScript("wait 1\nevents\n", {"--scene", "StoryOne_Levels"});
    ASSERT_EQ(keyless.status, 0) << keyless.err;
    // Seeing the primary network's call proves that calls are listed at all, which gives the
    // missing tertiary line below its meaning.
    EXPECT_THAT(keyless.out, HasSubstr("advert call: primary Initialize"));
    EXPECT_THAT(keyless.out, Not(HasSubstr("advert call: tertiary")))
        << "without a key the third network stays off";
}

TEST_F(AdsSetup, ABadSetupLineStopsTheRunBeforeTheGameStarts) {
    auto run = PlayScript("ads primary video\nshow\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, HasSubstr("ads.txt:1: error: usage: ads primary|secondary|third"));
}

}  // namespace
}  // namespace overmatch
