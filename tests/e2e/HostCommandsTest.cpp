/*
 * Checks the program's commands from outside: each test builds its input files, runs the binary
 * with RunOvermatch or PlayShipped, and compares the exit status, standard output and standard
 * error. The tests cover storing and showing profiles, checking content packs, refusing bad
 * command lines, bounding endless input and escaping control characters. Problems met while
 * carrying out a command give status 1 and misused command lines give 2. A temporary directory
 * held by the fixture keeps the files of one test apart from those of the next, while cases looped
 * over within a test share it.
 */
#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <sstream>

namespace overmatch {
namespace {

using test::RunOvermatch;
using test::ShippedContent;
using test::TempDirectory;
using test::WriteFile;
using ::testing::HasSubstr;

// Where `text` holds something a terminal would act on: a control character other than the line
// end, DEL, a C1 control, a line or paragraph separator or a byte that is not UTF-8. Empty when
// it holds none.
std::string UnsafeForATerminal(std::string_view text) {
    // Plain char may be signed, and then a byte such as 0xE2 would compare as a negative number
    // and pass for ASCII.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = byte(i);
        // The high bits of the first byte tell how long the UTF-8 sequence is: 0xE2 & 0xF0 is
        // 0xE0, so three bytes. A continuation byte with no start before it, such as 0x85, fits
        // none of the patterns and gets 0.
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        // Must come first: the later checks read the following bytes only while safe holds, which
        // keeps them inside the text when a sequence is cut off at its end.
        bool safe = length > 0 && i + length <= text.size();
        // Each byte after the first has to be of the form 10xxxxxx.
        for (std::size_t k = 1; safe && k < length; ++k) safe = (byte(i + k) & 0xC0) == 0x80;
        // The line end is the one control character let through; a tab, a carriage return and an
        // escape are refused.
        if (safe && length == 1) safe = lead == '\n' || (lead >= 0x20 && lead != 0x7F);
        // The C1 controls are 0xC2 followed by 0x80 to 0x9F, so 0xC2 0x85 is refused and 0xC2 0xA0
        // passes. Leads 0xC0 and 0xC1 fail as well, since they could only spell an ASCII character
        // in two bytes.
        if (safe && length == 2) safe = lead > 0xC2 || (lead == 0xC2 && byte(i + 1) > 0x9F);
        // The line and paragraph separators, and the direction embeddings, overrides and isolates.
        if (safe && length == 3 && lead == 0xE2 && byte(i + 1) == 0x80)
            safe = !((byte(i + 2) & 0xFE) == 0xA8 || (byte(i + 2) >= 0xAA && byte(i + 2) <= 0xAE));
        // The isolates U+2066 to U+2069 have 0x81 as their middle byte, so they need a test of
        // their own beside the 0x80 group above.
        if (safe && length == 3 && lead == 0xE2 && byte(i + 1) == 0x81)
            safe = !(byte(i + 2) >= 0xA6 && byte(i + 2) <= 0xA9);
        // Names the first offence by the sequence's lead byte in decimal: an escape at the start
        // gives "byte 27 at 0".
        if (!safe) return "byte " + std::to_string(lead) + " at " + std::to_string(i);
        // Reached only with a length of at least 1, so the loop always moves on.
        i += length;
    }
    return "";
}

// GoogleTest makes a new fixture object for each test, so a profile stored in one test is not
// there in another.
class HostCommands : public ::testing::Test {
protected:
    // Gives a path and creates nothing, which lets a test start without a profile.
    std::string Profile() const { return (dir / "profile.db").string(); }
    TempDirectory dir;
};

// Accepted and refused values go to the same profile, so the listing at the end shows what the
// refusals left behind.
TEST_F(HostCommands, ProfileSetStoresOnlyValuesOfTheirType) {
    struct Case {
        std::string key, type, value;
        int status;
        std::string_view err;
    };
    // 2147483648 is one more than the largest 32-bit int. The words nan and inf are spellings that
    // common number parsers accept, so their refusal has to be checked by name.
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
    // No key "Bad" may appear, since a refused value must not be stored. The entries come sorted
    // by key and not in the order they were set: PlayerName was set last and stands before
    // Sensitivity. The flag is given before the command here and after it in the loop, and both
    // must work.
    auto show = RunOvermatch(dir, {"--profile", Profile(), "profile", "show"});
    EXPECT_EQ(show.out,
              "Cash int 100\n"
              "Energy int -5\n"
              "PlayerName string \"Agent 47\"\n"
              "Sensitivity float 1.3\n");

    // A reset profile shows as empty output.
    EXPECT_EQ(RunOvermatch(dir, {"profile", "reset", "--profile", Profile()}).status, 0);
    EXPECT_EQ(RunOvermatch(dir, {"profile", "show", "--profile", Profile()}).out, "");
}

TEST_F(HostCommands, TheProfileDefaultsToTheUsersDataDirectory) {
    const std::string xdg = (dir / "data").string();
    // With a data home set, the profile belongs in an overmatch directory under it, which the
    // program has to create.
    ASSERT_EQ(RunOvermatch(dir, {"profile", "set", "Cash", "int", "7"}, test::WithDataHome(xdg)).status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "data/overmatch/profile.db"));
    // Without one, the path falls back to .local/share under the home directory that the runs are
    // given.
    ASSERT_EQ(RunOvermatch(dir, {"profile", "set", "Cash", "int", "8"}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "home/.local/share/overmatch/profile.db"));
    // Still 7 and not 8: the two locations hold separate profiles, and the second set did not
    // touch the first.
    EXPECT_EQ(RunOvermatch(dir, {"profile", "show"}, test::WithDataHome(xdg)).out, "Cash int 7\n");
}

TEST_F(HostCommands, ShowingAMissingProfileCreatesNothing) {
    auto run = RunOvermatch(dir, {"profile", "show", "--profile", Profile()});
    // A missing profile is a notice on standard error and no failure.
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.err, HasSubstr("there is no profile at"));
    // Showing is a read, so it must not leave an empty database behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "profile.db"));
}

TEST_F(HostCommands, TheShippedContentPassesItsCheck) {
    auto run = RunOvermatch(dir, {"content", "check", ShippedContent()});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_THAT(run.out, HasSubstr("content OK: "));
}

TEST_F(HostCommands, ContentCheckListsEveryProblemOfAPack) {
    const auto pack = dir / "pack";
    // Three scenes are listed, but no file is written for the third.
    WriteFile(pack / "build.json", R"({"scenes": ["First", "Second", "Missing"]})");
    // Four faults in one file: an unknown component kind, a misspelt field, a target that does not
    // exist and a delay of the wrong type. The check must go on after the first.
    WriteFile(pack / "scenes/First.json", R"({"objects": [
        {"name": "Canvas", "components": [{"kind": "Wobbler"}, {"kind": "Text", "txt": "Hi"}]},
        {"name": "Timer", "components": [{"kind": "DelayedReveal", "target": "Canvas/Nope", "delay": "soon"}]}
    ]})");
    // The button calls a SceneLoader on Play, but Play holds just the Button, so the fault shows
    // only when the reference is looked up.
    WriteFile(pack / "scenes/Second.json", R"({"objects": [
        {"name": "Play", "components": [{"kind": "Button", "onClick": [
            {"target": "Play", "component": "SceneLoader", "handler": "Load", "argument": "First"}]}]}
    ]})");
    // The pack is named by --content here and as a plain argument below; the check takes either.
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
    // Six is the number of faults planted: four in First, one in Second and the missing scene.
    // More are allowed, as one fault may be reported in several ways.
    EXPECT_GE(summary["errors"].size(), 6u);
}

TEST_F(HostCommands, ContentCheckReadsTheLanguageDatabaseAsTheGameDoes) {
    struct Case {
        const char* what;
        const char* text;  // null: no database at all
        int status;
        const char* report;
    };
    // A pack without the database is still playable, so that case is a warning with status 0. A
    // database that is there but broken or invalid fails the check.
    const Case cases[] = {
        {"missing", nullptr, 0, "warning: LanguageDB/LanguageDatabase.json: there is no language database"},
        {"broken", "{\"data\": [", 1, "LanguageDB/LanguageDatabase.json: is not JSON"},
        {"invalid", R"({"sourceLanguage": "Klingon", "data": [], "database": []})", 1,
         "LanguageDB/LanguageDatabase.json: sourceLanguage: \"Klingon\" is not one of the sixteen languages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pack = dir / c.what;
        // Starting from a copy of the shipped pack leaves the database as the sole difference, so
        // the status can be put down to it. The case's name also serves as its directory, which
        // keeps the copies apart.
        std::filesystem::copy(ShippedContent(), pack, std::filesystem::copy_options::recursive);
        const auto file = pack / "LanguageDB/LanguageDatabase.json";
        if (c.text == nullptr)
            std::filesystem::remove(file);
        else
            WriteFile(file, c.text);
        auto check = RunOvermatch(dir, {"content", "check", pack.string()});
        EXPECT_EQ(check.status, c.status) << check.out;
        EXPECT_THAT(check.out, HasSubstr(c.report));
    }
}

TEST_F(HostCommands, ASceneNamedByAPathOutOfThePackIsRefusedByTheCheckAndByPlay) {
    const auto pack = dir / "pack";
    std::filesystem::copy(ShippedContent(), pack, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(dir / "outside");
    // The file outside is a real scene that would load: from pack/scenes, ../../outside/Evil leads
    // to it. The refusal must therefore come from the name and not from a missing file.
    std::filesystem::copy_file(pack / "scenes/Smoke.json", dir / "outside/Evil.json");
    nlohmann::json build = test::ShippedJson("build.json");
    build["scenes"].push_back("../../outside/Evil");
    WriteFile(pack / "build.json", build.dump());
    // The bad name was appended last, so its index is one less than the size, however many scenes
    // the shipped list holds.
    const std::string error = "build.json: field 'scenes[" + std::to_string(build["scenes"].size() - 1) +
                              "]': scene name '../../outside/Evil' holds a slash or a backslash: "
                              "a name is a file name, not a path\n";

    auto check = RunOvermatch(dir, {"content", "check", pack.string()});
    EXPECT_EQ(check.status, 1);
    EXPECT_THAT(check.out, HasSubstr(error));

    // The script tries to load the scene by its path and then to print which scene is current.
    const auto script = WriteFile(dir / "load.txt", "load ../../outside/Evil\nscene\n");
    auto play = RunOvermatch(
        dir, {"play", "--profile", Profile(), "--content", pack.string(), "--script", script.string()});
    EXPECT_EQ(play.status, 1);
    // Nothing is printed because play rejects the pack before the script runs; even the scene
    // command had no chance to answer.
    EXPECT_EQ(play.out, "");
    EXPECT_THAT(play.err, HasSubstr("overmatch: content: " + error));
}

// A build.json that is there but cannot be read is the pack's problem, told as a content
// file's own error, not a directory without a pack.
TEST_F(HostCommands, ABuildFileThatCannotBeReadGivesItsOwnError) {
    struct Case {
        const char* what;
        // Puts the unreadable build.json in place at the path it is given; each case makes a
        // different kind of file system entry.
        std::function<void(const std::filesystem::path&)> make;
        std::string error;
    };
    // /dev/zero never ends, so reading must stop at the limit instead of waiting for the end. A
    // dangling link is an entry whose target is missing, and has to count as present but
    // unreadable.
    const Case cases[] = {
        {"endless", [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); },
         "build.json: is larger than 4 MiB, the most a content file may hold"},
        {"directory", [](const auto& file) { std::filesystem::create_directory(file); },
         "build.json: cannot be read"},
        {"dangling", [](const auto& file) { std::filesystem::create_symlink("nowhere.json", file); },
         "build.json: cannot be read"},
    };
    for (const Case& c : cases) {
        const auto pack = dir / c.what;
        std::filesystem::create_directories(pack / "scenes");
        c.make(pack / "build.json");
        auto check = RunOvermatch(dir, {"content", "check", pack.string()});
        EXPECT_EQ(check.status, 1) << c.what;
        EXPECT_THAT(check.out, HasSubstr(c.error + "\n")) << c.what;
        // Play must give the same message as the check, with its own prefix.
        auto play = RunOvermatch(dir, {"play", "--profile", Profile(), "--content", pack.string()});
        EXPECT_EQ(play.status, 1) << c.what;
        EXPECT_THAT(play.err, HasSubstr("overmatch: content: " + c.error + "\n")) << c.what;
    }
}

TEST_F(HostCommands, BadCommandLinesAreRefusedClearly) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
        // The empty default lets a case leave this out; the one about standard input sets it to a
        // directory.
        test::RunSettings settings = {};
    };
    const std::string profile = Profile();
    // A path below a plain file makes the system answer "Not a directory", a different reason from
    // the "No such file or directory" of a missing script.
    const auto notADirectory = WriteFile(dir / "plain.txt", "show\n") / "script";
    // The event file may not be one that belongs to the profile: the database, its -wal and .lock
    // companions or the log. One case writes the path with an extra "." in it, so comparing the
    // two paths as plain text would miss that they name the same file.
    const Case cases[] = {
        {{}, "a command is needed"},
        {{"bogus"},
         "unknown command \"bogus\"; expected play, autoplay, serve, profile, content or translate"},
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
         "cannot read the script /no/such/script: No such file or directory\n"},
        {{"play", "--profile", profile, "--content", ShippedContent(), "--script", notADirectory.string()},
         "cannot read the script " + notADirectory.string() + ": Not a directory\n"},
        {{"play", "--profile", profile, "--content", ShippedContent(), "--script", (dir / "").string()},
         "cannot read the script " + (dir / "").string() + ": not a file (a directory)"},
        {{"play", "--profile", profile, "--content", ShippedContent()},
         "overmatch: cannot read standard input: Is a directory\n",
         test::FromInput(dir / "")},
        {{"play", "--profile", dir / "", "--content", ShippedContent()}, "is a directory"},
        {{"play", "--profile", profile, "--events", (dir / "." / "profile.db").string()},
         "is the profile's own file " + profile + "; name another file"},
        {{"play", "--profile", profile, "--events", profile + "-wal"}, "is the profile's own file"},
        {{"play", "--profile", profile, "--events", profile + ".lock"}, "is the profile's own file"},
        {{"play", "--profile", profile, "--events", (dir / "overmatch.log").string()},
         "is the profile's own file"},
        {{"profile", "set", "Cash", "int"}, "KEY TYPE VALUE"},
        {{"content", "check", (dir / "").string()}, "has no build.json"},
        // A word after a command that takes none is that command's, not a misspelt command.
        {{"profile", "show", "extra"}, "unexpected argument \"extra\": profile show takes none"},
        {{"profile", "reset", "extra"}, "unexpected argument \"extra\": profile reset takes none"},
        {{"content", "check", "a", "b"},
         "unexpected argument \"b\": content check takes one directory at most"},
    };
    for (const Case& c : cases) {
        auto run = RunOvermatch(dir, c.args, c.settings);
        // A command line that is refused gives 2, and standard output stays empty so that a caller
        // reading it never takes an error for an answer.
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_THAT(run.err, HasSubstr(c.err));
        EXPECT_EQ(run.out, "") << c.err;
    }
}

TEST_F(HostCommands, TheVersionIsTheProjectsAndEveryHelpListsTheSharedFlagsWithoutTheParsersMarks) {
    // The flag has to work both alone and after a command.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, std::vector<std::string>{"play", "--version"}}) {
        const auto run = RunOvermatch(dir, args);
        EXPECT_EQ(run.status, 0);
        // OVERMATCH_VERSION is a string literal defined for the build, joined here to its
        // neighbours at compile time.
        EXPECT_EQ(run.out, "overmatch " OVERMATCH_VERSION "\n");
    }
    const std::vector<std::string> helps[] = {{"--help"},
                                              {"play", "--help"},
                                              {"profile", "--help"},
                                              {"profile", "set", "--help"},
                                              {"content", "check", "--help"}};
    for (const std::vector<std::string>& args : helps) {
        const auto run = RunOvermatch(dir, args);
        const std::string what = args.size() > 1 ? args[0] + " " + args[1] : args[0];
        EXPECT_EQ(run.status, 0) << what;
        // The shared flags must be listed even in the help of nested commands such as profile set.
        for (std::string_view flag :
             {"--profile PATH", "--content DIR", "--seed N", "--json", "--verbose", "--version"})
            EXPECT_THAT(run.out, HasSubstr(flag)) << what;
        // These are marks that the argument parser would add to a flag's description by itself;
        // the help is meant to be free of them.
        for (std::string_view mark : {"(3x)", "[...]", " TEXT", "REQUIRED"})
            EXPECT_THAT(run.out, Not(HasSubstr(mark))) << what;
    }
    EXPECT_THAT(RunOvermatch(dir, {"play", "--help"}).out, HasSubstr("Usage: overmatch play [OPTIONS]\n"));
    EXPECT_THAT(RunOvermatch(dir, {"profile", "set", "--help"}).out,
                HasSubstr("Usage: overmatch profile set [OPTIONS] KEY TYPE VALUE\n"));
}

TEST_F(HostCommands, InputWithoutLineEndsIsRefusedAtABoundNotReadWhole) {
    const std::string profile = Profile();
    const std::string tooLong = "error: the line is longer than 65536 bytes, the most a script line may hold";
    // /dev/zero gives bytes without end and never a newline, so a reader that waited for a whole
    // line would not return.
    auto endless = RunOvermatch(
        dir, {"play", "--profile", profile, "--content", ShippedContent(), "--script", "/dev/zero"});
    EXPECT_EQ(endless.status, 1);
    EXPECT_THAT(endless.err, HasSubstr("/dev/zero:1: " + tooLong));

    // The same bound holds for a script read from standard input, which the error calls <stdin>.
    auto piped = RunOvermatch(dir, {"play", "--profile", profile, "--content", ShippedContent()},
                              test::FromInput("/dev/zero"));
    EXPECT_EQ(piped.status, 1);
    EXPECT_THAT(piped.err, HasSubstr("<stdin>:1: " + tooLong));

    // Past the lines carried out before the first frame, with the lines counted on.
    const auto script =
        WriteFile(dir / "long.txt", "# a comment\nshow\n" + std::string(70000, 'x') + "\nshow\n");
    auto later = RunOvermatch(
        dir, {"play", "--profile", profile, "--content", ShippedContent(), "--script", script.string()});
    EXPECT_EQ(later.status, 1);
    EXPECT_THAT(later.out, HasSubstr("== Splash =="));
    EXPECT_THAT(later.err, HasSubstr("long.txt:3: " + tooLong));

    const std::filesystem::path pack = dir / "pack";
    std::filesystem::copy(ShippedContent(), pack, std::filesystem::copy_options::recursive);
    // The shipped scene has to go first, because creating a link fails where a file already
    // exists.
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
    auto camera = test::ShippedJson("templates/PreviewCamera.json");
    // The component is appended to those of the shipped camera, which is why the check reports it
    // at index 2.
    camera["components"].push_back({{"kind", "MainMenu"}, {"charCamera", "PreviewCamera"}});
    WriteFile(pack / "templates/PreviewCamera.json", camera.dump());

    // The check finds the cycle from the files alone, without spawning anything.
    auto check = RunOvermatch(dir, {"content", "check", pack.string()});
    EXPECT_EQ(check.status, 1);
    EXPECT_THAT(
        check.out,
        HasSubstr("PreviewCamera.json: object 'PreviewCamera': field 'components[2].MainMenu.charCamera': "
                  "templates name one another in a cycle: PreviewCamera → PreviewCamera"));

    // Waits long enough for the start-up screen to give way to the menus, where the preview is
    // spawned, and then prints the log.
    const auto script = WriteFile(dir / "menus.txt", "wait 4\nlog\n");
    auto run = RunOvermatch(dir, {"play", "--fresh", "--profile", Profile(), "--content", pack.string(),
                                  "--script", script.string()});
    // The pack that failed the check still plays to the script's end: spawning stops at 32 nested
    // copies with a log entry, instead of recursing until the stack runs out.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("'PreviewCamera' is spawned from the hooks of 32 copies being spawned"));
}

TEST_F(HostCommands, ControlCharactersOfTheUsersInputNeverReachTheTerminalOrTheLog) {
    struct Input {
        std::string raw;
        std::string escaped;
        std::string afterBackslash;  // the escaped character that follows a backslash in a quoted word
    };
    const Input inputs[] = {
        {"\n", "\\n", ""},  // a line break ends a script line: the quoted word is not closed
        {"\x1b[31m", "\\x1b[31m", "\\x1b"},
        {"\r", "\\r", "\\r"},
        {"\x7f", "\\x7f", "\\x7f"},
        {"\xff\xfe", "\\xff\\xfe", "\\xff"},
        {"\xc2\x85", "\\u0085", "\\u0085"},
        {"\xe2\x80\xa8", "\\u2028", "\\u2028"},
        {"\xe2\x80\xa9", "\\u2029", "\\u2029"},
    };
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.escaped);
        // A real line break would end the script line, so the script spells it as an escape inside
        // the quoted word, and the scene name then holds the actual break.
        const std::string inScript = input.raw == "\n" ? "\\n" : input.raw;
        struct Run {
            std::vector<std::string> args;      // with a script: the arguments after `play`
            std::optional<std::string> script;  // played on the shipped content's smoke scene
            std::vector<std::string> err;
        };
        // The directory has to exist for the third run, whose profile path must be refused for
        // being a directory.
        std::filesystem::create_directories(dir / ("p" + input.raw));
        // The same input travels by five routes: a scene name in a script, a malformed quoted
        // word, a profile path, a content path and an unknown flag. With --verbose the log is
        // repeated on standard error, so the first run must show the escaped name twice.
        const Run runs[] = {
            {{"--verbose"},
             "load \"Bad" + inScript + "\"\n",
             {"script.txt:1: error: scene 'Bad" + input.escaped + "' is not in the build list\n",
              "log: error: scene 'Bad" + input.escaped + "' is not in the build list\n"}},
            {{},
             "tap \"a\\" + input.raw + "\"\n",
             {input.afterBackslash.empty() ? "a quoted word is not closed"
                                           : "followed by \"" + input.afterBackslash + "\"\n"}},
            {{"play", "--profile", (dir / ("p" + input.raw) / "").string()},
             std::nullopt,
             {"p" + input.escaped + "/ is a directory"}},
            {{"content", "check", (dir / ("c" + input.raw)).string()},
             std::nullopt,
             {"c" + input.escaped + " does not exist"}},
            {{"play", "--frob" + input.raw}, std::nullopt, {"--frob" + input.escaped + "\n"}},
        };
        for (const Run& r : runs) {
            SCOPED_TRACE(r.err.front());
            // Used by the runs that have a script; the others pass their arguments to the program
            // as they are.
            std::vector<std::string> smoke{"--scene", "Smoke"};
            smoke.insert(smoke.end(), r.args.begin(), r.args.end());
            const auto run = r.script
                                 ? test::PlayShipped(dir, Profile(), dir / "script.txt", *r.script, smoke)
                                 : RunOvermatch(dir, r.args);
            // The runs fail with different statuses, so just the failure itself is asked for here.
            EXPECT_NE(run.status, 0);
            EXPECT_EQ(UnsafeForATerminal(run.out), "");
            EXPECT_EQ(UnsafeForATerminal(run.err), "") << run.err;
            for (const std::string& part : r.err) EXPECT_THAT(run.err, HasSubstr(part));
        }
        // Each log line stays one line of the log file, escaped.
        std::istringstream log(test::ReadWhole(dir / "overmatch.log"));
        int lines = 0;
        for (std::string line; std::getline(log, line); ++lines) {
            // An unescaped line break in a message would leave a rest that does not begin with a
            // bracket.
            EXPECT_TRUE(line.starts_with("[")) << line;
            EXPECT_EQ(UnsafeForATerminal(line), "") << line;
        }
        // An empty or absent log would pass the loop without a single check.
        EXPECT_GT(lines, 0);
        // The real line end comes straight after the message, so the escaped name has to be on the
        // same line as its error.
        EXPECT_THAT(test::ReadWhole(dir / "overmatch.log"),
                    HasSubstr("[error] scene 'Bad" + input.escaped + "' is not in the build list\n"));
    }
}

}  // namespace
}  // namespace overmatch
