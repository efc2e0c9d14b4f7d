#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace overmatch {
namespace {

using ::testing::HasSubstr;
using testing::RunOvermatch;
using testing::ShippedContent;
using testing::WriteFile;

class HostCommands : public ::testing::Test {
protected:
    std::string Profile() const { return (dir / "profile.db").string(); }
    TempDirectory dir;
};

TEST_F(HostCommands, ProfileSetStoresOnlyValuesOfTheirType) {
    struct Case {
        std::string key, type, value;
        int status;
        std::string_view err;
    };
    const Case cases[] = {
        {"Cash", "int", "100", 0, ""},
        {"Energy", "int", "-5", 0, ""},
        {"Bad", "int", "12x", 1, "\"12x\" is not an int"},
        {"Bad", "int", "2147483648", 1, "\"2147483648\" is not an int"},
        {"Bad", "float", "nan", 1, "\"nan\" is not a float"},
        {"Bad", "float", "inf", 1, "\"inf\" is not a float"},
        {"Bad", "double", "1", 1, "\"double\" is not a type"},
        {"Sensitivity", "float", "1.3", 0, ""},
        {"PlayerName", "string", "Agent 47", 0, ""},
    };
    for (const Case& c : cases) {
        auto run = RunOvermatch(dir, {"profile", "set", c.key, c.type, c.value, "--profile", Profile()});
        EXPECT_EQ(run.status, c.status) << c.value;
        if (c.status == 0) {
            EXPECT_EQ(run.err, "") << c.value;
        } else {
            EXPECT_THAT(run.err, HasSubstr(c.err)) << c.value;
        }
    }
    auto show = RunOvermatch(dir, {"--profile", Profile(), "profile", "show"});
    EXPECT_EQ(show.out,
              "Cash int 100\n"
              "Energy int -5\n"
              "PlayerName string \"Agent 47\"\n"
              "Sensitivity float 1.3\n");

    EXPECT_EQ(RunOvermatch(dir, {"profile", "reset", "--profile", Profile()}).status, 0);
    EXPECT_EQ(RunOvermatch(dir, {"profile", "show", "--profile", Profile()}).out, "");
}

TEST_F(HostCommands, TheProfileDefaultsToTheUsersDataDirectory) {
    const std::string xdg = (dir / "data").string();
    ASSERT_EQ(RunOvermatch(dir, {"profile", "set", "Cash", "int", "7"}, testing::WithDataHome(xdg)).status,
              0);
    EXPECT_TRUE(std::filesystem::exists(dir / "data/overmatch/profile.db"));
    ASSERT_EQ(RunOvermatch(dir, {"profile", "set", "Cash", "int", "8"}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "home/.local/share/overmatch/profile.db"));
    EXPECT_EQ(RunOvermatch(dir, {"profile", "show"}, testing::WithDataHome(xdg)).out, "Cash int 7\n");
}

TEST_F(HostCommands, ShowingAMissingProfileCreatesNothing) {
    auto run = RunOvermatch(dir, {"profile", "show", "--profile", Profile()});
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.err, HasSubstr("there is no profile at"));
    EXPECT_FALSE(std::filesystem::exists(dir / "profile.db"));
}

TEST_F(HostCommands, TheShippedContentPassesItsCheck) {
    auto run = RunOvermatch(dir, {"content", "check", ShippedContent()});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_THAT(run.out, HasSubstr("content OK: "));
}

TEST_F(HostCommands, ContentCheckListsEveryProblemOfAPack) {
    const auto pack = dir / "pack";
    WriteFile(pack / "build.json", R"({"scenes": ["First", "Second", "Missing"]})");
    WriteFile(pack / "scenes/First.json", R"({"objects": [
        {"name": "Canvas", "components": [{"kind": "Wobbler"}, {"kind": "Text", "txt": "Hi"}]},
        {"name": "Timer", "components": [{"kind": "DelayedReveal", "target": "Canvas/Nope", "delay": "soon"}]}
    ]})");
    WriteFile(pack / "scenes/Second.json", R"({"objects": [
        {"name": "Play", "components": [{"kind": "Button", "onClick": [
            {"target": "Play", "component": "SceneLoader", "handler": "Load", "argument": "First"}]}]}
    ]})");
    auto run = RunOvermatch(dir, {"content", "check", "--content", pack.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(
        run.out,
        HasSubstr("First.json: object 'Canvas': field 'components[0]': unknown component kind 'Wobbler'"));
    EXPECT_THAT(run.out,
                HasSubstr("First.json: object 'Canvas': field 'components[1].Text.txt': unknown field"));
    EXPECT_THAT(run.out, HasSubstr("First.json: object 'Timer': field 'components[0].DelayedReveal.delay'"));
    EXPECT_THAT(run.out, HasSubstr("Canvas/Nope"));
    EXPECT_THAT(run.out, HasSubstr("Second.json: object 'Play'"));
    EXPECT_THAT(run.out, HasSubstr("Missing.json: cannot be read"));

    auto json = RunOvermatch(dir, {"--json", "content", "check", pack.string()});
    auto summary = nlohmann::json::parse(json.out);
    EXPECT_EQ(summary["ok"], false);
    EXPECT_GE(summary["errors"].size(), 6u);
}

TEST_F(HostCommands, BadCommandLinesAreRefusedClearly) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::string profile = Profile();
    const Case cases[] = {
        {{}, "a command is needed"},
        {{"bogus"}, "unknown command \"bogus\"; expected play, profile or content"},
        {{"profile", "frob"}, "unknown profile command \"frob\""},
        {{"profile"}, "profile needs a command"},
        {{"content", "look"}, "unknown content command \"look\""},
        {{"play", "--frob"}, "--frob"},
        {{"play", "extra"}, "unexpected argument \"extra\""},
        {{"play", "--seed", "-1"}, "--seed \"-1\" is not a whole number"},
        {{"play", "--seed", "12x"}, "--seed \"12x\" is not a whole number"},
        {{"play", "--frame-rate", "0"}, "--frame-rate \"0\" is not a number of frames per second above 0"},
        {{"play", "--frame-rate", "nan"}, "--frame-rate \"nan\""},
        {{"play", "--profile", profile, "--content", "/no/such/dir"},
         "content directory /no/such/dir does not exist"},
        {{"play", "--profile", profile, "--content", ShippedContent(), "--scene", "Nowhere"},
         "--scene \"Nowhere\" is not in the build list (Splash, Menus, StoryOne_Levels, "},
        {{"play", "--profile", profile, "--content", ShippedContent(), "--script", "/no/such/script"},
         "cannot read the script /no/such/script"},
        {{"play", "--profile", profile, "--content", ShippedContent(), "--script", (dir / "").string()},
         "cannot read the script " + (dir / "").string() + ": not a file (a directory)"},
        {{"play", "--profile", dir / "", "--content", ShippedContent()}, "is a directory"},
        {{"profile", "set", "Cash", "int"}, "KEY TYPE VALUE"},
        {{"content", "check", (dir / "").string()}, "has no build.json"},
    };
    for (const Case& c : cases) {
        auto run = RunOvermatch(dir, c.args);
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_THAT(run.err, HasSubstr(c.err));
        EXPECT_EQ(run.out, "") << c.err;
    }
}

TEST_F(HostCommands, InputWithoutLineEndsIsRefusedAtABoundNotReadWhole) {
    const std::string profile = Profile();
    const std::string tooLong = "error: the line is longer than 65536 bytes, the most a script line may hold";
    auto endless = RunOvermatch(dir, {"play", "--profile", profile, "--content", ShippedContent(), "--script", "/dev/zero"});
    EXPECT_EQ(endless.status, 1);
    EXPECT_THAT(endless.err, HasSubstr("/dev/zero:1: " + tooLong));

    auto piped = RunOvermatch(dir, {"play", "--profile", profile, "--content", ShippedContent()},
                              testing::FromInput("/dev/zero"));
    EXPECT_EQ(piped.status, 1);
    EXPECT_THAT(piped.err, HasSubstr("<stdin>:1: " + tooLong));

    // Past the lines carried out before the first frame, with the lines counted on.
    const auto script = WriteFile(dir / "long.txt", "# a comment\nshow\n" + std::string(70000, 'x') + "\nshow\n");
    auto later = RunOvermatch(dir, {"play", "--profile", profile, "--content", ShippedContent(), "--script", script.string()});
    EXPECT_EQ(later.status, 1);
    EXPECT_THAT(later.out, HasSubstr("== Splash =="));
    EXPECT_THAT(later.err, HasSubstr("long.txt:3: " + tooLong));

    const std::filesystem::path pack = dir / "pack";
    std::filesystem::copy(ShippedContent(), pack, std::filesystem::copy_options::recursive);
    std::filesystem::remove(pack / "scenes/Smoke.json");
    std::filesystem::create_symlink("/dev/zero", pack / "scenes/Smoke.json");
    auto check = RunOvermatch(dir, {"content", "check", pack.string()});
    EXPECT_EQ(check.status, 1);
    EXPECT_THAT(check.out, HasSubstr("Smoke.json: is larger than 4 MiB, the most a content file may hold\n"));
}

TEST_F(HostCommands, ATemplateWhoseCopiesSpawnItAgainPlaysOnInsteadOfOverflowing) {
    const std::filesystem::path pack = dir / "pack";
    std::filesystem::copy(ShippedContent(), pack, std::filesystem::copy_options::recursive);
    // The preview camera's copy opens a home screen of its own, whose preview spawns the camera.
    auto camera = testing::ShippedJson("templates/PreviewCamera.json");
    camera["components"].push_back({{"kind", "MainMenu"}, {"charCamera", "PreviewCamera"}});
    WriteFile(pack / "templates/PreviewCamera.json", camera.dump());

    auto check = RunOvermatch(dir, {"content", "check", pack.string()});
    EXPECT_EQ(check.status, 1);
    EXPECT_THAT(check.out, HasSubstr("PreviewCamera.json: object 'PreviewCamera': field 'components[2].MainMenu.charCamera': "
                                     "templates name one another in a cycle: PreviewCamera → PreviewCamera"));

    const auto script = WriteFile(dir / "menus.txt", "wait 4\nlog\n");
    auto run = RunOvermatch(dir, {"play", "--fresh", "--profile", Profile(), "--content", pack.string(), "--script",
                                  script.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("'PreviewCamera' is spawned from the hooks of 32 copies being spawned"));
}

}  // namespace
}  // namespace overmatch
