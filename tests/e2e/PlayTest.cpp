/*
 * Runs the built binary's `play` command on the shipped content and checks the exit status,
 * standard output and standard error it leaves. Commands reach the program as a script file, as a
 * redirected standard input or as keys typed at a pseudo-terminal, and the tests pin how these
 * differ: a script stops at its first bad line with status 1, while a typed session reports the
 * error and carries on. Expected text is compared exactly in many places, so a change to the
 * wording or layout of a screen has to be made here too. Runs within one test share a directory,
 * so a profile written by one is there for the next.
 */
#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace overmatch {
namespace {

using test::RunOvermatch;
using test::ShippedContent;
using test::TempDirectory;
using test::WriteFile;
using ::testing::HasSubstr;

// Where a scene stands in the shipped build list, as the `scene` query prints it.
std::string SceneAnswer(const std::string& scene) {
    const int index = test::ShippedBuildIndex(scene);
    // ADD_FAILURE marks the test failed without leaving the function; the ASSERT macros cannot be
    // used here because they return void.
    if (index < 0) {
        ADD_FAILURE() << scene << " is not in the build list";
        return {};
    }
    // The trailing newline belongs to the answer, so callers can join it directly to the output
    // around it. A scene at index 3 gives "Smoke (build index 3)".
    return scene + " (build index " + std::to_string(index) + ")\n";
}

// The host's own behaviour is shown on the smoke scenes, wherever they stand in the build list.
class Play : public ::testing::Test {
protected:
    // Each call overwrites script.txt but keeps profile.db, so a second call in the same test
    // starts from what the first one stored unless `--fresh` is passed. `extra` is taken by value
    // because the scene option is put in front of it.
    test::ProgramRun PlayScript(std::string_view script, std::vector<std::string> extra = {}) {
        // The host's behaviour is shown on the smoke scenes, not behind the start-up screen.
        extra.insert(extra.begin(), {"--scene", "Smoke"});
        return test::PlayShipped(dir, dir / "profile.db", dir / "script.txt", script, extra);
    }

    // GoogleTest builds a new fixture for each test, so nothing stored here is carried from one
    // test to another.
    TempDirectory dir;
};

TEST_F(Play, TheSmokeScenesPlayThroughAsAPlayerSeesThem) {
    auto run = PlayScript(
        "# the smoke scenes, as a player goes through them\n"
        "show\n"
        "tap 2                        # Next panel: a panel switch made of bindings\n"
        "show\n"
        "active Canvas/Bonus\n"
        "wait 2\n"
        "active Canvas/Bonus\n"
        "text Canvas/Bonus/Message\n"
        "tap =SceneLoader.Load:SmokeNext\n"
        "scene\n"
        "show\n"
        "slide 1 7.6\n"
        "type =InputField.Nothing Zed\n",
        {"--fresh"});
    // Only the queries (`show`, `active`, `text`, `scene`) print in a script; `tap`, `wait` and
    // `slide` add nothing. The two `active` answers differ because of the `wait 2` between them.
    EXPECT_EQ(run.out,
              "== Smoke ==\n"
              "Canvas/Home\n"
              "  text \"Smoke test\"\n"
              "  [1] toggle \"Sound\": on (Canvas/Home/Sound)\n"
              "  [2] button \"Next panel\" (Canvas/Home/Next)\n"
              "== Smoke ==\n"
              "Canvas/Second\n"
              "  text \"Second panel\"\n"
              "  [1] button \"Back\" (Canvas/Second/Back)\n"
              "  [2] button \"Next scene\" (Canvas/Second/Continue)\n"
              "inactive\n"
              "active\n"
              "Revealed after 2 seconds\n" +
                  SceneAnswer("SmokeNext") +
                  "== SmokeNext ==\n"
                  "Canvas/Settings\n"
                  "  text \"Next scene\"\n"
                  "  [1] slider \"Volume\": 5 in 0..10 (Canvas/Settings/Volume)\n"
                  "  [2] input \"Name\": \"Agent\" (Canvas/Settings/Name)\n"
                  "  [3] dropdown \"Language\": 0 \"English\" of 3 (Canvas/Settings/Language)\n"
                  "  [-] button \"Locked\" (Canvas/Settings/Locked) not usable\n"
                  "  [4] button \"First scene\" (Canvas/Settings/Back)\n");
    // The last line names a binding nothing has: the run stops there with its line number.
    EXPECT_EQ(run.err, (dir / "script.txt").string() +
                           ":13: error: no usable input is bound to \"InputField.Nothing\"\n");
    EXPECT_EQ(run.status, 1);
}

TEST_F(Play, AScriptErrorNamesItsLineAndStopsTheRun) {
    auto run = PlayScript("scene\n\n# nothing here\ntap Canvas/Home/Nope\nscene\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, SceneAnswer("Smoke"));
    EXPECT_EQ(run.err,
              (dir / "script.txt").string() + ":4: error: there is no object \"Canvas/Home/Nope\"\n");
}

TEST_F(Play, AScriptIsReadFromStandardInputWhenItIsNotATerminal) {
    auto script = WriteFile(dir / "input.txt", "tap Canvas/Home/Next\nactive Canvas/Second\nbogus\n");
    // PlayShipped would always pass `--script`, so the command is spelled out here to leave
    // standard input as the only source of commands.
    auto run = RunOvermatch(
        dir,
        {"play", "--scene", "Smoke", "--profile", (dir / "p.db").string(), "--content", ShippedContent()},
        test::FromInput(script));
    EXPECT_EQ(run.out, "active\n");
    EXPECT_EQ(run.err, "<stdin>:3: error: unknown command \"bogus\"; try help\n");
    EXPECT_EQ(run.status, 1);
}

TEST_F(Play, AtATerminalThePlayerGetsAPromptAndSurvivesBadCommands) {
    // The typed text must end with `quit`, since RunOvermatch waits until the program exits by
    // itself.
    auto run = RunOvermatch(
        dir,
        {"play", "--scene", "Smoke", "--profile", (dir / "p.db").string(), "--content", ShippedContent()},
        test::TypedAtATerminal("tap Canvas/Nope\ntap 2\nwait soon\nscene\nquit\n"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "error: there is no object \"Canvas/Nope\"\n"
              "error: a wait must be a number of seconds, 0 or more, not \"soon\"\n");
    // How time passes, the screen at the start and again after the tap; a query shows only its
    // answer; the session's summary at the end.
    EXPECT_EQ(run.out,
              "Time stands still at the prompt: it passes only with `wait SECONDS`, `until ...` or an "
              "empty line (1 s); `help` lists the commands.\n"
              "== Smoke ==\n"
              "Canvas/Home\n"
              "  text \"Smoke test\"\n"
              "  [1] toggle \"Sound\": on (Canvas/Home/Sound)\n"
              "  [2] button \"Next panel\" (Canvas/Home/Next)\n"
              "> > == Smoke ==\n"
              "Canvas/Second\n"
              "  text \"Second panel\"\n"
              "  [1] button \"Back\" (Canvas/Second/Back)\n"
              "  [2] button \"Next scene\" (Canvas/Second/Continue)\n"
              "> > " +
                  SceneAnswer("Smoke") + "> session: 0 s played, 0 levels won, 0 lost, 0 cash earned\n");
}

TEST_F(Play, JsonModePrintsOneJsonLinePerQuery) {
    auto run = PlayScript("show\ntap Canvas/Home/Next\nevents\nscene\nprofile\n", {"--json", "--fresh"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<nlohmann::json> answers;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
    // Five commands but four answers, as `tap` prints none. The check is fatal because the lines
    // below index into the vector.
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0]["command"], "show");
    EXPECT_EQ(answers[0]["panels"][0]["items"][1]["labels"][0], "Sound");
    EXPECT_EQ(answers[1]["command"], "events");
    EXPECT_EQ(answers[1]["events"][0]["event"], "Smoke_Next");
    // Whole objects are compared, so an additional key in the answer fails the test as well.
    EXPECT_EQ(answers[2], (nlohmann::json{{"command", "scene"},
                                          {"scene", "Smoke"},
                                          {"buildIndex", test::ShippedBuildIndex("Smoke")}}));
    EXPECT_EQ(answers[3], (nlohmann::json{{"command", "profile"}, {"entries", nlohmann::json::array()}}));
    // The same event went to the events file beside the profile.
    auto events = nlohmann::json::parse(test::ReadWhole(dir / "events.jsonl"));
    EXPECT_EQ(events["event"], "Smoke_Next");
}

TEST_F(Play, TheProfileLastsBetweenRunsUntilAFreshStart) {
    // Writes to the same profile.db that PlayScript opens, so the next run must find the value.
    ASSERT_EQ(RunOvermatch(
                  dir, {"profile", "set", "Cash", "int", "150", "--profile", (dir / "profile.db").string()})
                  .status,
              0);
    EXPECT_EQ(PlayScript("profile\n").out, "Cash int 150\n");
    EXPECT_EQ(PlayScript("profile\n", {"--fresh"}).out, "(the profile is empty)\n");
    // Run without the flag, this shows that the fresh start erased the stored profile and did not
    // merely hide it for one run.
    EXPECT_EQ(PlayScript("profile\n").out, "(the profile is empty)\n");
}

TEST_F(Play, ACorruptProfileIsMovedAsideAndPlayGoesOn) {
    WriteFile(dir / "profile.db", "this is not a database at all, but it is long enough to look like one");
    auto run = PlayScript("scene\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, SceneAnswer("Smoke"));
    EXPECT_THAT(run.err, HasSubstr("moved it to"));
    EXPECT_TRUE(std::filesystem::exists(dir / "profile.db.corrupt-1"));
}

TEST_F(Play, StartsAtTheNamedSceneAndFindsTheContentFromTheWorkingDirectory) {
    auto script = WriteFile(dir / "script.txt", "scene\n");
    // No `--content` is given, so the program has to find the content from the source tree it is
    // started in.
    auto run = RunOvermatch(
        dir,
        {"play", "--scene", "SmokeNext", "--profile", (dir / "p.db").string(), "--script", script.string()},
        test::InDirectory(OVERMATCH_SOURCE_DIR));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, SceneAnswer("SmokeNext"));
}

TEST_F(Play, AFrameRateSetsTheLengthOfAFrame) {
    // The 2 s reveal: at 10 frames a second, 16 frames (with the first one) are 1.6 s and 21
    // are 2.1 s; at 60 frames a second, 21 frames would be 0.35 s.
    auto run =
        PlayScript("frames 15\nactive Canvas/Bonus\nframes 5\nactive Canvas/Bonus\n", {"--frame-rate", "10"});
    EXPECT_EQ(run.out, "inactive\nactive\n");
}

TEST_F(Play, TextReadsTheBannerThatTheScreenShows) {
    // The home screen shows one of its banners; the others stay hidden beside it.
    for (const std::string seed : {"0", "1"}) {
        // PlayScript is not used because it would put `--scene Smoke` in front.
        auto run =
            test::PlayShipped(dir, dir / "profile.db", dir / "script.txt",
                              "show\ntext Canvas/Home/CustomBanner\n", {"--scene", "Menus", "--seed", seed});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string panel = "Canvas/Home/CustomBanner\n  text \"";
        const auto shown = run.out.find(panel);
        // Must be fatal: adding the panel's length to npos would give a meaningless start
        // position.
        ASSERT_NE(shown, std::string::npos) << run.out;
        const auto start = shown + panel.size();
        const std::string banner = run.out.substr(start, run.out.find('"', start) - start);
        // The `text` answer is the last thing printed. The leading newline makes the banner match
        // that whole line and not just its end: for a banner reading Sale, a last line of Big Sale
        // would fail.
        EXPECT_TRUE(run.out.ends_with("\n" + banner + "\n")) << seed << ": " << run.out;
    }
}

}  // namespace
}  // namespace overmatch
