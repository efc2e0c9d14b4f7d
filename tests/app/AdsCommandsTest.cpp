/*
 * Checks the console's advert commands from the words typed down to the simulated networks in the
 * world. Words are first parsed into settings on their own; the fixture then installs the host's
 * adverts over a menu world and runs whole command lines, where an advert on screen must block
 * input and scene loads without a frame passing. The fixture's sink receives both analytics events
 * and advert calls, so the listing can show them in one order. The last tests cover where the SDK
 * key comes from and how a script's leading advert lines run ahead of its first frame.
 */
#include "MenuScene.h"
#include "RunCommand.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/services/TempDirectory.h"
#include "session/HostAdverts.h"
#include "session/HostAnalyticsSink.h"
#include "session/SdkKey.h"
#include "terminal/AdsWords.h"
#include "terminal/CommandConsole.h"
#include "terminal/ScriptLine.h"
#include "terminal/ScriptRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <functional>
#include <sstream>

namespace overmatch {
namespace {

using test::MenuWorld;
using test::TempDirectory;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class AdsCommands : public MenuWorld {
protected:
    // The networks go into the world that the base set-up prepares, so that comes first. They
    // share the sink with the console, which is how advert calls end up in the `events` listing.
    void SetUp() override {
        MenuWorld::SetUp();
        InstallHostAdverts(world, sink);
    }

    std::string Run(std::string_view line) { return test::RunCommand(console, line); }
    // Reading also empties the stream, so each call returns only what was printed since the last
    // one. A test that skips it would find older text in its next check.
    std::string Output() {
        std::string text = out.str();
        out.str("");
        return text;
    }
    SimulatedAds& ads() { return world.State<SimulatedAds>(); }
    AdNetworks& networks() { return world.State<AdNetworks>(); }
    // What the advert manager does to have a secondary rewarded video on screen.
    std::unique_ptr<SecondaryAdvert> ShowSecondaryVideo() {
        auto advert = networks().secondary->CreateRewardedVideo("rewarded_placement");
        advert->RegisterWith(*world.Find("Controller"));
        advert->Load();
        // Loading takes world time, so a second passes before the advert is shown. No time passes
        // after `Show`, so the caller starts with the full length left.
        world.Advance(1.0);
        advert->Show();
        return advert;
    }

    TempDirectory dir;
    // Declared after `dir`, whose path it needs, and before the console, which gets a plain
    // pointer to it. Moving these members would hand out something not yet built.
    std::shared_ptr<HostAnalyticsSink> sink =
        std::make_shared<HostAnalyticsSink>(dir / "events.jsonl", world);
    std::ostringstream out;
    // The third argument chooses the form of the answers: false prints text, and the tests that
    // want JSON build a second console with true.
    CommandConsole console{world, out, false, sink.get()};
};

TEST(AdsWords, EachFormSetsItsSettingAndBadWordsChangeNothing) {
    struct Case {
        std::string_view line;
        // A check may look at more than the setting named, to show that its neighbours did not
        // move: the line for a video of 12.5 seconds also expects the interstitial to stay at 5.
        std::function<bool(const SimulatedAdSettings&)> holds;
    };
    using S = SimulatedAdSupply;
    // Both ends of the range are included, so 0 and 3600 are accepted as lengths, while the
    // refused lines below hold -1 and 3600.5. The error text is taken as the rest of the line, so
    // it may have several words without quotes.
    const Case good[] = {
        {"ads primary video none",
         [](auto& s) { return s.primary.rewarded == S::None && s.primary.interstitial == S::Ready; }},
        {"ads secondary interstitial fail", [](auto& s) { return s.secondary.interstitial == S::Fail; }},
        {"ads third video none", [](auto& s) { return s.tertiary.rewarded == S::None; }},
        {"ads primary unsupported", [](auto& s) { return !s.primarySupported; }},
        {"ads viewer vanish", [](auto& s) { return s.viewer == SimulatedViewer::Vanish; }},
        {"ads viewer skip", [](auto& s) { return s.viewer == SimulatedViewer::Skip; }},
        {"ads length video 12.5",
         [](auto& s) { return s.rewardedSeconds == 12.5 && s.interstitialSeconds == 5; }},
        {"ads length interstitial 0", [](auto& s) { return s.interstitialSeconds == 0; }},
        {"ads length video 3600", [](auto& s) { return s.rewardedSeconds == 3600; }},
        {"ads leave 4", [](auto& s) { return s.leaveAfterSeconds == 4; }},
        {"ads load 0.5", [](auto& s) { return s.loadSeconds == 0.5; }},
        {"ads closing twice", [](auto& s) { return s.closingRepeats == 2; }},
        {"ads closing never", [](auto& s) { return s.closingRepeats == 0; }},
        {"ads late 3", [](auto& s) { return s.closingDelaySeconds == 3; }},
        // Too near 0 for a double: the nearest one, as a float's text is read.
        {"ads late 1e-400", [](auto& s) { return s.closingDelaySeconds == 0; }},
        {"ads error no fill today", [](auto& s) { return s.loadError == "no fill today"; }},
    };
    // Each line starts from default settings, so no line can pass on the strength of an earlier
    // one.
    for (const Case& c : good) {
        SimulatedAdSettings settings;
        EXPECT_NO_THROW(ApplyAdsWords(ScriptLine::Parse(c.line), settings)) << c.line;
        EXPECT_TRUE(c.holds(settings)) << c.line;
    }

    // The second text need only occur somewhere in the message. A word that is wrong is quoted
    // back with the choices allowed, while a missing word brings up the usage text.
    const std::pair<std::string_view, std::string_view> bad[] = {
        {"ads", "usage: ads primary|secondary|third"},
        {"ads fourth video ready", "\"fourth\" is not an advert setting"},
        {"ads primary banner ready", "\"banner\" is not one of video|interstitial"},
        {"ads secondary video maybe", "\"maybe\" is not one of ready|none|fail"},
        {"ads secondary unsupported", "usage: "},
        {"ads primary video", "usage: "},
        {"ads viewer sleep", "\"sleep\" is not one of watch|skip|close|vanish"},
        {"ads viewer", "usage: "},
        {"ads length video -1", "\"-1\" is not a number of seconds"},
        {"ads length video nan", "\"nan\" is not a number of seconds"},
        {"ads late soon", "\"soon\" is not a number of seconds"},
        {"ads length video 1e308", "\"1e308\" is not a number of seconds from 0 to 3600; usage: "},
        {"ads length interstitial 3600.5", "\"3600.5\" is not a number of seconds from 0 to 3600"},
        {"ads leave 1e9", "\"1e9\" is not a number of seconds from 0 to 3600"},
        {"ads load 7200", "\"7200\" is not a number of seconds from 0 to 3600"},
        {"ads late 86400", "\"86400\" is not a number of seconds from 0 to 3600"},
        {"ads closing thrice", "\"thrice\" is not one of once|twice|never"},
        {"ads error", "usage: "},
    };
    for (const auto& [line, error] : bad) {
        SimulatedAdSettings settings;
        try {
            // The line after this one is reached only if nothing was thrown. An exception of a
            // type other than `CommandError` is not caught and fails the test too.
            ApplyAdsWords(ScriptLine::Parse(line), settings);
            ADD_FAILURE() << line << " was accepted";
        } catch (const CommandError& e) {
            EXPECT_THAT(e.what(), HasSubstr(error)) << line;
        }
        // The three values are the defaults of settings that refused lines aim at: the viewer, the
        // secondary video and the video length. A parser that stored a value before checking it
        // would be caught here.
        EXPECT_EQ(settings.viewer, SimulatedViewer::Watch) << line;
        EXPECT_EQ(settings.secondary.rewarded, SimulatedAdSupply::Ready) << line;
        EXPECT_EQ(settings.rewardedSeconds, 30) << line;
    }
}

TEST_F(AdsCommands, TheAdsCommandSteersTheInstalledNetworks) {
    EXPECT_EQ(Run("ads secondary video fail"), "");
    // The quotes make the three words and the article one argument of the command, and they are
    // not part of the stored text.
    EXPECT_EQ(Run("ads error \"the network is down\""), "");
    // The advert is created after the command, and must take its supply and error text from the
    // settings just changed.
    auto advert = networks().secondary->CreateRewardedVideo("rewarded_placement");
    std::string failure;
    advert->RegisterWith(*world.Find("Controller"));
    SecondaryAdvertCallbacks callbacks;
    // The callback writes to a local of this test and has to be in place before the load, whose
    // failure arrives while time advances.
    callbacks.failedToLoad = [&](const std::string& e) { failure = e; };
    advert->SetCallbacks(std::move(callbacks));
    advert->Load();
    world.Advance(1.0);
    EXPECT_EQ(failure, "the network is down");
    EXPECT_THAT(Run("ads viewer dance"), HasSubstr("\"dance\" is not one of watch|skip|close|vanish"));
}

TEST_F(AdsCommands, ShowTellsWhatAdvertIsOnScreenAndPlayersCannotTouchTheGameUnderIt) {
    // Shows the screen without an advert first, so that the later line is known to come from the
    // advert; reading the output also clears it.
    ASSERT_EQ(Run("show"), "");
    EXPECT_THAT(Output(), Not(HasSubstr("advert")));
    auto advert = ShowSecondaryVideo();
    // The video is 30 seconds long by default, so 2.5 seconds of viewing leave the 27.5 that the
    // messages below must name.
    world.Advance(2.5);

    ASSERT_EQ(Run("show"), "");
    EXPECT_THAT(Output(),
                HasSubstr("advert on screen: secondary rewarded video rewarded_placement, 27.5 s left"));
    // A refused command may not run a frame, or the advert's remaining time would shrink with each
    // attempt; the count is compared after all three.
    const auto frame = world.frameCount();
    EXPECT_EQ(Run("tap 1"),
              "tap cannot be done now: an advert covers the screen "
              "(secondary rewarded video rewarded_placement, 27.5 s left)");
    EXPECT_THAT(Run("toggle Canvas/Levels/Music on"),
                StartsWith("toggle cannot be done now: an advert covers"));
    EXPECT_THAT(Run("key space"), StartsWith("key cannot be done now"));
    EXPECT_EQ(world.frameCount(), frame);
    // The refusal has to come before the input is delivered, so the menu's controller must have
    // recorded no call.
    EXPECT_THAT(controller().calls, ::testing::IsEmpty());

    // Exactly the time left, so the advert is over at the end of this wait and not a moment later.
    EXPECT_EQ(Run("wait 27.5"), "");
    ASSERT_EQ(Run("show"), "");
    EXPECT_THAT(Output(), Not(HasSubstr("advert on screen")));
    // The same tap that was refused before is accepted now, so the advert alone was the reason.
    EXPECT_EQ(Run("tap 1"), "");
}

TEST_F(AdsCommands, ALoadIsRefusedWhileAnAdvertCoversTheScreenAndLeavesNoSceneSwitchBehind) {
    auto advert = ShowSecondaryVideo();
    const auto frame = world.frameCount();
    EXPECT_EQ(Run("load Empty"),
              "load cannot be done now: an advert covers the screen "
              "(secondary rewarded video rewarded_placement, 30.0 s left)");
    EXPECT_EQ(world.frameCount(), frame);

    // Longer than the 30 seconds left, so the frames after the advert give a wrongly queued load
    // the chance to happen before the scene is checked.
    EXPECT_EQ(Run("wait 31"), "");
    ASSERT_FALSE(ads().onScreen());
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu") << "no load was left pending for after the advert";
    // The command itself works once the screen is free, which rules out that the first one failed
    // for some other reason.
    EXPECT_EQ(Run("load Empty"), "");
    EXPECT_EQ(world.scenes().activeSceneName(), "Empty");
}

TEST_F(AdsCommands, ShowInJsonNamesTheAdvertAndTheBanner) {
    std::ostringstream json;
    // This console writes to its own stream, so the fixture's text output does not mix with the
    // JSON that is parsed below.
    CommandConsole jsonInterpreter{world, json, true, sink.get()};
    // The third network is given its key and started before the banner is asked for. The banner is
    // no full-screen advert, so it is reported in a field of its own beside the secondary video.
    networks().tertiary->SetSdkKey("a-key");
    networks().tertiary->Initialize();
    networks().tertiary->ShowBanner(-10000, -50000);
    auto advert = ShowSecondaryVideo();
    jsonInterpreter.Execute(ScriptLine::Parse("show"));
    const auto answer = nlohmann::json::parse(json.str());
    EXPECT_EQ(answer["advert"]["network"], "secondary");
    EXPECT_EQ(answer["advert"]["kind"], "rewarded video");
    // A number here, where the text form prints "30.0 s left", so a program reading the answer
    // need not take words apart.
    EXPECT_EQ(answer["advert"]["secondsLeft"], 30.0);
    EXPECT_EQ(answer["banner"], true);
}

TEST_F(AdsCommands, EventsListAnalyticsAndAdvertCallsInOrderAndNeverTheKey) {
    const std::string key = "Zq-secret_key_0987654321";
    // The key is set through the real call, so the call is on record and its value must be left
    // out at that point.
    networks().tertiary->SetSdkKey(key);
    sink->Record("Smoke_Next");
    networks().primary->Initialize("1234567", true);
    // One frame separates the last event from the rest. At 60 frames a second the times are 1/60 =
    // 0.017 and 2/60 = 0.033, and entries within one frame keep the order in which they came.
    world.Step(1);
    sink->Record("Level_Start");
    ASSERT_EQ(Run("events"), "");
    const std::string text = Output();
    EXPECT_EQ(text,
              "frame 1 (0.017 s): advert call: tertiary SetSdkKey\n"
              "frame 1 (0.017 s): Smoke_Next\n"
              "frame 1 (0.017 s): advert call: primary Initialize gameId=1234567 test=true\n"
              "frame 2 (0.033 s): Level_Start\n");
    EXPECT_THAT(text, Not(HasSubstr(key)));

    std::ostringstream json;
    CommandConsole jsonInterpreter{world, json, true, sink.get()};
    // Listing does not use the entries up: the second console starts again from the first one, and
    // the two kinds are told apart by the field name, `advertCall` or `event`.
    jsonInterpreter.Execute(ScriptLine::Parse("events"));
    const auto answer = nlohmann::json::parse(json.str());
    EXPECT_EQ(answer["events"][0]["advertCall"], "tertiary SetSdkKey");
    EXPECT_EQ(answer["events"][1]["event"], "Smoke_Next");
    // Searches the whole answer as text, so the key would also be found in a field that the lines
    // above do not read.
    EXPECT_THAT(json.str(), Not(HasSubstr(key)));
}

TEST_F(AdsCommands, TheHostTakesTheKeyFromTheEnvironmentElseThePlaceholder) {
    // The test build is configured without a key.
    EXPECT_EQ(networks().sdkKey, ConfiguredSdkKey());
    ::unsetenv("OVERMATCH_SDK_KEY");
    EXPECT_EQ(ConfiguredSdkKey(), AdNetworks::kPlaceholderSdkKey);
    ::setenv("OVERMATCH_SDK_KEY", "", 1);
    EXPECT_EQ(ConfiguredSdkKey(), AdNetworks::kPlaceholderSdkKey) << "an empty key is no key";
    ::setenv("OVERMATCH_SDK_KEY", "from-the-environment", 1);
    // The key is read at installation, so a changed variable takes effect only when the adverts
    // are installed again. The variable belongs to the whole process, which is why the test
    // removes it at the end.
    InstallHostAdverts(world, sink);
    EXPECT_EQ(networks().sdkKey, "from-the-environment");
    ::unsetenv("OVERMATCH_SDK_KEY");
}

TEST_F(AdsCommands, LeadingAdsLinesOfAScriptRunBeforeTheFirstFrameAndErrorsKeepTheirLineNumbers) {
    std::ostringstream err;
    ScriptRunner runner(console, out, err);
    std::istringstream script(
        "# set the networks up\n"
        "ads viewer skip\n"
        "\n"
        "ads secondary video none\n"
        "show\n"
        "ads viewer close\n"
        "ads viewer sleep\n");
    // Taken before the set-up so that it can be shown to have run no frame, although it did change
    // the settings.
    const auto frame = world.frameCount();
    // The set-up passes over comments and blank lines, runs the `ads` lines and stops at `show`.
    // It must not lose that line: the same runner and stream go on from there.
    ASSERT_TRUE(runner.RunSetup(script, "s.txt"));
    EXPECT_EQ(ads().settings.viewer, SimulatedViewer::Skip);
    EXPECT_EQ(ads().settings.secondary.rewarded, SimulatedAdSupply::None);
    EXPECT_EQ(world.frameCount(), frame) << "the setup runs no frame";
    EXPECT_EQ(Output(), "") << "the first other line waits for the script proper";

    // The run fails on its last line, but the lines before it have taken effect: `show` has
    // printed the scene and the viewer has become `Close`.
    EXPECT_FALSE(runner.RunScript(script, "s.txt"));
    EXPECT_THAT(Output(), HasSubstr("Canvas"));
    EXPECT_EQ(ads().settings.viewer, SimulatedViewer::Close);
    EXPECT_THAT(err.str(), StartsWith("s.txt:7: error: \"sleep\" is not one of watch|skip|close|vanish"));

    std::ostringstream err2;
    ScriptRunner failing(console, out, err2);
    std::istringstream bad("ads viewer watch\nads primary video maybe\nshow\n");
    // A bad word among the leading lines already fails the set-up, with the same form of message,
    // so a caller can stop before the script proper.
    EXPECT_FALSE(failing.RunSetup(bad, "b.txt"));
    EXPECT_THAT(err2.str(), StartsWith("b.txt:2: error: \"maybe\" is not one of ready|none|fail"));
}

}  // namespace
}  // namespace overmatch
